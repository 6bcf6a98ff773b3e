#include "font/glyph_ops.h"

#include "context/app.h"
#include "context/main_window.h"
#include "stores/display_mode.h"

namespace gw {

namespace {

// The new grid, pixel by pixel; from reads an unchanged copy of the old one.
template <typename From>
GlyphGrid Remap(From from) {
  GlyphGrid g;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) g.px[y][x] = from(x, y);
  return g;
}

}  // namespace

GlyphRedraw ApplyGlyphOperation(AppState& st, GlyphOp op) {
  if (st.editedGlyph < 0 || st.editedGlyph >= kGlyphs) return GlyphRedraw::None;
  if (st.currentSlot < 1 || st.currentSlot > kSlots) return GlyphRedraw::None;
  GlyphGrid& glyph = st.fonts.Glyph(st.currentSlot, st.editedGlyph);
  const GlyphGrid old = glyph;
  // Sideways moves go by whole pixels: by pairs of columns in GFX mode.
  const int step = ModeOf(st.displayMode).bitsPerPixel;
  auto at = [&old](int x, int y) { return old.px[y & 7][x & 7]; };

  switch (op) {
    case GlyphOp::Paste:
      glyph = st.glyphClipboard;
      break;
    case GlyphOp::Copy:
      st.glyphClipboard = old;
      return GlyphRedraw::Clipboard;
    case GlyphOp::Rotate:
      if (step != 1) return GlyphRedraw::None;  // wide pixels do not turn
      glyph = Remap([&](int x, int y) { return at(y, 7 - x); });
      break;
    case GlyphOp::HMirror:
      // Whole pixels in reverse order, the columns of each kept in their order (GFX: pairs).
      glyph = Remap([&](int x, int y) { return at(8 - step - (x - x % step) + x % step, y); });
      break;
    case GlyphOp::VMirror:
      glyph = Remap([&](int x, int y) { return at(x, 7 - y); });
      break;
    case GlyphOp::Inverse:
      glyph = Remap([&](int x, int y) { return at(x, y) == 1 ? 0 : 1; });
      break;
    case GlyphOp::Clear:
      glyph = GlyphGrid{};
      break;
    case GlyphOp::ShiftRight:  // all shifts wrap around
      glyph = Remap([&](int x, int y) { return at(x - step + 8, y); });
      break;
    case GlyphOp::ShiftLeft:
      glyph = Remap([&](int x, int y) { return at(x + step, y); });
      break;
    case GlyphOp::ShiftDown:
      glyph = Remap([&](int x, int y) { return at(x, y + 7); });
      break;
    case GlyphOp::ShiftUp:
      glyph = Remap([&](int x, int y) { return at(x, y + 1); });
      break;
    default:
      return GlyphRedraw::None;
  }
  return GlyphRedraw::All;
}

void GlyphOperation(App& app, GlyphOp op) {
  switch (ApplyGlyphOperation(app.st, op)) {
    case GlyphRedraw::All:
      RedrawAll(app);
      break;
    case GlyphRedraw::Clipboard:
      DrawMainCanvas(app, mw::kClipboardSwatch);
      break;
    case GlyphRedraw::None:
      break;
  }
}

}  // namespace gw
