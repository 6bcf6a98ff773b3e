/*
 * Feeds mouse events to the glyph editor and overview handlers of a started application with a
 * fake window, and checks the glyphs, labels, status text and repaint counts that result. An
 * editor event with just the left or just the right button down paints a cell and adds one undo
 * level. An overview left click picks a glyph, or places it in a set row while a row key is held.
 * Both handlers share the skip counter, and the undo tests show that a painting level holds pixels
 * without a note of the glyph they came from.
 */
#include "font/glyph_mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "context/app.h"
#include "context/main_window.h"
#include "font/glyph_ops.h"
#include "font/undo.h"
#include "glyph_test_util.h"
#include "started_app.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {
namespace {

using testing::FromRows;
using testing::Rows;
using testing::ToRows;
using ui::EventKind;

struct GlyphMouse : StartedApp {
  // A mouse event over glyph editor cell (x, y).
  void Editor(int x, int y, int buttons, EventKind kind = EventKind::MouseMove) {
    // Aims at the middle of a 30-pixel cell: cell (2, 1) becomes (75, 45).
    GlyphEditorMouse(app,
                     {st.mainWindow, kind, mw::kGlyphEditor, 30 * x + 15, 30 * y + 15, buttons});
  }
  void Overview(int px, int py, EventKind kind = EventKind::LeftClick) {
    // The button mask is 0 even for a left click, so the overview handler has to go by the kind of
    // event.
    FontOverviewMouse(app, {st.mainWindow, kind, mw::kOverview, px, py, 0});
  }
  Rows Glyph(int g) const { return ToRows(st.fonts.Glyph(st.currentSlot, g)); }
  std::string Label(int widget) const { return gui.Text(st.mainWindow, widget); }
  std::string Status() const { return gui.StatusText(st.mainWindow, mw::kGlyphField); }
  void Undo() { RestoreUndo(st); }
};

TEST_F(GlyphMouse, EditorPaintsWithLeftAndRightAndRepaints) {
  st.editedGlyph = 0;
  const int drawn = gui.W(st.mainWindow, mw::kOverview).drawn;
  // The press sets 0x20 in row 1, the right button clears it and the release sets 0x10, so three
  // events leave a single pixel.
  Editor(2, 1, ui::kLeftButton, EventKind::MousePress);
  Editor(2, 1, ui::kRightButton, EventKind::MouseMove);
  Editor(3, 1, ui::kLeftButton, EventKind::MouseRelease);  // any kind of event paints
  EXPECT_EQ(Glyph(0), (Rows{0, 0x10, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(st.undoCount, 3);
  EXPECT_EQ(gui.W(st.mainWindow, mw::kOverview).drawn - drawn, 3);  // RedrawAll each time
}

TEST_F(GlyphMouse, EditorPaintsNothingWithBothOrOtherButtonsOrOffTheGrid) {
  st.editedGlyph = 0;
  Editor(0, 0, ui::kLeftButton | ui::kRightButton);
  Editor(0, 0, ui::kLeftButton | ui::kMiddleButton);
  Editor(0, 0, ui::kMiddleButton);
  Editor(0, 0, 0);
  // 300 / 30 gives column 10, past the last column 7. The negative position that follows needs a
  // check of its own, since -5 / 30 truncates to 0 in C++ and would pass as column 0.
  GlyphEditorMouse(app, {st.mainWindow, EventKind::MouseMove, mw::kGlyphEditor, 300, 15, 1});
  GlyphEditorMouse(app, {st.mainWindow, EventKind::MouseMove, mw::kGlyphEditor, -5, 15, 2});
  st.editedGlyph = -1;  // an empty set cell was picked: clicks are ignored
  Editor(0, 0, ui::kLeftButton);
  Editor(0, 0, ui::kRightButton);
  EXPECT_EQ(ToRows(st.fonts.Glyph(1, 0)), Rows{});
  EXPECT_EQ(st.undoCount, 0);
}

TEST_F(GlyphMouse, ClickSkipSwallowsWholeEventsAndPaintGuardHoldsOnlyTheLeftButton) {
  st.editedGlyph = 0;
  // Each swallowed event uses up one count, whichever handler receives it: here the editor takes
  // the first and the overview the second.
  st.clickSkip = 2;
  Editor(0, 0, ui::kRightButton);
  Overview(20, 20, EventKind::MouseMove);  // not even the status bar
  EXPECT_EQ(st.clickSkip, 0);
  EXPECT_EQ(Glyph(0), Rows{});
  EXPECT_EQ(Status(), "");
  Overview(20, 20, EventKind::MouseMove);
  EXPECT_EQ(Status(), "Char Font: $21 (33)");

  st.paintGuard = 15;  // the dispatch counts it down; the handler only reads it
  Editor(0, 0, ui::kLeftButton);
  EXPECT_EQ(Glyph(0), Rows{});
  EXPECT_EQ(st.undoCount, 0);
  st.displayMode = DisplayMode::Gfx;
  st.buttons.right = kPf2;
  // In Gfx a cell belongs to a pair, so a click in column 1 writes PF2, bits 11, to columns 0 and
  // 1, which gives 0xC0.
  Editor(1, 0, ui::kRightButton);  // the right button is not held back
  EXPECT_EQ(Glyph(0), (Rows{0xC0, 0, 0, 0, 0, 0, 0, 0}));
  st.paintGuard = 0;
  st.buttons.left = kPf0;
  // Column 7 lies in the pair that starts at 6; PF0 is 01 there and adds 0x01 to the row.
  Editor(7, 0, ui::kLeftButton);
  EXPECT_EQ(Glyph(0), (Rows{0xC1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(st.undoCount, 2);
}

TEST_F(GlyphMouse, OverviewLeftClickPicksFromEitherBlock) {
  // Most positions test cell edges. (16, 84) lies on the gap pixel, which still counts as glyph 0.
  // (0, 67) is the last row above the inverse block: 67 / 17 = 3, and 3 * 32 = 96. (542, 134) is
  // the bottom right corner, column 31 of row 3.
  struct Case {
    int x, y, glyph;
    const char* text;
  } cases[] = {
      {20, 20, 33, "21 (33)"}, {20, 88, 33, "21 (33)"}, {0, 68, 0, "0 (0)"},
      {16, 84, 0, "0 (0)"},    {0, 67, 96, "60 (96)"},  {542, 134, 127, "7F (127)"},
  };
  for (const Case& k : cases) {
    // No case picks glyph 5, so a click that changed nothing would be noticed.
    st.editedGlyph = st.selectedGlyph = 5;
    const int preview = gui.W(st.mainWindow, mw::kSelectedGlyph).drawn;
    const int editor = gui.W(st.mainWindow, mw::kGlyphEditor).drawn;
    const int overview = gui.W(st.mainWindow, mw::kOverview).drawn;
    Overview(k.x, k.y);
    EXPECT_EQ(st.selectedGlyph, k.glyph) << k.x << "," << k.y;
    EXPECT_EQ(st.editedGlyph, k.glyph);
    EXPECT_EQ(Label(mw::kEditedLabel), std::string("Char: $") + k.text);
    EXPECT_EQ(Label(mw::kClickedLabel), std::string("$") + k.text);
    EXPECT_EQ(Status(), std::string("Char Font: $") + k.text);
    EXPECT_EQ(gui.W(st.mainWindow, mw::kSelectedGlyph).drawn - preview, 1);
    EXPECT_EQ(gui.W(st.mainWindow, mw::kGlyphEditor).drawn - editor, 1);
    EXPECT_EQ(gui.W(st.mainWindow, mw::kOverview).drawn, overview);  // nothing else repainted
  }
}

TEST_F(GlyphMouse, OverviewOtherEventsOnlyNameTheGlyph) {
  for (EventKind kind : {EventKind::MouseMove, EventKind::MousePress, EventKind::MouseRelease,
                         EventKind::RightClick}) {
    Overview(37, 3, kind);  // glyph 2
    EXPECT_EQ(Status(), "Char Font: $2 (2)");
    EXPECT_EQ(st.selectedGlyph, 1);
    EXPECT_EQ(st.editedGlyph, 1);
    EXPECT_EQ(Label(mw::kClickedLabel), "");
    EXPECT_EQ(Label(mw::kEditedLabel), "");
  }
  // Two blocks of 68 rows end at y 135, so 136 is the first row outside, and the status text keeps
  // its last value.
  Overview(0, 136);  // below the lower block: no glyph
  EXPECT_EQ(Status(), "Char Font: $2 (2)");
  EXPECT_EQ(st.selectedGlyph, 1);
}

TEST_F(GlyphMouse, OverviewWithARowKeyHeldPlacesIntoTheSetRow) {
  st.heldRowKey = '2';
  // Key '2' stands for the set at index 1. With cells 5 to 8 occupied the glyph goes to cell 9,
  // and after that the row has no free cell.
  for (int cell = 5; cell < 9; ++cell) st.sets.Set(1)[cell] = 70;
  const int overview = gui.W(st.mainWindow, mw::kOverview).drawn;
  Overview(17 + 5, 34 + 5);  // glyph 65
  EXPECT_EQ(st.sets.Set(1)[9], 65);
  EXPECT_EQ(st.editedGlyph, 1);
  EXPECT_EQ(st.selectedGlyph, 1);
  EXPECT_EQ(Label(mw::kEditedLabel), "");
  EXPECT_EQ(Label(mw::kClickedLabel), "$41 (65)");
  EXPECT_EQ(gui.W(st.mainWindow, mw::kOverview).drawn - overview, 1);  // RedrawAll
  const SetCells before = st.sets.Set(1);
  // A click that finds no room is dropped; it does not fall back to picking glyph 0 for editing.
  Overview(0, 0);  // the row is full
  EXPECT_EQ(st.sets.Set(1), before);
  EXPECT_EQ(st.editedGlyph, 1);
}

TEST_F(GlyphMouse, UndoTakesBackOnePaintingEventAtATime) {
  st.editedGlyph = 0;
  Editor(0, 0, ui::kLeftButton);
  Undo();
  EXPECT_EQ(Glyph(0), Rows{});
  EXPECT_EQ(st.undoCount, 0);

  // A drag over three cells is three levels; a fourth undo does nothing.
  for (int x = 0; x < 3; ++x) Editor(x, 4, ui::kLeftButton);
  EXPECT_EQ(Glyph(0), (Rows{0, 0, 0, 0, 0xE0, 0, 0, 0}));
  Undo();
  EXPECT_EQ(Glyph(0), (Rows{0, 0, 0, 0, 0xC0, 0, 0, 0}));
  Undo();
  Undo();
  EXPECT_EQ(Glyph(0), Rows{});
  // This direct write adds no level. The sevens make a stray restore visible, which a blank glyph
  // would hide.
  st.fonts.Glyph(1, 0) = FromRows({7, 7, 7, 7, 7, 7, 7, 7});
  Undo();
  EXPECT_EQ(Glyph(0), (Rows{7, 7, 7, 7, 7, 7, 7, 7}));
  EXPECT_EQ(st.undoCount, 0);
}

TEST_F(GlyphMouse, UndoKeepsSixtyThreeLevels) {
  st.editedGlyph = 0;
  // 70 events, each leaving a different glyph: set all 64 cells, then clear the first six.
  std::vector<Rows> after;
  for (int i = 0; i < 70; ++i) {
    Editor(i % 64 % 8, i % 64 / 8, i < 64 ? ui::kLeftButton : ui::kRightButton);
    after.push_back(Glyph(0));
  }
  EXPECT_EQ(st.undoCount, 63);
  for (int i = 0; i < 63; ++i) Undo();
  // 70 events less 63 undos leaves 7, and the state after the seventh is at index 6.
  EXPECT_EQ(Glyph(0), after[6]);  // the state after the 7th event
  EXPECT_EQ(st.undoCount, 0);
  Undo();
  EXPECT_EQ(Glyph(0), after[6]);
}

TEST_F(GlyphMouse, UndoWithoutAnEditedGlyphKeepsTheHistory) {
  st.editedGlyph = 0;
  Editor(0, 0, ui::kLeftButton);
  st.editedGlyph = -1;
  // With no edited glyph there is nothing to save and nowhere to restore to, so neither this call
  // nor the undo after it changes the count.
  PushUndo(st);
  Undo();
  EXPECT_EQ(st.undoCount, 1);
  st.editedGlyph = 0;
  Undo();
  EXPECT_EQ(Glyph(0), Rows{});
}

TEST_F(GlyphMouse, UndoWritesIntoWhateverGlyphIsEditedNow) {
  const Rows a65 = Glyph(65);
  Overview(17 + 5, 34 + 5);  // pick 65
  Editor(0, 0, ui::kLeftButton);
  const Rows painted = Glyph(65);
  Overview(34 + 5, 34 + 5);  // pick 66
  // The level was taken from glyph 65 but is written to 66, the one edited now, while 65 keeps its
  // paint.
  Undo();
  EXPECT_EQ(Glyph(66), a65);
  EXPECT_EQ(Glyph(65), painted);
}

TEST_F(GlyphMouse, UndoAfterAnOperationLosesTheOperationToo) {
  st.editedGlyph = 0;
  Editor(0, 0, ui::kLeftButton);
  Editor(1, 0, ui::kLeftButton);
  GlyphOperation(app, GlyphOp::Inverse);  // pushes nothing
  EXPECT_EQ(st.undoCount, 2);
  // The newest level dates from before the second pixel, when row 0 was 0x80, so one undo removes
  // both that pixel and the inversion.
  Undo();
  EXPECT_EQ(Glyph(0), (Rows{0x80, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace gw
