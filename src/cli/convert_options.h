#pragma once

#include <optional>
#include <span>
#include <string>

#include "base/result.h"
#include "stores/colour_registers.h"
#include "stores/display_mode.h"
#include "stores/view_map.h"

namespace gw::cli {

// The options of one run, as given on the command line. An option left out keeps its start
// value; `given` says which were named, so a format can refuse those it has no use for.
struct Options {
  std::string input;
  std::string format;
  std::optional<std::string> output;     // "-" is standard output
  int scale = 1;                         // 1-4
  DisplayMode mode = DisplayMode::Font;  // of a font sheet, and of a screen without --mode
  int modeAntic = 0;    // the ANTIC mode --mode names (font 2, gfx 4), 0 without it
  std::string colours;  // a .col file or a project
  std::string font;     // a font file or a project
  std::string name;     // the label, checked to be one
  int set = 1;          // 1-100
  ExportRegion region;
  int slot = 1;  // 1-10, the font of a project
  std::string palette;   // "builtin", "pal", "ntsc" or a palette file, read with the inputs
  long long offset = 0;  // where a font input's 1024 bytes start
  bool list = false;       // --list: the files of a disk image, no format
  bool findFonts = false;  // --find-fonts: the most font-like windows of a file, no format
  bool help = false;
  bool version = false;
  unsigned given = 0;  // OptionBit
};

// The options a format may take, as bits of Options::given.
enum OptionBit : unsigned {
  kScale = 1u << 0,
  kMode = 1u << 1,
  kColours = 1u << 2,
  kName = 1u << 3,
  kSet = 1u << 4,
  kFont = 1u << 5,
  kRegion = 1u << 6,
  kSlot = 1u << 7,
  kScreen = 1u << 8,  // --screen, which takes no value
  kOffset = 1u << 9,
  kPalette = 1u << 10,
};
constexpr unsigned kLastOption = kPalette;

// The largest --offset: the last byte of the largest file searched for fonts.
constexpr long long kMaxOffset = (16LL << 20) - 1;

// The command-line spelling of an option bit ("--scale", "--screen").
const char* OptionName(OptionBit bit);

// The ANTIC mode a view is written or a screen read in: the one --mode names, else the state's
// screen mode (a project's, a view's, a screen file's) over the display mode.
const AnticMode& ScreenModeOf(const Options& o, ScreenMode input);
// The screen mode --mode names over the display mode it names: as the display mode for font,
// gfx, antic2 and antic4, or without --mode.
ScreenMode ScreenOf(const Options& o);

// Reads the arguments after the program's name. Options and their values may come in any
// order around the one input; "--opt=value" and "--opt value" are the same. A value is
// checked here (numbers in range, a region that fits the map, a label that is one). Refused
// with what is wrong with the command line, for the line before the usage text.
Result<Options> ParseOptions(std::span<const std::string> args);

// True when `name` may be a label: ASCII letters, digits and "_", not starting with a digit.
bool IsLabel(const std::string& name);

}  // namespace gw::cli
