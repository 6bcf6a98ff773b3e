/*
 * Checks the two ways of merging glyphs, OR-pasting the clipboard into the edited glyph and
 * copying a range of glyphs to a slot, together with the undo levels they leave. The state is a
 * plain AppState, so slot and edited glyph are set by hand where a test depends on them. Two kinds
 * of level share one history: a painting level goes back into the glyph being edited at that
 * moment, while a range copy returns to its own target slot.
 */
#include "font/glyph_merge.h"

#include <gtest/gtest.h>

#include <vector>

#include "font/undo.h"
#include "glyph_test_util.h"

namespace gw {
namespace {

using testing::FromRows;
using testing::Rows;
using testing::ToRows;

TEST(PasteOr, AddsTheClipboardsSetPixelsAsOneUndoLevel) {
  AppState st;
  st.currentSlot = 3;
  st.editedGlyph = 20;
  const Rows before = {0xF0, 0x00, 0x81, 0x00, 0x00, 0x00, 0x00, 0xAA};
  st.fonts.Glyph(3, 20) = FromRows(before);
  // Row 2 holds 0x81 on both sides and has to stay 0x81, which tells OR from XOR. The last rows,
  // 0xAA and 0x55, share no bit and fill up to 0xFF.
  st.glyphClipboard = FromRows({0x0F, 0x18, 0x81, 0x00, 0x00, 0x00, 0x00, 0x55});
  ASSERT_TRUE(PasteOrGlyph(st));
  EXPECT_EQ(ToRows(st.fonts.Glyph(3, 20)), (Rows{0xFF, 0x18, 0x81, 0, 0, 0, 0, 0xFF}));
  EXPECT_EQ(ToRows(st.glyphClipboard), (Rows{0x0F, 0x18, 0x81, 0, 0, 0, 0, 0x55}));
  EXPECT_EQ(st.undoCount, 1);
  RestoreUndo(st);
  EXPECT_EQ(ToRows(st.fonts.Glyph(3, 20)), before);
  RestoreRedo(st);
  EXPECT_EQ(ToRows(st.fonts.Glyph(3, 20)), (Rows{0xFF, 0x18, 0x81, 0, 0, 0, 0, 0xFF}));

  AppState none;
  none.editedGlyph = -1;
  EXPECT_FALSE(PasteOrGlyph(none));
  EXPECT_EQ(none.undoCount, 0);
}

// Slot 1's glyphs 0-7 hold the row bytes 0x01, 0x02, ... so a glyph tells where it came from.
AppState Numbered() {
  AppState st;
  for (int slot = 1; slot <= kSlots; ++slot)
    for (int g = 0; g < kGlyphs; ++g) st.fonts.Glyph(slot, g) = GlyphGrid{};
  // Each glyph has one bit of its own, so a merged row shows its parts: 0x84 is 0x80 from the
  // target and 0x04 from glyph 2.
  for (int g = 0; g < 8; ++g) st.fonts.Glyph(1, g) = FromRows({1 << g, 0, 0, 0, 0, 0, 0, 0});
  return st;
}

std::vector<int> TopRows(const AppState& st, int slot, int first, int count) {
  std::vector<int> v;
  for (int g = first; g < first + count; ++g) v.push_back(ToRows(st.fonts.Glyph(slot, g))[0]);
  return v;
}

TEST(CopyRange, ReplaceOrAddToAnotherSlot) {
  AppState st = Numbered();
  st.fonts.Glyph(2, 11) = FromRows({0x80, 0, 0, 0, 0, 0, 0, 0xFF});
  // The range lists source slot, first, last, target slot and target position, so glyphs 1 to 3 of
  // slot 1 go to 10 to 12 of slot 2. The check starts at 9 and ends at 13 to see that both
  // neighbours stay empty.
  EXPECT_EQ(CopyRangeToSlot(st, {1, 1, 3, 2, 10}, RangeCopy::Replace), 3);
  EXPECT_EQ(TopRows(st, 2, 9, 5), (std::vector<int>{0, 0x02, 0x04, 0x08, 0}));
  EXPECT_EQ(ToRows(st.fonts.Glyph(2, 11))[7], 0) << "replaced whole";

  AppState orred = Numbered();
  orred.fonts.Glyph(2, 11) = FromRows({0x80, 0, 0, 0, 0, 0, 0, 0xFF});
  CopyRangeToSlot(orred, {1, 1, 3, 2, 10}, RangeCopy::Or);
  EXPECT_EQ(TopRows(orred, 2, 10, 3), (std::vector<int>{0x02, 0x84, 0x08}));
  EXPECT_EQ(ToRows(orred.fonts.Glyph(2, 11))[7], 0xFF) << "kept under OR";
}

TEST(CopyRange, OverlappingRangesInOneSlotCopyWhatWasThere) {
  struct Case {
    int first, last, at;
    std::vector<int> rows;  // glyphs 0-9 of slot 1 afterwards
  } cases[] = {
      {0, 3, 2, {0x01, 0x02, 0x01, 0x02, 0x04, 0x08, 0x40, 0x80, 0, 0}},  // forward
      {2, 5, 0, {0x04, 0x08, 0x10, 0x20, 0x10, 0x20, 0x40, 0x80, 0, 0}},  // backward
  };
  // An ascending copy in place would fail the forward case: glyph 4 must get the old glyph 2,
  // 0x04, but glyph 2 has by then become 0x01. The backward case catches a descending copy in the
  // same way.
  for (const Case& c : cases) {
    AppState st = Numbered();
    CopyRangeToSlot(st, {1, c.first, c.last, 1, c.at}, RangeCopy::Replace);
    EXPECT_EQ(TopRows(st, 1, 0, 10), c.rows) << c.first << "-" << c.last << " at " << c.at;
    RestoreUndo(st);
    EXPECT_EQ(TopRows(st, 1, 0, 10), TopRows(Numbered(), 1, 0, 10));
  }
}

TEST(CopyRange, PastGlyph127IsLeftOutAndBadRangesChangeNothing) {
  AppState st = Numbered();
  // Eight glyphs from 125 would end at 132, so the first three fit and the result is 3. A target
  // start of 128 is refused outright.
  EXPECT_EQ(CopyRangeToSlot(st, {1, 0, 7, 4, 125}, RangeCopy::Replace), 3);
  EXPECT_EQ(TopRows(st, 4, 125, 3), (std::vector<int>{0x01, 0x02, 0x04}));
  for (const GlyphRange& bad : {GlyphRange{1, 5, 4, 2, 0}, GlyphRange{0, 0, 1, 2, 0},
                                GlyphRange{1, 0, 1, 11, 0}, GlyphRange{1, 0, 128, 2, 0},
                                GlyphRange{1, 0, 1, 2, 128}, GlyphRange{1, -1, 1, 2, 0}}) {
    AppState s = Numbered();
    EXPECT_EQ(CopyRangeToSlot(s, bad, RangeCopy::Replace), 0);
    EXPECT_EQ(s.undoCount, 0);
    EXPECT_EQ(TopRows(s, 2, 0, 8), TopRows(Numbered(), 2, 0, 8));
  }
}

// The copy is one level of the glyph undo: undo puts the target slot back whichever slot is
// current, redo copies again, and painting levels around it behave as ever.
TEST(CopyRange, OneLevelOfTheGlyphUndo) {
  AppState st = Numbered();
  st.currentSlot = 1;
  st.editedGlyph = 0;
  // The level saves the edited glyph as it stands, so it has to be pushed before the pixel
  // changes.
  PushUndo(st);
  st.fonts.Glyph(1, 0).Set(7, 7, 1);  // a painting step
  CopyRangeToSlot(st, {1, 0, 7, 5, 64}, RangeCopy::Replace);
  const std::vector<int> copied = TopRows(st, 5, 64, 8);
  EXPECT_EQ(st.undoCount, 2);

  st.currentSlot = 2;  // undo reaches slot 5 from anywhere
  RestoreUndo(st);
  EXPECT_EQ(TopRows(st, 5, 64, 8), std::vector<int>(8, 0));
  EXPECT_EQ(st.undoCount, 1);
  EXPECT_EQ(st.redoCount, 1);
  RestoreRedo(st);
  EXPECT_EQ(TopRows(st, 5, 64, 8), copied);
  RestoreUndo(st);
  // Unlike the copy, the painting level needs slot 1 to be current again, or it would land in slot
  // 2.
  st.currentSlot = 1;
  RestoreUndo(st);  // the painting level, into the edited glyph
  EXPECT_EQ(st.fonts.Glyph(1, 0).Get(7, 7), 0);
  EXPECT_EQ(st.undoCount, 0);
  EXPECT_EQ(st.redoCount, 2);
  // Redo repeats the steps in their first order, painting and then the copy.
  RestoreRedo(st);
  RestoreRedo(st);
  EXPECT_EQ(st.fonts.Glyph(1, 0).Get(7, 7), 1);
  EXPECT_EQ(TopRows(st, 5, 64, 8), copied);
  // A new level discards the steps that could still be redone.
  PushUndo(st);
  EXPECT_EQ(st.redoCount, 0);
}

// 70 range copies: 63 levels, the oldest dropped, as painting levels are.
TEST(CopyRange, LevelsAreBoundedAsPaintingLevelsAre) {
  AppState st = Numbered();
  for (int i = 0; i < 70; ++i) CopyRangeToSlot(st, {1, i % 8, i % 8, 3, i}, RangeCopy::Replace);
  EXPECT_EQ(st.undoCount, 63);
  // Undoing 63 of 70 copies leaves copies 0 to 6, so positions 7 to 69 are empty again.
  for (int i = 0; i < 63; ++i) RestoreUndo(st);
  EXPECT_EQ(TopRows(st, 3, 0, 7), TopRows(Numbered(), 1, 0, 7)) << "the first 7 copies stay";
  EXPECT_EQ(TopRows(st, 3, 7, 63), std::vector<int>(63, 0));
}

}  // namespace
}  // namespace gw
