#pragma once

#include "context/app_state.h"
#include "stores/glyph_range.h"

namespace gw {

// "Paste OR": the glyph clipboard's set pixels added to EditedGlyph of the current slot, one
// level of the glyph undo. Nothing happens (and nothing is pushed) while no glyph is edited.
// Returns whether the glyph was reached. The caller redraws.
bool PasteOrGlyph(AppState& st);

// "Copy Range to Slot...": the range copied as CopyGlyphRange does, one level of the glyph
// undo that puts the overwritten glyphs back. A range that writes nothing changes nothing and
// pushes nothing. Returns the number of glyphs written. The caller redraws.
int CopyRangeToSlot(AppState& st, const GlyphRange& range, RangeCopy how);

}  // namespace gw
