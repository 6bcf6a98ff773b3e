/*
 * Draws a font's 128 glyphs as a sheet, once in normal and once in inverse colours.
 * FontSheetPicture makes a canvas of the sheet's size and hands it to DrawFontSheet, which can
 * also draw on a canvas the caller owns.
 */
#include "formats/image_sheet.h"

#include <array>
#include <cstdint>
#include <string>

#include "stores/display_mode.h"
#include "ui/colour.h"

namespace gw {

std::string SheetSizeText(int scaleIndex) {
  const SheetSize size = SheetSizeAt(scaleIndex);
  return "Image size: " + std::to_string(size.width) + "x" + std::to_string(size.height);
}

ui::PixelCanvas FontSheetPicture(const FontStore& fonts, int slot, const AnticMode& mode,
                                 const ColourRegisters& colours, int scaleIndex) {
  const SheetSize size = SheetSizeAt(scaleIndex);
  ui::PixelCanvas picture(size.width, size.height);
  DrawFontSheet(picture, fonts, slot, mode, colours, scaleIndex);
  return picture;
}

void DrawFontSheet(ui::PixelCanvas& canvas, const FontStore& fonts, int slot, const AnticMode& mode,
                   const ColourRegisters& colours, int scaleIndex) {
  // The caller's blending setting is put back on both ways out.
  const bool was = canvas.Blending();
  canvas.SetBlending(false);
  canvas.FillBox(0, 0, canvas.Width(), canvas.Height(), Rgb(0, 0, 0));
  // A slot outside the range leaves the sheet black.
  if (slot < 1 || slot > kSlots) {
    canvas.SetBlending(was);
    return;
  }
  const int s = SheetFactor(scaleIndex);
  const int cell = 8 * s;
  const int bits = mode.bitsPerPixel;  // and sheet pixels across a pixel
  // Colours by pixel value, for the normal and the inverse half.
  const std::array<std::array<Colour, 4>, 2> colour = {CellColours(mode, colours, false),
                                                       CellColours(mode, colours, true)};
  // Only a stored 1 counts as set, so a stray value cannot pick a colour of its own.
  const auto on = [](std::uint8_t p) { return p == 1 ? 1 : 0; };
  for (int g = 0; g < kGlyphs; ++g) {
    const GlyphGrid& glyph = fonts.Glyph(slot, g);
    const int gx = (g % kSheetColumns) * cell;
    const int gy = (g / kSheetColumns) * cell;
    for (int half = 0; half < 2; ++half) {
      // The inverse half lies four cells lower: at a factor of 2 a cell is 16 pixels, so 64 pixels
      // down.
      const int top = gy + half * 4 * cell;
      for (int py = 0; py < 8; ++py) {
        const auto& row = glyph.px[py];
        for (int px = 0; px < 8; px += bits) {
          int value = 0;
          // The leftmost bit is the highest: with two bits a pixel, 1 then 0 gives value 2. The
          // table has four colours, so two bits are the most it can serve.
          for (int b = 0; b < bits; ++b) value = value << 1 | on(row[px + b]);
          canvas.FillBox(gx + px * s, top + py * s, bits * s, s, colour[half][value]);
        }
      }
    }
  }
  canvas.SetBlending(was);
}

}  // namespace gw
