#pragma once

#include <optional>

#include "stores/view_map.h"

namespace gw {

// The glyph code the Atari's screen codes give a typed character: ATASCII $20-$5F become codes
// $00-$3F and $60-$7F stay, as the built-in font has them; nothing for a character outside
// $20-$7E (a control character, or one the machine has not).
std::optional<int> ScreenCodeOf(char32_t c);

// Where typing stands on the map: the cell the next character goes to, the column Return goes
// back to, and whether the characters go in as inverse cells (glyph + 127).
struct TypingCursor {
  int x = 0;
  int y = 0;
  int startX = 0;
  bool inverse = false;
  bool operator==(const TypingCursor&) const = default;
};

// The cursor at a cell, clamped to the map, with the start column there.
TypingCursor TypingAt(int x, int y);

// The glyph a typed character gives in a mode of 64 glyphs (ANTIC 6 and 7), where the top two
// bits of a cell choose its colour: the character's screen code in glyphs 0-63 (so lowercase
// shows as uppercase, as the machine shows it) with the top bits of `rangeOf`, the glyph whose
// range is the colour to type in.
std::optional<int> ScreenCodeInRange(char32_t c, int rangeOf);

// Puts the character's glyph at the cursor (inverse: glyph + 127, but a space stays a space,
// since the map holds no inverse glyph 0) and steps right; with `rangeOf`, the glyph as
// ScreenCodeInRange gives it; past the last column it goes on
// at the start column of the next row, and at the last cell of the map it stays. A character
// without a screen code changes nothing and answers false.
bool TypeCharacter(ViewMap& map, TypingCursor& cursor, char32_t c,
                   std::optional<int> rangeOf = std::nullopt);
// Steps back one cell and empties it: from the first column to the last of the row above;
// at the first cell of the map nothing happens.
void TypeBackspace(ViewMap& map, TypingCursor& cursor);
// The start column of the next row; in the last row the cursor stays where it is.
void TypeReturn(TypingCursor& cursor);
// One cell in a direction, as far as the map's edge.
void MoveTyping(TypingCursor& cursor, int dx, int dy);

}  // namespace gw
