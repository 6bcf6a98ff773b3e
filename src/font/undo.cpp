#include "font/undo.h"

#include <algorithm>

namespace gw {

namespace {

GlyphGrid* Edited(AppState& st) {
  if (st.editedGlyph < 0 || st.editedGlyph >= kGlyphs) return nullptr;
  if (st.currentSlot < 1 || st.currentSlot > kSlots) return nullptr;
  return &st.fonts.Glyph(st.currentSlot, st.editedGlyph);
}

void Push(AppState& st, const GlyphGrid& glyph) {
  auto& h = st.undoStore;
  std::copy_backward(h.begin(), h.end() - 1, h.end());
  h[0] = glyph;
  if (st.undoCount < kUndoLevels) ++st.undoCount;
}

}  // namespace

void PushUndo(AppState& st) {
  const GlyphGrid* glyph = Edited(st);
  if (!glyph) return;
  Push(st, *glyph);
  st.redoCount = 0;
}

void RestoreUndo(AppState& st) {
  GlyphGrid* glyph = Edited(st);
  if (!glyph || st.undoCount <= 0) return;
  // Undo and redo levels together stay within kUndoLevels, so there is always room.
  if (st.redoCount < kUndoLevels) st.redoStore[st.redoCount++] = *glyph;
  auto& h = st.undoStore;
  *glyph = h[0];
  std::copy(h.begin() + 1, h.end(), h.begin());
  --st.undoCount;
}

void RestoreRedo(AppState& st) {
  GlyphGrid* glyph = Edited(st);
  if (!glyph || st.redoCount <= 0) return;
  Push(st, *glyph);
  *glyph = st.redoStore[--st.redoCount];
}

}  // namespace gw
