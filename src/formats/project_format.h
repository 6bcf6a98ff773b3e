#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "context/app_state.h"
#include "stores/colour_registers.h"
#include "stores/font_file_names.h"
#include "stores/font_store.h"
#include "stores/palette.h"
#include "stores/set_store.h"
#include "stores/view_map.h"

namespace gw {

// A .proj file, numbers little-endian:
//   0      magic "FPRJ", compared as one 32-bit number
//   4      the fonts of slots 1-10, 1024 bytes each
//   10244  sets 1-100, 25 cell bytes each (glyph code, 0xFF empty)
//   12744  the six register values, one byte each, LUM BAK PF0 PF1 PF2 PF3
//   12750  the six current display colours, 32-bit 0x00BBGGRR
//   12774  the view map, 40 rows of 60 signed 32-bit cells
//   22374  the six display colours of every font slot 1-10 (missing in the oldest files)
//   22614  the short names of slots 1-10, one UTF-8 line each ended by CR LF (missing in the
//          files before them)
//   then   the optional block (formats/gwx_block.h) when the work keeps something that is not
//          its default: the view's screen mode (tag 1)
constexpr std::uint32_t kProjectMagic = 0x4A525046u;  // "FPRJ"
constexpr std::size_t kProjectFontsAt = 4;
constexpr std::size_t kProjectSetsAt = 10244;
constexpr std::size_t kProjectValuesAt = 12744;
constexpr std::size_t kProjectDisplayAt = 12750;
constexpr std::size_t kProjectViewAt = 12774;
constexpr std::size_t kProjectSlotColoursAt = 22374;
constexpr std::size_t kProjectNamesAt = 22614;

// Longest font name a project keeps, in bytes of UTF-8.
constexpr std::size_t kMaxFontNameBytes = 255;
// A project is read no further than ten name lines of the longest name each: whatever a file
// holds past that cannot be a name this program wrote.
constexpr std::size_t kProjectMaxSize = kProjectNamesAt + kSlots * (kMaxFontNameBytes + 2);
// A project is read this far: its names and the optional block after them.
constexpr std::size_t kProjectReadSize = kProjectMaxSize + 64 * 1024;
// Tag 3 of the block, the palette when it is not the built-in one: one byte for PAL or NTSC, or
// the 768 bytes of a palette file.
constexpr std::uint8_t kProjectPalettePal = 1;
constexpr std::uint8_t kProjectPaletteNtsc = 2;

// Everything a project file holds, decoded and checked, ready to replace the program's state.
struct Project {
  std::array<RawFont, kSlots + 1> fonts{};  // [0] unused
  SetStore sets;
  std::array<int, kRegisters + 1> values{};  // [0] unused; 0-255
  SlotPalette display{};
  ViewMap view;
  // Absent from files of the oldest form, which end after the view map.
  std::optional<SlotColours> slotColours;
  // Short names of slots 1-10 ([0] unused); absent from files that end after the slot colours.
  std::optional<std::array<std::string, kSlots + 1>> names;
  // From the optional block after the names; as the display mode without one.
  ScreenMode screenMode = kAsDisplayMode;
  // The palette the display colours are of, from the block; absent (the built-in one) without
  // a field that names one.
  std::optional<PaletteChoice> palette;
};

// The stores a project file is written from.
struct ProjectStores {
  const FontStore& fonts;
  const SetStore& sets;
  const ColourRegisters& colours;  // register values and the display colours on screen
  const ViewMap& view;
  const SlotColours& slotColours;
  const FontFileNames& fontNames;          // their short names
  int currentSlot = 1;                     // the slot shown in `colours`
  ScreenMode screenMode = kAsDisplayMode;  // the view's
  const PaletteChoice* palette = nullptr;  // the one the display colours are of; none: built-in
};

// The state's stores, for EncodeProject.
ProjectStores ProjectStoresOf(const AppState& st);

// The bytes of the project file of the stores. The current slot's entry of the slot colours is
// written as the display colours on screen, so that what the user sees is what comes back.
std::vector<std::uint8_t> EncodeProject(const ProjectStores& st);

// nullopt when the file does not start with the magic. A short file reads as zeros where it
// ends; the slot colours are read from files longer than 22374 bytes and the names from files
// longer than 22614, within their first kProjectMaxSize bytes. Nothing is trusted: set cell bytes
// 0x80-0xFE and view cells outside -1..254 become empty, the opacity byte of colours is dropped,
// and names are made sane.
std::optional<Project> DecodeProject(std::span<const std::uint8_t> bytes);

// A font name fit for the status bar and for one line of a project file: valid UTF-8 without
// control characters (line breaks included), at most kMaxFontNameBytes long, cut between
// characters. What does not fit these rules is dropped.
std::string SaneFontName(std::string_view name);

// Replaces the fonts, sets, register values, display colours, view, slot colours, font names
// and the view's screen mode of the state with a decoded file's, in one step; slot 1 becomes the
// current slot.
void ApplyProject(AppState& st, const Project& p);

}  // namespace gw
