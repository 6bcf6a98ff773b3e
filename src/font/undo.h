#pragma once

#include "context/app_state.h"

namespace gw {

// The undo history of glyph painting: UndoStore holds whole glyph grids, entry 0 the newest,
// and UndoCount the levels that can be taken back (at most 63). A snapshot is pixels only: it
// remembers neither the slot nor the glyph it came from. The redo history holds what undo took
// back, in the same form, until the next painting step.

// Saves EditedGlyph of the current slot as the newest entry; the oldest (entry 64) drops out.
// A new step empties the redo history. Does nothing while there is no edited glyph.
void PushUndo(AppState& st);

// Saves the glyphs a range copy is about to overwrite as the newest level: undo puts them back
// into their slot, whichever slot and glyph are current then. A new step empties the redo
// history.
void PushRangeUndo(AppState& st, GlyphRangeStep before);

// Writes the newest entry into EditedGlyph of the current slot and removes it from the
// history; entry 64 stays as it was. The pixels it replaced become the newest redo level.
// Does nothing when UndoCount is 0 or there is no edited glyph. A range copy's level puts its
// glyphs back instead, edited glyph or not. The caller redraws.
void RestoreUndo(AppState& st);

// Takes back the last undo: the newest redo level goes into EditedGlyph of the current slot,
// and the pixels it replaced become the newest undo level again. Does nothing when there is
// nothing to redo or no edited glyph. The caller redraws.
void RestoreRedo(AppState& st);

}  // namespace gw
