/*
 * Drives the operations on the current set of cells and the placing of glyphs by row key, each
 * test on AppState values of its own, without any window. A cell holds a glyph number, or -1 when
 * it is empty, so 0 counts as a filled cell. The results are mostly compared as whole sets, which
 * lets a stray write to another cell fail a test as well.
 */
#include "context/set_ops.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

SetCells Filled(int value) {
  SetCells c;
  c.fill(value);
  return c;
}

TEST(SetOperation, CopyPasteAndClear) {
  AppState st;
  st.currentSet = 4;
  SetOperation(st, SetOp::Paste);  // before any copy the buffer holds glyph 0 everywhere
  EXPECT_EQ(st.sets.Set(4), Filled(0));

  st.sets.Set(4)[7] = 0x41;
  SetOperation(st, SetOp::Copy);
  st.currentSet = 9;
  SetOperation(st, SetOp::Paste);
  EXPECT_EQ(st.sets.Set(9)[7], 0x41);
  EXPECT_EQ(st.sets.Set(9), st.sets.Set(4));

  // Clearing set 9 must leave both set 4 and the buffer with their 0x41, which shows that copy and
  // paste hand over values and share no cells.
  SetOperation(st, SetOp::Clear);
  EXPECT_EQ(st.sets.Set(9), Filled(-1));
  EXPECT_EQ(st.sets.Set(4)[7], 0x41);
  EXPECT_EQ(st.setCopyBuffer[7], 0x41);

  const AppState before = st;
  SetOperation(st, static_cast<SetOp>(5));
  SetOperation(st, static_cast<SetOp>(-1));
  EXPECT_EQ(st.sets.Set(4), before.sets.Set(4));
}

TEST(SetOperation, ClearBitsEmptiesTheSetsGlyphsInTheCurrentSlotOnly) {
  AppState st;
  st.currentSlot = 2;
  GlyphGrid full;
  for (auto& row : full.px) row.fill(1);
  // Glyph 6 is filled but not in the set, and slot 1 is not the current one; either would come out
  // empty if the clearing reached too far.
  for (int s : {1, 2}) {
    st.fonts.Glyph(s, 5) = full;
    st.fonts.Glyph(s, 6) = full;
  }
  SetCells& set = st.sets.Set(1);
  // The same glyph stands in four cells, so the operation meets it repeatedly.
  for (int k : {0, 3, 12, 24}) set[k] = 5;
  const SetCells kept = set;
  SetOperation(st, SetOp::ClearBits);
  EXPECT_EQ(set, kept);
  EXPECT_EQ(st.fonts.Glyph(2, 5), GlyphGrid{});
  EXPECT_EQ(st.fonts.Glyph(2, 6), full);
  EXPECT_EQ(st.fonts.Glyph(1, 5), full);
}

struct RowCase {
  const char* name;
  int key;
  std::vector<int> clicks;                    // glyphs placed one after the other
  std::vector<std::pair<int, int>> expected;  // cell, value; every other cell stays -1
  std::vector<int> prefilled;                 // cells holding 0 beforehand
};

TEST(PlaceGlyphInRow, FillsTheFirstEmptyCellOfTheKeysRow) {
  const RowCase cases[] = {
      {"five into row 3, the sixth is dropped",
       '3',
       {0x41, 0x41, 0x41, 0x41, 0x41, 0x42},
       {{10, 0x41}, {11, 0x41}, {12, 0x41}, {13, 0x41}, {14, 0x41}},
       {}},
      {"row 1 skips filled cells", '1', {7, 8}, {{0, 0}, {1, 7}, {2, 0}, {3, 8}}, {0, 2}},
      {"row 5", '5', {9}, {{20, 9}}, {}},
      {"key 0 is no row", '0', {9}, {}, {}},
      {"key 6 is no row", '6', {9}, {}, {}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    AppState st;
    st.currentSet = 3;
    for (int k : c.prefilled) st.sets.Set(3)[k] = 0;
    // The key is a character: '3' means cells 10 to 14, so five clicks fill them and the sixth
    // finds no room.
    for (int g : c.clicks) PlaceGlyphInRow(st, g, c.key);
    SetCells expected = Filled(-1);
    for (int k : c.prefilled) expected[k] = 0;
    for (auto [cell, value] : c.expected) expected[cell] = value;
    EXPECT_EQ(st.sets.Set(3), expected);
    EXPECT_EQ(st.sets.Set(1), Filled(-1));
  }
}

}  // namespace
}  // namespace gw
