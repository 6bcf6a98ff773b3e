#include "font/paint.h"

namespace gw {

void PaintGlyphPixel(AppState& st, int glyph, int x, int y, int button) {
  if (glyph < 0 || glyph >= kGlyphs || x < 0 || x > 7 || y < 0 || y > 7) return;
  if (st.currentSlot < 1 || st.currentSlot > kSlots) return;
  if (button != 1 && button != 2) return;
  GlyphGrid& g = st.fonts.Glyph(st.currentSlot, glyph);
  if (st.displayMode == DisplayMode::Font) {
    g.Set(x, y, button == 1 ? 1 : 0);
    return;
  }
  const int reg = button == 1 ? st.buttons.left : st.buttons.right;
  if (reg < kBak || reg > kPf2) return;
  const int value = reg - kBak;  // BAK 0, PF0 1, PF1 2, PF2 3
  const int x0 = x & ~1;
  g.Set(x0, y, value >> 1);
  g.Set(x0 + 1, y, value & 1);
}

void PaintEditorCell(AppState& st, int button, int regionId) {
  if (regionId < hit::kGlyphEditor || regionId > hit::kGlyphEditor + 63) return;
  const HitRegion& cell = st.regions.region[regionId];
  PaintGlyphPixel(st, st.editedGlyph, cell.column, cell.row, button);
}

}  // namespace gw
