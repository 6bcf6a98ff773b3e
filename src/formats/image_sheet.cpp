#include "formats/image_sheet.h"

#include <array>

namespace gw {

std::string SheetSizeText(int scaleIndex) {
  const SheetSize size = SheetSizeAt(scaleIndex);
  return "Image size: " + std::to_string(size.width) + "x" + std::to_string(size.height);
}

ui::PixelCanvas FontSheetPicture(const AppState& st, int scaleIndex) {
  const SheetSize size = SheetSizeAt(scaleIndex);
  ui::PixelCanvas picture(size.width, size.height);
  DrawFontSheet(picture, st, scaleIndex);
  return picture;
}

void DrawFontSheet(ui::PixelCanvas& canvas, const AppState& st, int scaleIndex) {
  const bool was = canvas.Blending();
  canvas.SetBlending(false);
  canvas.FillBox(0, 0, canvas.Width(), canvas.Height(), Rgb(0, 0, 0));
  if (st.currentSlot < 1 || st.currentSlot > kSlots) {
    canvas.SetBlending(was);
    return;
  }
  const int s = SheetFactor(scaleIndex);
  const int cell = 8 * s;
  const bool gfx = st.displayMode == DisplayMode::Gfx;
  // Colours by FONT pixel (0/1) or GFX pair value (0-3), for the normal and the inverse half.
  std::array<std::array<Colour, 4>, 2> colour{};
  for (int half = 0; half < 2; ++half)
    for (int v = 0; v < 4; ++v)
      colour[half][v] =
          st.colours.Display(gfx ? PairRegister(v, half == 1) : PixelRegister(v & 1, half == 1));
  // Only a stored 1 counts as set, so a stray value cannot pick a colour of its own.
  const auto on = [](std::uint8_t p) { return p == 1 ? 1 : 0; };
  for (int g = 0; g < kGlyphs; ++g) {
    const GlyphGrid& glyph = st.fonts.Glyph(st.currentSlot, g);
    const int gx = (g % kSheetColumns) * cell;
    const int gy = (g / kSheetColumns) * cell;
    for (int half = 0; half < 2; ++half) {
      const int top = gy + half * 4 * cell;
      for (int py = 0; py < 8; ++py) {
        const auto& row = glyph.px[py];
        if (gfx) {
          for (int px = 0; px < 8; px += 2)
            canvas.FillBox(gx + px * s, top + py * s, 2 * s, s,
                           colour[half][2 * on(row[px]) + on(row[px + 1])]);
        } else {
          for (int px = 0; px < 8; ++px)
            canvas.FillBox(gx + px * s, top + py * s, s, s, colour[half][on(row[px])]);
        }
      }
    }
  }
  canvas.SetBlending(was);
}

}  // namespace gw
