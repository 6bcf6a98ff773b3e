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

// The Atari screen the program shows: 40 x 24 cells of ANTIC mode 2 or 4.
constexpr int kAtariColumns = 40;
constexpr int kAtariRows = 24;
constexpr int kAtariScreenSize = kAtariColumns * kAtariRows;

// Where the program lies in the Atari's memory (atari_program.s places it the same way).
constexpr int kAtariFontAddress = 0x2000;
constexpr int kAtariScreenAddress = kAtariFontAddress + kRawFontSize;
constexpr int kAtariDisplayListAddress = kAtariScreenAddress + kAtariScreenSize;
constexpr int kAtariDisplayListSize = 3 + 3 + (kAtariRows - 1) + 3;
constexpr int kAtariCodeAddress = kAtariDisplayListAddress + kAtariDisplayListSize;

// The bytes of the Atari program file, or why there is none.
using AtariProgram = Result<std::vector<std::uint8_t>>;

// Why the region cannot be shown on the Atari screen: larger than 40 x 24, or not a region the
// view export would take. Empty when it can.
std::string AtariRegionRefusal(const ExportRegion& region);

// An Atari DOS binary-load file (.xex) that shows the region's cells in the font, in the mode
// (ANTIC 2 for FONT, 4 for GFX), with the registers' Atari values, and then idles. The region's
// cells are at the top left of the 40 x 24 screen, every other cell 0 (the space): empty is
// 0, a glyph its code, an inverse cell its glyph's code + 128. A region that
// the view export would not take, or one larger than the screen, is refused with a message.
AtariProgram EncodeAtariProgram(const RawFont& font, const ViewMap& view,
                                const ExportRegion& region, const AnticMode& mode,
                                const ColourRegisters& colours);

}  // namespace gw
