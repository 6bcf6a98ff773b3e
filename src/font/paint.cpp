#include "font/paint.h"

#include "stores/display_mode.h"

namespace gw {

void PaintGlyphPixel(AppState& st, int glyph, int x, int y, PaintButton button) {
  if (glyph < 0 || glyph >= kGlyphs || x < 0 || x > 7 || y < 0 || y > 7) return;
  if (st.currentSlot < 1 || st.currentSlot > kSlots) return;
  const bool left = button == PaintButton::Left;
  if (!left && button != PaintButton::Right) return;
  GlyphGrid& g = st.fonts.Glyph(st.currentSlot, glyph);
  const AnticMode& mode = ModeOf(st.displayMode);
  // One bit a pixel: the left button sets it and the right one clears it, whatever registers
  // they show.
  if (mode.bitsPerPixel == 1) {
    g.Set(x, y, left ? 1 : 0);
    return;
  }
  // Wider pixels take the value their button's register draws (GFX: BAK 0, PF0 1, PF1 2,
  // PF2 3), left bit first; a register the mode draws no pixel with paints nothing.
  const int value = ValueOfRegister(mode, left ? st.buttons.left : st.buttons.right);
  if (value < 0) return;
  const int x0 = x - x % mode.bitsPerPixel;
  for (int i = 0; i < mode.bitsPerPixel; ++i)
    g.Set(x0 + i, y, (value >> (mode.bitsPerPixel - 1 - i)) & 1);
}

void PaintEditorCell(AppState& st, PaintButton button, int regionId) {
  if (regionId < hit::kGlyphEditor || regionId > hit::kGlyphEditor + 63) return;
  const HitRegion& cell = st.regions.region[regionId];
  PaintGlyphPixel(st, st.editedGlyph, cell.column, cell.row, button);
}

}  // namespace gw
