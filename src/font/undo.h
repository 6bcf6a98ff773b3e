#pragma once

#include "context/app_state.h"

namespace gw {

// The undo history of glyph painting: UndoStore holds whole glyph grids, entry 0 the newest,
// and UndoCount the levels that can be taken back (at most 63). A snapshot is pixels only: it
// remembers neither the slot nor the glyph it came from.

// Saves EditedGlyph of the current slot as the newest entry; the oldest (entry 64) drops out.
// Does nothing while there is no edited glyph.
void PushUndo(AppState& st);

// Writes the newest entry into EditedGlyph of the current slot and removes it from the
// history; entry 64 stays as it was. Does nothing when UndoCount is 0 or there is no edited
// glyph. The caller redraws.
void RestoreUndo(AppState& st);

}  // namespace gw
