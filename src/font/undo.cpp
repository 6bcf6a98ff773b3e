/*
 * Keeps the undo and redo levels in AppState, each history as two parallel arrays. When the range
 * entry at an index is set, the level is a range copy; otherwise it is the grid at that index.
 * Undo shifts its arrays so that the newest level is entry 0, while redo is a stack whose newest
 * level is at redoCount - 1. Restoring a level saves the content it replaces in the other history.
 */
#include "font/undo.h"

#include <algorithm>
#include <utility>

namespace gw {

namespace {

GlyphGrid* Edited(AppState& st) {
  if (st.editedGlyph < 0 || st.editedGlyph >= kGlyphs) return nullptr;
  if (st.currentSlot < 1 || st.currentSlot > kSlots) return nullptr;
  return &st.fonts.Glyph(st.currentSlot, st.editedGlyph);
}

// The newest level: a glyph's pixels, or the glyphs of a range copy.
void Push(AppState& st, const GlyphGrid& glyph, std::optional<GlyphRangeStep> range = {}) {
  auto& h = st.undoStore;
  std::copy_backward(h.begin(), h.end() - 1, h.end());
  h[0] = glyph;
  auto& r = st.undoRanges;
  std::move_backward(r.begin(), r.end() - 1, r.end());
  r[0] = std::move(range);
  if (st.undoCount < kUndoLevels) ++st.undoCount;
}

// Removes the newest level; the last entry keeps its content.
void Pop(AppState& st) {
  auto& h = st.undoStore;
  std::copy(h.begin() + 1, h.end(), h.begin());
  auto& r = st.undoRanges;
  std::move(r.begin() + 1, r.end(), r.begin());
  // The move above emptied the last entry into its neighbour, so it is copied back from there.
  r.back() = r[r.size() - 2];
  --st.undoCount;
}

}  // namespace

void PushUndo(AppState& st) {
  const GlyphGrid* glyph = Edited(st);
  if (!glyph) return;
  Push(st, *glyph);
  st.redoCount = 0;
}

void PushRangeUndo(AppState& st, GlyphRangeStep before) {
  Push(st, GlyphGrid{}, std::move(before));
  st.redoCount = 0;
}

void RestoreUndo(AppState& st) {
  if (st.undoCount <= 0) return;
  if (st.undoRanges[0]) {
    GlyphRangeStep replaced = ExchangeRange(st.fonts, *st.undoRanges[0]);
    if (st.redoCount < kUndoLevels) {
      st.redoStore[st.redoCount] = GlyphGrid{};
      st.redoRanges[st.redoCount++] = std::move(replaced);
    }
    Pop(st);
    return;
  }
  GlyphGrid* glyph = Edited(st);
  if (!glyph) return;
  // Undo and redo levels together stay within kUndoLevels, so there is always room.
  if (st.redoCount < kUndoLevels) {
    // RestoreRedo tests the range first, so one left from earlier would hide this grid.
    st.redoRanges[st.redoCount].reset();
    st.redoStore[st.redoCount++] = *glyph;
  }
  *glyph = st.undoStore[0];
  Pop(st);
}

void RestoreRedo(AppState& st) {
  if (st.redoCount <= 0) return;
  std::optional<GlyphRangeStep>& range = st.redoRanges[st.redoCount - 1];
  if (range) {
    GlyphRangeStep replaced = ExchangeRange(st.fonts, *range);
    range.reset();
    --st.redoCount;
    // PushRangeUndo would set redoCount to 0 and lose the older redo levels.
    Push(st, GlyphGrid{}, std::move(replaced));
    return;
  }
  GlyphGrid* glyph = Edited(st);
  if (!glyph) return;
  Push(st, *glyph);
  *glyph = st.redoStore[--st.redoCount];
}

}  // namespace gw
