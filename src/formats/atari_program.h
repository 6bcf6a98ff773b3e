#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"
#include "stores/colour_registers.h"
#include "stores/display_mode.h"
#include "stores/font_store.h"
#include "stores/row_fonts.h"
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
// With several fonts they lie one after the other from $2000, the screen after the last.
constexpr int AtariScreenAddress(const AnticMode& mode, int fonts = 1) {
  return kAtariFontAddress + fonts * AtariFontSize(mode);
}
constexpr int AtariDisplayListAddress(const AnticMode& mode, int fonts = 1) {
  return AtariScreenAddress(mode, fonts) + AtariScreenSize(mode);
}
// Three blank-line bytes, the first mode line with its address, the other lines, the JVB.
constexpr int AtariDisplayListSize(const AnticMode& mode) {
  return 3 + 3 + (ScreenRows(mode) - 1) + 3;
}
constexpr int AtariCodeAddress(const AnticMode& mode, int fonts = 1) {
  return AtariDisplayListAddress(mode, fonts) + AtariDisplayListSize(mode);
}
// Everything the program has lies below $8000, so that it loads under DOS on a 32K machine.
constexpr int kAtariProgramEnd = 0x8000;

// The fonts of a program: each font once, the first the top row's, and the font of each row of
// the region (an index into `fonts`); rows past the region, and every row when `rowFont` is
// empty, show the last row's font.
struct AtariFonts {
  std::vector<RawFont> fonts;
  std::vector<int> rowFont;
};

// The fonts of the region's rows in the slots RowSlot gives them, each slot's font once, in the
// order the rows meet them from the top. Rows outside the map take the current slot.
AtariFonts AtariFontsOfRows(const FontStore& store, const RowFonts& rows, int currentSlot,
                            const ExportRegion& region);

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

// The same with a font per row. With one font it is the program above. With several, each lies
// on its mode's boundary after the one before; the first shows from CHBAS as before, and the
// display-list line before each row whose font differs from the row above's raises a
// display-list interrupt, whose handler waits for the line's end (STA WSYNC) and writes the
// row's font from a table into CHBASE. A deferred vertical-blank routine starts the table again
// every frame; VDSLST and the routine are set, and NMIEN enables the interrupt, while the
// display is still off. Refused as above, and for a row naming a font there is none of.
AtariProgram EncodeAtariProgram(const AtariFonts& fonts, const ViewMap& view,
                                const ExportRegion& region, const AnticMode& mode,
                                const ColourRegisters& colours);

}  // namespace gw
