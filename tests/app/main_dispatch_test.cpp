#include <gtest/gtest.h>

#include "colour/colour_panel.h"
#include "app/program.h"
#include "context/main_window.h"
#include "started_app.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {
namespace {

using ui::EventKind;

struct Dispatch : StartedApp {
  ui::WindowId Main() const { return app.st.mainWindow; }
  ui::Reply Send(EventKind kind, int id = 0, int x = 0, int y = 0, int buttons = 0, int key = 0) {
    return MainDispatch(app, ui::Event{Main(), kind, id, x, y, buttons, key});
  }
  ui::Reply Menu(int id) { return Send(EventKind::Menu, id); }
  ui::Reply Press(int widget) { return MainDispatch(app, gui.Click(Main(), widget)); }
  const GlyphGrid& Edited() const {
    return app.st.fonts.Glyph(app.st.currentSlot, app.st.editedGlyph);
  }
};

TEST_F(Dispatch, NextAndPreviousFontCarryEachSlotsColours) {
  app.st.currentSlot = 3;
  app.st.colours[kPf0].display = Rgb(1, 2, 3);  // a colour picked for font 3
  StoreSlotColours(app.st);
  Menu(mw::kNextFontItem);
  EXPECT_EQ(app.st.currentSlot, 4);
  EXPECT_EQ(gui.Text(Main(), mw::kFontLabel), "4");
  EXPECT_EQ(app.st.colours[kPf0].display, kStartDisplay[kPf0]);
  EXPECT_EQ(gui.StatusText(Main(), mw::kFontField), "Font: Empty.fnt");
  Press(mw::kPrevFont);
  EXPECT_EQ(app.st.currentSlot, 3);
  EXPECT_EQ(app.st.colours[kPf0].display, Rgb(1, 2, 3));
  EXPECT_EQ(app.st.colours[kPf0].value, kStartValues[kPf0]);  // values are shared

  app.st.currentSlot = 10;
  Press(mw::kNextFont);
  EXPECT_EQ(app.st.currentSlot, 10);
  app.st.currentSlot = 1;
  Menu(mw::kPrevFontItem);
  EXPECT_EQ(app.st.currentSlot, 1);
  EXPECT_EQ(gui.StatusText(Main(), mw::kFontField), "Font: Empty.fnt");  // nothing shown
}

TEST_F(Dispatch, NextAndPreviousSetStayWithin1To100) {
  Menu(mw::kNextSetItem);
  EXPECT_EQ(app.st.currentSet, 2);
  EXPECT_EQ(gui.Text(Main(), mw::kSetLabel), "2");
  Press(mw::kPrevSet);
  Press(mw::kPrevSet);
  EXPECT_EQ(app.st.currentSet, 1);
  app.st.currentSet = 100;
  Press(mw::kNextSet);
  EXPECT_EQ(app.st.currentSet, 100);
}

// After a file dialog the next two canvas events do nothing at all; then the right button
// paints at once, the left only once 15 events have passed since the action.
TEST_F(Dispatch, GuardsAfterAFileDialog) {
  Press(mw::kLoadSet);  // cancelled dialog
  EXPECT_EQ(app.st.clickSkip, 2);
  EXPECT_EQ(app.st.paintGuard, 15);
  app.st.editedGlyph = 0;  // the space: all clear
  gui.SetStatusText(Main(), mw::kGlyphField, "untouched");
  Send(EventKind::MousePress, mw::kGlyphEditor, 5, 5, ui::kRightButton);
  Send(EventKind::MouseMove, mw::kOverview, 5, 5);
  EXPECT_EQ(gui.StatusText(Main(), mw::kGlyphField), "untouched");
  EXPECT_EQ(app.st.undoCount, 0);
  EXPECT_EQ(app.st.clickSkip, 0);

  Send(EventKind::MousePress, mw::kGlyphEditor, 35, 5, ui::kRightButton);
  EXPECT_EQ(app.st.undoCount, 1);  // the right button is not held back
  Send(EventKind::MouseMove, mw::kGlyphEditor, 65, 5, ui::kLeftButton);
  EXPECT_EQ(Edited().Get(2, 0), 0);  // the left one is
  EXPECT_EQ(app.st.undoCount, 1);
}

TEST_F(Dispatch, LeftButtonPaintsOnTheFifteenthEvent) {
  Press(mw::kLoadSet);
  app.st.clickSkip = 0;
  app.st.editedGlyph = 0;
  for (int i = 1; i < 15; ++i) Send(EventKind::Timer, kAnimTimer);
  EXPECT_EQ(app.st.paintGuard, 1);
  Send(EventKind::MousePress, mw::kGlyphEditor, 5, 5, ui::kLeftButton);
  EXPECT_EQ(Edited().Get(0, 0), 1);
}

TEST_F(Dispatch, DigitKeysHoldARowAndDTogglesDrawOnSet) {
  Send(EventKind::KeyDown, 0, 0, 0, 0, '3');
  EXPECT_EQ(app.st.heldRowKey, '3');
  for (int glyph : {65, 66, 67, 68}) {
    const int x = 17 * (glyph % 32) + 3, y = 17 * (glyph / 32) + 3;
    Send(EventKind::MousePress, mw::kOverview, x, y, ui::kLeftButton);
    Send(EventKind::LeftClick, mw::kOverview, x, y);
  }
  const SetCells& set = app.st.sets.Set(1);
  EXPECT_EQ((std::vector<int>(set.begin() + 10, set.begin() + 15)),
            (std::vector<int>{65, 66, 67, 68, -1}));
  EXPECT_EQ(app.st.editedGlyph, 1);         // placing does not pick
  Send(EventKind::KeyUp, 0, 0, 0, 0, 'Q');  // any key's release ends the row mode
  EXPECT_EQ(app.st.heldRowKey, 0);

  Send(EventKind::KeyDown, 0, 0, 0, 0, 'D');
  EXPECT_FALSE(gui.Checked(Main(), mw::kDrawOnSetCheck));
  EXPECT_EQ(app.st.drawOnSet, kOff);
  Send(EventKind::KeyDown, 0, 0, 0, 0, 'D');
  EXPECT_TRUE(gui.Checked(Main(), mw::kDrawOnSetCheck));
  EXPECT_EQ(app.st.drawOnSet, kOn);

  // The "D" button shifts the glyph down instead.
  const GlyphGrid before = Edited();
  Press(mw::kShiftDown);
  EXPECT_EQ(Edited().Get(3, 2), before.Get(3, 1));
  EXPECT_EQ(app.st.drawOnSet, kOn);
}

TEST_F(Dispatch, CheckBoxesAndOptionsFollowTheirWidgets) {
  Press(mw::kGridCheck);
  EXPECT_EQ(app.st.setEditorGrid, kOff);
  Press(mw::kDrawOnSetCheck);
  EXPECT_EQ(app.st.drawOnSet, kOff);
  Press(mw::kMask);
  EXPECT_EQ(app.st.drawMode, DrawMode::Mask);
  EXPECT_FALSE(gui.Checked(Main(), mw::kNormal));
  Press(mw::kNormal);
  EXPECT_EQ(app.st.drawMode, DrawMode::Normal);
  Menu(mw::kSetGridItem);
  EXPECT_EQ(app.st.setPreviewGrid, kOff);
  Menu(mw::kSetGridItem);
  EXPECT_EQ(app.st.setPreviewGrid, kOn);
}

TEST_F(Dispatch, DefaultFontAsksAndReplacesOnlyTheCurrentSlot) {
  app.st.currentSlot = 4;
  dialogs.answers = {false, true};
  Press(mw::kDefaultFont);
  RawFont packed{};
  PackFont(app.st.fonts, 4, 4, packed);
  EXPECT_EQ(packed, RawFont{});
  Menu(mw::kDefaultAtariFont);
  PackFont(app.st.fonts, 4, 4, packed);
  EXPECT_EQ(packed, kDefaultAtariFont);
  EXPECT_EQ(app.st.fontNames[4].shortName, "Empty.fnt");
  ASSERT_EQ(dialogs.asked.size(), 2u);
  EXPECT_EQ(dialogs.asked[1].title, "Default font...");
  EXPECT_EQ(dialogs.asked[1].text, "Load Atari Default Font ?");
  EXPECT_EQ(app.st.paintGuard, 0);
}

TEST_F(Dispatch, UndoTakesBackPaintingOnly) {
  Menu(mw::kUndoItem);  // nothing to undo: nothing happens
  EXPECT_EQ(app.st.undoCount, 0);
  const GlyphGrid before = Edited();
  Send(EventKind::MousePress, mw::kGlyphEditor, 5, 5, ui::kLeftButton);
  Send(EventKind::MouseMove, mw::kGlyphEditor, 35, 5, ui::kLeftButton);
  EXPECT_EQ(app.st.undoCount, 2);
  Menu(mw::kUndoItem);
  Menu(mw::kUndoItem);
  EXPECT_EQ(Edited(), before);
  EXPECT_EQ(app.st.undoCount, 0);
}

// Steps: P paints the next cell of glyph 0 (cells 0-63 set, then cleared again from cell 0, so
// every step leaves a different glyph), U and R are the Undo and Redo items, I is Inverse,
// which records no undo step.
TEST_F(Dispatch, RedoTakesBackUndoUntilTheNextPaintingStep) {
  const std::string many = std::string(70, 'P') + std::string(63, 'U') + std::string(63, 'R');
  struct Case {
    std::string steps;
    int sameAsAfter;  // the glyph is as after this step (0-based); -1: as before the first
    int undo, redo;
  } cases[] = {
      {"R", -1, 0, 0},        // nothing to redo
      {"PUR", 0, 1, 0},       // paint, undo, redo
      {"PURR", 0, 1, 0},      // the second redo has nothing left
      {"PUPR", 2, 1, 0},      // a new paint ends the redo history
      {"PPUUR", 2, 1, 1},     // one level back of two
      {"PPUURR", 1, 2, 0},    // both back
      {"PUUR", 0, 1, 0},      // an undo with nothing to undo leaves nothing to redo
      {"PUIR", 0, 1, 0},      // a glyph operation records nothing, so redo is still there
      {many, 69, 63, 0},      // 63 undos and 63 redos: the last state
      {many + std::string(63, 'U'), 6, 0, 63},  // and the undo history is whole again
  };
  const ui::WindowId main = Main();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps.size() > 10 ? std::to_string(c.steps.size()) + " steps" : c.steps);
    app.st = AppState();
    app.st.mainWindow = main;
    app.st.editedGlyph = 0;
    std::vector<GlyphGrid> after;
    const GlyphGrid before = Edited();
    int paints = 0;
    for (char step : c.steps) {
      if (step == 'P') {
        const int cell = paints % 64;
        Send(EventKind::MousePress, mw::kGlyphEditor, 30 * (cell % 8) + 5, 30 * (cell / 8) + 5,
             paints < 64 ? ui::kLeftButton : ui::kRightButton);
        ++paints;
      } else {
        Menu(step == 'U' ? mw::kUndoItem : step == 'R' ? mw::kRedoItem : mw::kInverseItem);
      }
      after.push_back(Edited());
    }
    EXPECT_EQ(Edited(), c.sameAsAfter < 0 ? before : after[c.sameAsAfter]);
    EXPECT_EQ(app.st.undoCount, c.undo);
    EXPECT_EQ(app.st.redoCount, c.redo);
  }
}

TEST_F(Dispatch, RedoRedrawsAndHasItsItemAndKeys) {
  app.st.editedGlyph = 0;
  Send(EventKind::MousePress, mw::kGlyphEditor, 5, 5, ui::kLeftButton);
  Menu(mw::kUndoItem);
  const int drawn = gui.W(Main(), mw::kOverview).drawn;
  Menu(mw::kRedoItem);
  EXPECT_EQ(gui.W(Main(), mw::kOverview).drawn - drawn, 1);
  Menu(mw::kRedoItem);  // nothing left: no redraw either
  EXPECT_EQ(gui.W(Main(), mw::kOverview).drawn - drawn, 1);

  EXPECT_EQ(mw::kRedoItem, 35);
  const ui::WindowDesc d = MainWindowDesc();
  const std::vector<ui::MenuItem>& chr = d.menus[2].items;
  ASSERT_GE(chr.size(), 2u);
  EXPECT_EQ(chr[chr.size() - 2].id, mw::kUndoItem);
  EXPECT_EQ(chr.back().id, mw::kRedoItem);
  EXPECT_EQ(chr.back().caption, "Redo\tCtrl+Y");
  std::vector<std::string> keys;
  for (const ui::Shortcut& s : d.shortcuts)
    if (s.menuId == mw::kRedoItem) keys.push_back(s.keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"Ctrl+Shift+Z", "Ctrl+Y"}));
}

TEST_F(Dispatch, AboutNamesTheProductAndItsVersion) {
  Menu(mw::kAbout);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].kind, "message");
  EXPECT_EQ(dialogs.asked[0].title, "About...");
  EXPECT_NE(dialogs.asked[0].text.find("Glyphwright"), std::string::npos);
  EXPECT_NE(dialogs.asked[0].text.find("1.01"), std::string::npos);
}

TEST_F(Dispatch, ToolWindowsOpenOnce) {
  Press(mw::kSetsViewerButton);
  const ui::WindowId viewer = app.st.setsViewer;
  ASSERT_NE(viewer, 0);
  Press(mw::kSetsViewerButton);
  EXPECT_EQ(app.st.setsViewer, viewer);
  EXPECT_EQ(gui.windows.size(), 2u);
}

}  // namespace
}  // namespace gw
