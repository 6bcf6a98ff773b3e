#pragma once

#include "context/app_state.h"

namespace gw {

enum SetOperationCode { kClearBits = 1, kCopySet = 2, kPasteSet = 3, kClearSet = 4 };

// The whole-set operations on the current set: 1 clear the bits of its glyphs in the current
// font, 2 copy, 3 paste, 4 clear. Nothing is redrawn here.
void SetOperation(AppState& st, int code);
// Puts the glyph into the first empty cell of the set row picked by the held digit key
// ('1' row 0 ... '5' row 4); any other key, or a full row, changes nothing.
void PlaceGlyphInRow(AppState& st, int glyph, int key);
// Puts SelectedGlyph into a cell (0-24) of the current set, or empties it.
void PlaceSelectedGlyph(AppState& st, int cell, bool clear);

}  // namespace gw
