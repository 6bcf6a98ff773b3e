#include "font/undo.h"

#include <algorithm>

namespace gw {

namespace {

GlyphGrid* Edited(AppState& st) {
  if (st.editedGlyph < 0 || st.editedGlyph >= kGlyphs) return nullptr;
  if (st.currentSlot < 1 || st.currentSlot > kSlots) return nullptr;
  return &st.fonts.Glyph(st.currentSlot, st.editedGlyph);
}

}  // namespace

void PushUndo(AppState& st) {
  const GlyphGrid* glyph = Edited(st);
  if (!glyph) return;
  auto& h = st.undoStore;
  std::copy_backward(h.begin(), h.end() - 1, h.end());
  h[0] = *glyph;
  if (st.undoCount < kUndoLevels) ++st.undoCount;
}

void RestoreUndo(AppState& st) {
  GlyphGrid* glyph = Edited(st);
  if (!glyph || st.undoCount <= 0) return;
  auto& h = st.undoStore;
  *glyph = h[0];
  std::copy(h.begin() + 1, h.end(), h.begin());
  --st.undoCount;
}

}  // namespace gw
