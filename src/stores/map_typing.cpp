/*
 * Turns typed characters into glyph values on the view map and moves the typing cursor.
 * TypeCharacter gets its code from one of the two screen code functions, writes the cell, then
 * advances. The cursor has to be on the map already, as TypingAt and the moves here leave it,
 * because cells are written unchecked.
 */
#include "stores/map_typing.h"

#include <algorithm>

namespace gw {

std::optional<int> ScreenCodeOf(char32_t c) {
  if (c < 0x20 || c > 0x7E) return std::nullopt;
  const int code = static_cast<int>(c);
  // 'A' ($41) becomes $21, while 'a' ($61) stays $61.
  return code < 0x60 ? code - 0x20 : code;
}

std::optional<int> ScreenCodeInRange(char32_t c, int rangeOf) {
  const std::optional<int> code = ScreenCodeOf(c);
  if (!code) return std::nullopt;
  // 'a' is $61, and its low six bits are $21, the same as 'A'; a rangeOf of $45 adds $40, giving
  // $61.
  return (*code & 0x3F) | (rangeOf & 0xC0);
}

TypingCursor TypingAt(int x, int y) {
  const int cx = std::clamp(x, 0, kViewColumns - 1);
  return {cx, std::clamp(y, 0, kViewRows - 1), cx, false};
}

bool TypeCharacter(ViewMap& map, TypingCursor& cursor, char32_t c, std::optional<int> rangeOf) {
  const std::optional<int> code = rangeOf ? ScreenCodeInRange(c, *rangeOf) : ScreenCodeOf(c);
  if (!code) return false;
  // The map has no inverse form of glyph 0: 0 + 127 is glyph 127 in normal form, another
  // character, so an inverse space goes in as a space.
  map.At(cursor.x, cursor.y) = cursor.inverse && *code != 0 ? *code + kViewInverseOffset : *code;
  // In the last cell neither branch runs, so the next character overwrites it.
  if (cursor.x < kViewColumns - 1) {
    ++cursor.x;
  } else if (cursor.y < kViewRows - 1) {
    cursor.x = cursor.startX;
    ++cursor.y;
  }
  return true;
}

void TypeBackspace(ViewMap& map, TypingCursor& cursor) {
  if (cursor.x > 0) {
    --cursor.x;
  } else if (cursor.y > 0) {
    cursor.x = kViewColumns - 1;
    --cursor.y;
  } else {
    return;
  }
  map.At(cursor.x, cursor.y) = kViewEmpty;
}

void TypeReturn(TypingCursor& cursor) {
  if (cursor.y >= kViewRows - 1) return;
  cursor.x = cursor.startX;
  ++cursor.y;
}

void MoveTyping(TypingCursor& cursor, int dx, int dy) {
  cursor.x = std::clamp(cursor.x + dx, 0, kViewColumns - 1);
  cursor.y = std::clamp(cursor.y + dy, 0, kViewRows - 1);
}

}  // namespace gw
