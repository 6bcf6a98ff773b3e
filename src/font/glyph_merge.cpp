/*
 * Changes glyphs of the font store, one undo level a call; what cannot be done is refused before
 * the push, so the undo history stays as it was.
 */
#include "font/glyph_merge.h"

#include "font/undo.h"

namespace gw {

bool PasteOrGlyph(AppState& st) {
  if (st.editedGlyph < 0 || st.editedGlyph >= kGlyphs) return false;
  if (st.currentSlot < 1 || st.currentSlot > kSlots) return false;
  PushUndo(st);
  GlyphGrid& glyph = st.fonts.Glyph(st.currentSlot, st.editedGlyph);
  glyph = OrGlyphs(glyph, st.glyphClipboard);
  return true;
}

int CopyRangeToSlot(AppState& st, const GlyphRange& range, RangeCopy how) {
  if (RangeCopyCount(range) == 0) return 0;
  // Recorded before the copy overwrites those glyphs.
  PushRangeUndo(st, RangeBefore(st.fonts, range));
  return CopyGlyphRange(st.fonts, range, how);
}

}  // namespace gw
