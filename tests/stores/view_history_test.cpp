#include "stores/view_history.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace gw {
namespace {

ViewMap WithCell(int x, int y, int v) {
  ViewMap m;
  m.At(x, y) = v;
  return m;
}

TEST(ViewHistory, UndoAndRedoGiveBackEachStateInTurn) {
  ViewMap map;
  ViewHistory h;
  const ViewMap empty = map;
  map.At(3, 4) = 7;
  EXPECT_TRUE(h.Commit(map));
  const ViewMap one = map;
  map.Fill(9);
  h.Commit(map);
  const ViewMap filled = map;

  EXPECT_FALSE(h.Commit(map)) << "nothing changed, no step";
  ASSERT_TRUE(h.Undo(map));
  EXPECT_EQ(map, one);
  ASSERT_TRUE(h.Undo(map));
  EXPECT_EQ(map, empty);
  EXPECT_FALSE(h.Undo(map));
  EXPECT_TRUE(h.Redo(map));
  EXPECT_EQ(map, one);
  EXPECT_TRUE(h.Redo(map));
  EXPECT_EQ(map, filled);
  EXPECT_FALSE(h.Redo(map));
  EXPECT_TRUE(h.CanUndo(map));
  EXPECT_FALSE(h.CanRedo(map));
}

TEST(ViewHistory, ANewChangeEmptiesTheRedoSteps) {
  ViewMap map;
  ViewHistory h;
  map.At(0, 0) = 1;
  h.Commit(map);
  h.Undo(map);
  EXPECT_TRUE(h.CanRedo(map));
  map.At(1, 1) = 2;
  EXPECT_FALSE(h.CanRedo(map)) << "a pending change already rules redo out";
  h.Commit(map);
  EXPECT_EQ(h.RedoSteps(), 0);
  EXPECT_FALSE(h.Redo(map));
  EXPECT_EQ(map, WithCell(1, 1, 2));
}

// A change made where no step was closed (a project loaded) is a step of its own: undo takes
// it back whole, and never writes old cells into the new map.
TEST(ViewHistory, AChangeFromOutsideIsAStepOfItsOwn) {
  ViewMap map;
  ViewHistory h;
  map.At(5, 5) = 3;
  h.Commit(map);
  map.Fill(20);  // the outside change, never committed by the one who made it
  ASSERT_TRUE(h.Undo(map));
  EXPECT_EQ(map, WithCell(5, 5, 3));
  ASSERT_TRUE(h.Undo(map));
  EXPECT_EQ(map, ViewMap());

  // Undone, then changed from outside: redo would write onto cells it does not know.
  ViewHistory g;
  ViewMap m;
  m.At(0, 0) = 1;
  g.Commit(m);
  g.Undo(m);
  m.At(0, 0) = 4;
  EXPECT_FALSE(g.Redo(m));
  EXPECT_EQ(m, WithCell(0, 0, 4));
  EXPECT_TRUE(g.Undo(m));
  EXPECT_EQ(m, ViewMap());
}

TEST(ViewHistory, KeepsTheLast200Steps) {
  ViewMap map;
  ViewHistory h;
  for (int i = 0; i < kViewUndoSteps + 1; ++i) {
    map.At(i % kViewColumns, i / kViewColumns) = 1;
    h.Commit(map);
  }
  EXPECT_EQ(h.UndoSteps(), 200);
  int undone = 0;
  while (h.Undo(map)) ++undone;
  EXPECT_EQ(undone, 200);
  EXPECT_EQ(map, WithCell(0, 0, 1)) << "the first step dropped out, so its cell stays";
}

TEST(ViewHistory, TenThousandOneCellStepsStaySmall) {
  ViewMap map;
  ViewHistory h;
  for (int i = 0; i < 10000; ++i) {
    map.At(i % kViewColumns, (i / kViewColumns) % kViewRows) = i % 128;
    h.Commit(map);
  }
  const std::size_t bytes = h.MemoryBytes();
  // 200 steps of one cell each: a few kilobytes, not 200 maps (almost 2 MB).
  EXPECT_LT(bytes, 32u * 1024) << "steps take " << bytes << " bytes";
  RecordProperty("history_bytes", static_cast<int>(bytes));
  std::printf("10,000 one-cell steps: the history keeps %zu bytes\n", bytes);
}

TEST(ViewHistory, ResetForgetsEverything) {
  ViewMap map;
  ViewHistory h;
  map.At(1, 2) = 3;
  h.Commit(map);
  map.At(1, 3) = 3;
  h.Reset(map);
  EXPECT_FALSE(h.CanUndo(map));
  EXPECT_FALSE(h.Undo(map));
  EXPECT_EQ(map.At(1, 3), 3);
}

}  // namespace
}  // namespace gw
