/*
 * Checks what the program holds and shows right after start, then how its events find their
 * handlers. The fixture tests share the app, gui and dialogs of StartedApp, where a fake GUI
 * records what is drawn and opened and scripted answers stand in for the user. They pass single
 * events to RouteEvent, whose reply says whether the program goes on or ends, and then look at the
 * state and windows it left. The last test queues events instead and lets RunProgram fetch them
 * itself.
 */
#include <gtest/gtest.h>

#include "app/program.h"
#include "context/main_window.h"
#include "started_app.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {
namespace {

struct Started : StartedApp {
  ui::WindowId Main() const { return app.st.mainWindow; }
};

TEST_F(Started, StoresAndSettingsHoldTheirStartValues) {
  const AppState& st = app.st;
  EXPECT_EQ(st.currentSlot, 1);
  EXPECT_EQ(st.currentSet, 1);
  EXPECT_EQ(st.editedGlyph, 1);
  EXPECT_EQ(st.selectedGlyph, 1);
  EXPECT_EQ(st.displayMode, DisplayMode::Font);
  EXPECT_EQ(st.drawMode, DrawMode::Normal);
  EXPECT_EQ(st.setEditorGrid, kOn);
  EXPECT_EQ(st.setPreviewGrid, kOn);
  EXPECT_EQ(st.drawOnSet, kOn);
  EXPECT_EQ(st.buttons.left, kLum);
  EXPECT_EQ(st.buttons.right, kBak);
  EXPECT_EQ(st.buttons.keptLeft, kPf0);
  EXPECT_EQ(st.buttons.keptRight, kBak);
  EXPECT_EQ(st.heldRowKey, 0);
  EXPECT_EQ(st.paintGuard, 0);
  EXPECT_EQ(st.clickSkip, 0);
  EXPECT_EQ(st.undoCount, 0);
  EXPECT_EQ(st.animation.running, 0);
  EXPECT_EQ(st.animation.ticksLeft, 0);
  EXPECT_FALSE(st.ViewEditorOpen() || st.SetsViewerOpen() || st.DualViewerOpen());
  EXPECT_EQ(st.projectPath, "");
  EXPECT_EQ(st.viewGrid, kOff);
  EXPECT_EQ(st.viewSetDraw, kOff);
  EXPECT_EQ(st.viewOnTop, kOff);
  EXPECT_EQ(st.exportRegion.startX, 0);
  EXPECT_EQ(st.exportRegion.width, 4);
  EXPECT_EQ(st.exportRegion.height, 4);
  EXPECT_EQ(st.dualFirstSlot, 1);
  EXPECT_EQ(st.setCopyBuffer, SetCells{});

  // Both tables count from 0 while the registers count from 1, so register 1 pairs value 14 with
  // Rgb(238, 238, 238). Keep their order in step.
  const int values[] = {14, 0, 24, 184, 134, 68};
  const Colour display[] = {Rgb(238, 238, 238), Rgb(0, 0, 0),      Rgb(194, 119, 31),
                            Rgb(71, 183, 27),   Rgb(44, 119, 207), Rgb(149, 20, 123)};
  for (int i = 1; i <= kRegisters; ++i) {
    EXPECT_EQ(st.colours[i].value, values[i - 1]);
    EXPECT_EQ(st.colours[i].display, display[i - 1]);
    // Each slot keeps display colours of its own, and all of them start equal to the shared
    // registers.
    for (int s = 1; s <= kSlots; ++s) EXPECT_EQ(st.slotColours[s][i], display[i - 1]);
  }

  // An unused cell is -1, since 0 is a value of its own. ASSERT ends the test at the first wrong
  // cell instead of reporting hundreds.
  for (int n = 1; n <= kSets; ++n)
    for (int cell : st.sets.Set(n)) ASSERT_EQ(cell, -1);
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x) ASSERT_EQ(st.view.At(x, y), -1);

  RawFont packed{};
  // The store is packed back into raw font form so that a whole slot can be compared at once.
  PackFont(st.fonts, 1, 1, packed);
  EXPECT_EQ(packed, kDefaultAtariFont);
  for (int s = 2; s <= kSlots; ++s) {
    // packed still holds the default font when the loop begins, so a call that wrote nothing would
    // show up at slot 2.
    PackFont(st.fonts, s, 1, packed);
    EXPECT_EQ(packed, RawFont{}) << "slot " << s;
    EXPECT_EQ(st.fontNames[s].shortName, "Empty.fnt");
    EXPECT_EQ(st.fontNames[s].path, "");
  }
  EXPECT_EQ(st.fontNames[1].shortName, "Default.fnt");
  EXPECT_EQ(st.regions.region[563].x, 210);
}

TEST_F(Started, MainWindowShowsItsStartState) {
  EXPECT_EQ(gui.Win(Main()).title, "Glyphwright (ver$ 1.20 - 2018)");
  EXPECT_EQ(gui.StatusText(Main(), mw::kGlyphField), "");
  EXPECT_EQ(gui.StatusText(Main(), mw::kFontField), "Font: Default.fnt");
  EXPECT_EQ(gui.StatusText(Main(), mw::kProjectField), "Project: ");
  for (int list : {mw::kAnimStart, mw::kAnimStop}) {
    const auto& items = gui.W(Main(), list).items;
    ASSERT_EQ(items.size(), 100u);
    EXPECT_EQ(items.front(), "1");
    EXPECT_EQ(items.back(), "100");
  }
  // The selection counts from 0 and the entries from 1, so 0 and 1 select "1" and "2".
  EXPECT_EQ(gui.Selected(Main(), mw::kAnimStart), 0);
  EXPECT_EQ(gui.Selected(Main(), mw::kAnimStop), 1);
  // at() throws when the timer was never set, so a missing timer fails the test just as a wrong
  // interval does.
  EXPECT_EQ(gui.Win(Main()).timers.at(kAnimTimer), 250);
  EXPECT_TRUE(gui.Checked(Main(), mw::kGridCheck));
  EXPECT_TRUE(gui.Checked(Main(), mw::kDrawOnSetCheck));
  EXPECT_TRUE(gui.Checked(Main(), mw::kNormal));
  EXPECT_FALSE(gui.Checked(Main(), mw::kMask));
  EXPECT_EQ(gui.Text(Main(), mw::kFontLabel), "1");
  EXPECT_EQ(gui.Text(Main(), mw::kSetLabel), "1");
  EXPECT_EQ(gui.Text(Main(), mw::kEditedLabel), "");
  EXPECT_EQ(gui.Text(Main(), mw::kClickedLabel), "");
  // These ask only that something was drawn, not what it looks like.
  EXPECT_GT(gui.W(Main(), mw::kGlyphEditor).drawn, 0);
  EXPECT_GT(gui.W(Main(), mw::kAnimPreview).drawn, 0);
}

TEST(MainWindowDesc, MenusAndShortcuts) {
  const ui::WindowDesc d = MainWindowDesc();
  ASSERT_EQ(d.menus.size(), 5u);
  EXPECT_EQ(d.menus[1].title, "Font");
  EXPECT_EQ(d.menus[4].title, "Palette");  // after the designed menus
  // The Font menu's separator after "Previous" is followed by "Import image...", then by a
  // separator and the items of disk images and the font finder.
  const auto& font = d.menus[1].items;
  // size() is unsigned: with fewer than six items, size() - 6 would wrap round and index far
  // outside the vector, so the test has to stop here.
  ASSERT_GE(font.size(), 6u);
  EXPECT_EQ(font[font.size() - 6].id, -1);
  EXPECT_EQ(font[font.size() - 5].id, 36);
  EXPECT_EQ(font[font.size() - 5].caption, "Import image...");
  EXPECT_EQ(font[font.size() - 4].id, -1);
  EXPECT_EQ(font[font.size() - 3].caption, "Open from Disk Image...");
  EXPECT_EQ(font[font.size() - 2].caption, "Save Font to Disk Image...");
  EXPECT_EQ(font.back().caption, "Find Fonts in File...");
  // The ids are gathered in menu order, with separators left out by their negative id. The
  // expected list therefore follows the places of the items, not their numbers: id 36 comes right
  // after 10.
  std::vector<int> ids, expected;
  for (const ui::Menu& m : d.menus)
    for (const ui::MenuItem& item : m.items)
      if (item.id >= 0) ids.push_back(item.id);
  for (int id = 0; id <= 10; ++id) expected.push_back(id);
  expected.push_back(mw::kImportImageItem);
  for (int id : {mw::kOpenFromDiskItem, mw::kSaveFontToDiskItem, mw::kFindFontsItem})
    expected.push_back(id);
  for (int id = 11; id <= 21; ++id) expected.push_back(id);
  expected.push_back(mw::kPasteOrItem);  // after Paste
  expected.push_back(mw::kCopyRangeItem);
  expected.push_back(mw::kUndoItem);  // the end of the Char menu
  expected.push_back(mw::kRedoItem);
  for (int id = 22; id <= 33; ++id) expected.push_back(id);
  for (int id = 37; id <= 40; ++id) expected.push_back(id);  // Built-in, PAL, NTSC, Load...
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(d.widgets.size(), 80u);
  // A widget's id is its position plus one, from 1 to 80, so inserting one in the middle shifts
  // the ids of all that follow.
  for (size_t i = 0; i < d.widgets.size(); ++i) EXPECT_EQ(d.widgets[i].id, int(i) + 1);
}

TEST_F(Started, CloseAsksAndOnlyYesEnds) {
  const ui::Event close{Main(), ui::EventKind::Close};
  dialogs.answers = {false};
  EXPECT_EQ(RouteEvent(app, close), ui::Reply::Continue);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].title, "Exit...");
  EXPECT_EQ(dialogs.asked[0].text, "Exit? Unsaved changes will be lost!");
  // Yes is given through the Exit menu item rather than a second Close event, so both ways out are
  // covered.
  dialogs.answers = {true};
  EXPECT_EQ(RouteEvent(app, ui::Event{Main(), ui::EventKind::Menu, mw::kExit}), ui::Reply::Close);
}

TEST_F(Started, EventsGoToTheHandlerOfTheirWindow) {
  std::vector<std::string> seen;
  const ui::WindowId viewer = gui.OpenWindow(ui::WindowDesc{});
  const ui::WindowId dual = gui.OpenWindow(ui::WindowDesc{});
  // The router knows a tool window by the id kept in the state, so the test enters the ids by hand
  // after opening bare windows.
  app.st.setsViewer = viewer;
  app.st.dualViewer = dual;
  app.setsViewerHandler = [&](App& a, const ui::Event& e) {
    seen.push_back("viewer");
    if (e.kind != ui::EventKind::Close) return ui::Reply::Continue;
    // The handler clears the stored id itself before it replies Close. Later events for that
    // window then match nothing and are dropped.
    a.st.setsViewer = 0;
    return ui::Reply::Close;
  };
  app.dualViewerHandler = [&](App&, const ui::Event&) {
    seen.push_back("dual");
    return ui::Reply::Continue;
  };
  EXPECT_EQ(RouteEvent(app, {viewer, ui::EventKind::Widget, 3}), ui::Reply::Continue);
  EXPECT_EQ(RouteEvent(app, {dual, ui::EventKind::Close}), ui::Reply::Continue);
  EXPECT_TRUE(gui.IsOpen(dual));  // a tool handler decides on its own when it closes
  // A tool handler's Close shuts its own window only; the caller still gets Continue, as Close
  // from RouteEvent would end the program.
  EXPECT_EQ(RouteEvent(app, {viewer, ui::EventKind::Close}), ui::Reply::Continue);
  EXPECT_FALSE(gui.IsOpen(viewer));
  EXPECT_EQ(app.st.setsViewer, 0);
  EXPECT_EQ(RouteEvent(app, {viewer, ui::EventKind::Widget, 3}), ui::Reply::Continue);  // dropped
  EXPECT_EQ(RouteEvent(app, {999, ui::EventKind::Close}), ui::Reply::Continue);
  // Five events were sent but three arrived: the one after the viewer closed and the one for the
  // unknown window 999 reached no handler.
  EXPECT_EQ(seen, (std::vector<std::string>{"viewer", "dual", "viewer"}));
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(Started, PaintGuardCountsDownOnEveryEventTimerTicksIncluded) {
  app.st.paintGuard = 2;
  RouteEvent(app, {Main(), ui::EventKind::Timer, kAnimTimer});
  EXPECT_EQ(app.st.paintGuard, 1);
  // Three events meet a guard of 2: the timer takes it to 1, the key to 0, and the last must leave
  // it at 0 rather than -1.
  RouteEvent(app, {Main(), ui::EventKind::KeyUp, 0, 0, 0, 0, 'Q'});
  RouteEvent(app, {Main(), ui::EventKind::Other});
  EXPECT_EQ(app.st.paintGuard, 0);
}

TEST(RunProgram, EndsWithStatusZeroAfterYes) {
  ui::FakeGui gui;
  ui::ScriptedDialogs dialogs;
  dialogs.answers = {true};
  // The events are queued before any window is open, so the test relies on the main window getting
  // id 1 from a fresh FakeGui.
  gui.Post({1, ui::EventKind::Close});
  gui.Post({1, ui::EventKind::Timer, kAnimTimer});  // never reached
  EXPECT_EQ(RunProgram(gui, dialogs, NoProgramStarts()), 0);
  // The timer event is still in the queue, which shows that the loop stopped at the Close and did
  // not drain the rest.
  EXPECT_EQ(gui.queue.size(), 1u);
  EXPECT_FALSE(gui.IsOpen(1));
}

}  // namespace
}  // namespace gw
