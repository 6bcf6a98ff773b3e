/*
 * Drives the typing of text into the map: each character becomes a screen code, is written at the
 * cursor and moves it on, while Return, Backspace and the arrows move it by rules of their own.
 * The cursor carries its cell, the column where typing began and whether cells are written in
 * inverse. That start column is where a full row and Return continue on the next row, so the tests
 * compare whole cursors and not just positions. The built-in font is loaded once to confirm that
 * the codes pick the right glyph shapes.
 */
#include "stores/map_typing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stores/font_store.h"

namespace gw {
namespace {

std::vector<int> RowCells(const ViewMap& map, int x, int y, int count) {
  std::vector<int> cells;
  for (int i = 0; i < count; ++i) cells.push_back(map.At(x + i, y));
  return cells;
}

void Type(ViewMap& map, TypingCursor& cursor, const std::u32string& text) {
  for (char32_t c : text) TypeCharacter(map, cursor, c);
}

TEST(Typing, TextGivesTheScreenCodesOfTheBuiltInFont) {
  ViewMap map;
  TypingCursor cursor = TypingAt(2, 5);
  Type(map, cursor, U"HELLO, Atari 800!");
  // Characters from space to "_" lose 0x20, so "H" 0x48 gives 0x28 and "8" 0x38 gives 0x18;
  // lowercase letters keep their value, "t" staying 0x74.
  const std::vector<int> codes = {0x28, 0x25, 0x2C, 0x2C, 0x2F, 0x0C, 0x00, 0x21, 0x74,
                                  0x61, 0x72, 0x69, 0x00, 0x18, 0x10, 0x10, 0x01};
  EXPECT_EQ(RowCells(map, 2, 5, 17), codes);
  // 17 characters from column 2 leave the cursor at column 19, with the start column still 2.
  EXPECT_EQ(cursor, (TypingCursor{19, 5, 2, false}));

  // The codes are those of the font's own order: "A" is glyph 33, "a" glyph 97, "!" glyph 1.
  RawFont font{};
  LoadDefaultFont(font);
  auto rows = [&](int g) { return std::vector<int>(font.begin() + 8 * g, font.begin() + 8 * g + 8); };
  EXPECT_EQ(rows(*ScreenCodeOf(U'A')), (std::vector<int>{0x00, 0x18, 0x3C, 0x66, 0x66, 0x7E, 0x66, 0x00}));
  EXPECT_EQ(rows(*ScreenCodeOf(U'a')), (std::vector<int>{0x00, 0x00, 0x3C, 0x06, 0x3E, 0x66, 0x3E, 0x00}));
  EXPECT_EQ(rows(*ScreenCodeOf(U'!')), (std::vector<int>{0x00, 0x18, 0x18, 0x18, 0x18, 0x00, 0x18, 0x00}));
}

TEST(Typing, CharactersWithoutAScreenCodeChangeNothing) {
  // Control characters, 0x7F and everything tried above it have no code.
  for (char32_t c : {char32_t{0x1B}, char32_t{0x7F}, char32_t{0x09}, char32_t{0xE9}, char32_t{0x263A}})
    EXPECT_FALSE(ScreenCodeOf(c)) << static_cast<int>(c);
  ViewMap map;
  TypingCursor cursor = TypingAt(0, 0);
  // A refused character returns false and leaves both the map and the cursor as they were, so no
  // gap appears in the text.
  EXPECT_FALSE(TypeCharacter(map, cursor, U'\u00e9'));
  EXPECT_EQ(map, ViewMap());
  EXPECT_EQ(cursor, TypingAt(0, 0));
  EXPECT_EQ(ScreenCodeOf(U' '), 0);
  EXPECT_EQ(ScreenCodeOf(U'_'), 0x3F);
  EXPECT_EQ(ScreenCodeOf(U'~'), 0x7E);
}

TEST(Typing, InverseCellsAreGlyphPlus127) {
  ViewMap map;
  TypingCursor cursor = TypingAt(0, 0);
  cursor.inverse = true;
  Type(map, cursor, U"Hi ");
  // 0 + 127 would be glyph 127 in normal form: an inverse space stays a space.
  EXPECT_EQ(RowCells(map, 0, 0, 3), (std::vector<int>{0x28 + 127, 0x69 + 127, 0}));
  cursor.inverse = false;
  Type(map, cursor, U"!");
  EXPECT_EQ(map.At(3, 0), 1);
}

// In modes of 64 glyphs the top two bits of a cell are its colour: typing keeps those of the
// chosen glyph's range and puts the character in glyphs 0-63, lowercase as uppercase.
TEST(Typing, InAModeOf64GlyphsTheRangeOfTheChosenGlyphIsTheColour) {
  struct Case {
    int rangeOf;
    std::u32string text;
    std::vector<int> cells;
  } cases[] = {
      {0x05, U"Aa1 ", {0x21, 0x21, 0x11, 0x00}},
      {0x45, U"Aa1 ", {0x61, 0x61, 0x51, 0x40}},
      {0x7F, U"~_", {0x7E, 0x7F}},
  };
  for (const Case& c : cases) {
    ViewMap map;
    TypingCursor cursor = TypingAt(0, 0);
    // The cell is the top two bits of the chosen glyph plus the low six bits of the character's
    // code: for 0x45 that is 0x40, and "a" 0x61 leaves 0x21, together 0x61. With 0x7F, "~" 0x7E
    // leaves 0x3E and gives 0x7E again.
    for (char32_t ch : c.text) TypeCharacter(map, cursor, ch, c.rangeOf);
    EXPECT_EQ(RowCells(map, 0, 0, static_cast<int>(c.cells.size())), c.cells) << c.rangeOf;
  }
  ViewMap map;
  TypingCursor cursor = TypingAt(0, 0);
  cursor.inverse = true;  // the inverse half: PF2 and PF3
  TypeCharacter(map, cursor, U'B', 0x40);
  // "B" is 0x22, moved into the chosen range as 0x62; the inverse offset is added last, giving
  // 225.
  EXPECT_EQ(map.At(0, 0), 0x62 + 127);
  EXPECT_FALSE(ScreenCodeInRange(U'\t', 0x40));
}

TEST(Typing, RowEndsWrapToTheStartColumn) {
  ViewMap map;
  TypingCursor cursor = TypingAt(57, 3);
  // "ABC" fills columns 57 to 59, so "D" lands at column 57 of the next row and the cursor waits
  // at 58.
  Type(map, cursor, U"ABCD");
  EXPECT_EQ(RowCells(map, 57, 3, 3), (std::vector<int>{33, 34, 35}));
  EXPECT_EQ(map.At(57, 4), 36);
  EXPECT_EQ(cursor, (TypingCursor{58, 4, 57, false}));

  // At the last cell of the map the cursor stays and the next character takes that cell.
  cursor = TypingAt(59, 39);
  Type(map, cursor, U"XY");
  // "X" was written here first as 56, then replaced by "Y", 0x59 - 0x20 = 57.
  EXPECT_EQ(map.At(59, 39), 57);
  EXPECT_EQ(cursor, TypingAt(59, 39));
}

TEST(Typing, ReturnAndBackspaceAtTheEdges) {
  ViewMap map;
  TypingCursor cursor = TypingAt(10, 0);
  Type(map, cursor, U"AB");
  TypeReturn(cursor);
  EXPECT_EQ(cursor, (TypingCursor{10, 1, 10, false}));
  cursor = TypingAt(4, 39);
  // Moved off the start column, so a Return that went back to column 4 without a row to go to
  // would show.
  cursor.x = 8;
  TypeReturn(cursor);
  EXPECT_EQ(cursor, (TypingCursor{8, 39, 4, false})) << "Return in the last row stays";

  // A map without empty cells makes each erased cell visible, also a wrongly erased first one
  // further down.
  map.Fill(5);
  cursor = TypingAt(3, 2);
  TypeBackspace(map, cursor);
  EXPECT_EQ(cursor.x, 2);
  EXPECT_EQ(map.At(2, 2), kViewEmpty);
  cursor = TypingAt(0, 2);
  TypeBackspace(map, cursor);
  // Going back over a row's start leads to the last map column, 59, whatever the start column is.
  EXPECT_EQ(cursor, (TypingCursor{59, 1, 0, false})) << "to the end of the row above";
  EXPECT_EQ(map.At(59, 1), kViewEmpty);
  const ViewMap before = map;
  cursor = TypingAt(0, 0);
  TypeBackspace(map, cursor);
  EXPECT_EQ(cursor, TypingAt(0, 0));
  EXPECT_EQ(map, before) << "nothing before the first cell";
}

TEST(Typing, ArrowsStopAtTheEdges) {
  TypingCursor cursor = TypingAt(0, 0);
  MoveTyping(cursor, -1, -1);
  EXPECT_EQ(cursor, TypingAt(0, 0));
  cursor = TypingAt(70, 50);
  // TypingAt pulls a position outside the map to the nearest cell on it.
  EXPECT_EQ(cursor, TypingAt(59, 39));
  MoveTyping(cursor, 1, 1);
  EXPECT_EQ(cursor, TypingAt(59, 39));
  MoveTyping(cursor, -1, 0);
  EXPECT_EQ(cursor.x, 58);
  EXPECT_EQ(cursor.startX, 59) << "arrows leave the start column";
}

}  // namespace
}  // namespace gw
