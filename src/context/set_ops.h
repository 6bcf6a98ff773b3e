#pragma once

#include "context/app_state.h"

namespace gw {

// The whole-set operations on the current set: clear the bits of its glyphs in the current
// font, copy it into the set copy buffer, paste the buffer over it, empty it.
enum class SetOp { ClearBits, Copy, Paste, Clear };

// Runs the operation on the current set; a value outside the operations does nothing. Nothing
// is redrawn here.
void SetOperation(AppState& st, SetOp op);
// Puts the glyph into the first empty cell of the set row picked by the held digit key
// ('1' row 0 ... '5' row 4); any other key, or a full row, changes nothing.
void PlaceGlyphInRow(AppState& st, int glyph, int key);
// Puts SelectedGlyph into a cell (0-24) of the current set, or empties it.
void PlaceSelectedGlyph(AppState& st, int cell, bool clear);

}  // namespace gw
