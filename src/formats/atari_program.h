#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"
#include "stores/colour_registers.h"
#include "stores/display_mode.h"
#include "stores/font_store.h"
#include "stores/view_map.h"

namespace gw {

// The Atari screen the program shows in ANTIC 2 and 4: 40 x 24 cells. Other modes hold
// mode.columns x ScreenRows(mode).
constexpr int kAtariColumns = 40;
constexpr int kAtariRows = 24;

// Where the program lies in the Atari's memory (atari_program.s places it the same way): the
// font from $2000, the screen right after it, the display list after the screen, the code last.
constexpr int kAtariFontAddress = 0x2000;

// The font's bytes on the machine in the mode: its glyphs' rows, 1024 or 512.
constexpr int AtariFontSize(const AnticMode& mode) {
  return mode.glyphs * 8;
}
constexpr int AtariScreenSize(const AnticMode& mode) {
  return mode.columns * ScreenRows(mode);
}
constexpr int AtariScreenAddress(const AnticMode& mode) {
  return kAtariFontAddress + AtariFontSize(mode);
}
constexpr int AtariDisplayListAddress(const AnticMode& mode) {
  return AtariScreenAddress(mode) + AtariScreenSize(mode);
}
// Three blank-line bytes, the first mode line with its address, the other lines, the JVB.
constexpr int AtariDisplayListSize(const AnticMode& mode) {
  return 3 + 3 + (ScreenRows(mode) - 1) + 3;
}
constexpr int AtariCodeAddress(const AnticMode& mode) {
  return AtariDisplayListAddress(mode) + AtariDisplayListSize(mode);
}

// The bytes of the Atari program file, or why there is none.
using AtariProgram = Result<std::vector<std::uint8_t>>;

// Why the region cannot be shown on the Atari screen of the mode: larger than the screen, or not
// a region the view export would take. Empty when it can.
std::string AtariRegionRefusal(const ExportRegion& region, const AnticMode& mode);

// An Atari DOS binary-load file (.xex) that shows the region's cells in the font, in the ANTIC
// mode, with the registers' Atari values, and then idles. The region's cells are at the top
// left of the mode's screen, every other cell 0 (the space): empty is 0, a glyph its code, an
// inverse cell its glyph's code + 128 (ScreenByteOfCell). In a mode of 64 glyphs only the font's
// first 512 bytes go with it. A region that the view export would not take, or one larger than
// the screen, is refused with a message.
AtariProgram EncodeAtariProgram(const RawFont& font, const ViewMap& view,
                                const ExportRegion& region, const AnticMode& mode,
                                const ColourRegisters& colours);

}  // namespace gw
