#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/result.h"
#include "pictures/sheet_layout.h"
#include "stores/colour_registers.h"
#include "stores/display_mode.h"
#include "stores/font_store.h"
#include "ui/pixel_canvas.h"

namespace gw {

// How much of a picture file a sheet import reads: a sheet is at most 1024 x 256 pixels, about
// 1 MB as a 32-bit BMP, and far less as PNG, so this leaves room for any metadata around it.
constexpr std::size_t kMaxSheetFileSize = 32u * 1024u * 1024u;

// A font read back from a picture sheet.
struct SheetFont {
  RawFont font{};
  int scaleIndex = -1;  // the scale the picture's size gave
};

// The text that refuses a picture of a size no sheet has, naming the sizes that fit.
std::string SheetSizeRefusal(int width, int height);

// The font a sheet at the scale index shows, read from its upper half (glyphs 0-127; the lower
// half holds only their inverse copies). Each sheet pixel is the mean of its square of picture
// pixels. FONT: a pixel nearer the LUM display colour than the BAK one is set. GFX: each wide
// pixel takes the pair value of the nearest of the BAK, PF0, PF1 and PF2 display colours. A tie
// goes to the lower value. The picture must have the scale's sheet size, or its upper half's.
RawFont FontFromSheet(const ui::PixelCanvas& sheet, int scaleIndex, const AnticMode& mode,
                      const ColourRegisters& colours);

// The colours a sheet is read in. A FONT sheet of exactly two colours that are not those of LUM
// and BAK (black ink on white paper, say) is read with the colour covering more pixels of its
// upper half as BAK and the other as LUM, of equal ones the first met as BAK; anything else is
// read in the colours given.
ColourRegisters SheetColours(const ui::PixelCanvas& sheet, int scaleIndex, const AnticMode& mode,
                             const ColourRegisters& colours);

// A PNG or BMP file of a sheet, or of its upper half alone, at any scale, the scale found from
// its size, read as above in the colours SheetColours gives.
// Refused, with the reason, when the file is no picture or of a size no sheet has.
Result<SheetFont> ReadFontSheet(std::span<const std::uint8_t> bytes, const AnticMode& mode,
                                const ColourRegisters& colours);

}  // namespace gw
