/*
 * Drives the range copy window from the main menu and checks the copied glyphs and the undo
 * levels. The window is modal and the menu call returns only after it closes, so a test sets
 * `choose` and `presses` first. The overridden RunModal then fills in the controls and queues the
 * presses before the normal event loop runs.
 */
#include "font/range_copy_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/program.h"
#include "context/main_window.h"
#include "glyph_test_util.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {
namespace {

using K = ui::EventKind;
using testing::FromRows;
using testing::ToRows;

// A toolkit whose modal window gets the user's choices, then the presses queued for it.
struct ChoosingGui : ui::FakeGui {
  std::function<void(ui::WindowId)> choose;
  std::vector<ui::EventKind> presses;
  ui::WindowDesc shown;
  void RunModal(ui::WindowId w, const ui::Handler& handler) override {
    // The description is copied while the window exists, so that tests can read it after closing.
    shown = Win(w).desc;
    if (choose) choose(w);
    // Only a Widget event names a control, the Copy button; a Close event carries 0.
    for (K kind : presses) Post({w, kind, kind == K::Widget ? rc::kCopy : 0});
    FakeGui::RunModal(w, handler);
  }
};

struct RangeCopy : ::testing::Test {
  ChoosingGui gui;
  ui::ScriptedDialogs dialogs;
  App app{gui, dialogs};
  AppState& st = app.st;
  void SetUp() override {
    Startup(app);
    // Glyph g of slot 1 has only bit g set in its top row, so a copied byte tells which glyph it
    // came from. Slot 5 has only bottom rows set, which shows whether a copy replaced or merged.
    for (int g = 0; g < 8; ++g) st.fonts.Glyph(1, g) = FromRows({1 << g, 0, 0, 0, 0, 0, 0, 0});
    for (int g = 0; g < kGlyphs; ++g) st.fonts.Glyph(5, g) = FromRows({0, 0, 0, 0, 0, 0, 0, 0x80});
  }
  void Choose(int from, int to, int slot, int at, bool orred) {
    // The arguments are captured by value because the function runs later, inside RunModal.
    gui.choose = [=, this](ui::WindowId w) {
      gui.SetSelected(w, rc::kFrom, from);
      gui.SetSelected(w, rc::kTo, to);
      // Slots count from 1, the entries of the list from 0.
      gui.SetSelected(w, rc::kSlot, slot - 1);
      gui.SetSelected(w, rc::kAt, at);
      if (orred) gui.SetChecked(w, rc::kOr, true);
    };
  }
  void Menu(int id) { RouteEvent(app, {st.mainWindow, K::Menu, id}); }
  int Top(int slot, int g) const { return ToRows(st.fonts.Glyph(slot, g))[0]; }
  int Bottom(int slot, int g) const { return ToRows(st.fonts.Glyph(slot, g))[7]; }
};

TEST_F(RangeCopy, CopiesByOrAsOneLevelOfTheGlyphUndo) {
  Choose(1, 3, 5, 10, true);
  gui.presses = {K::Widget};
  const int levels = st.undoCount;
  Menu(mw::kCopyRangeItem);
  EXPECT_EQ(gui.shown.title, "Copy range to slot ...");
  // The range includes both ends: glyphs 1 to 3 land at 10 to 12, and glyph 13 stays empty.
  EXPECT_EQ((std::vector<int>{Top(5, 10), Top(5, 11), Top(5, 12), Top(5, 13)}),
            (std::vector<int>{0x02, 0x04, 0x08, 0}));
  EXPECT_EQ(Bottom(5, 11), 0x80) << "OR keeps what was there";
  EXPECT_FALSE(gui.IsOpen(gui.Find(kRangeCopyTitle)));
  // Three glyphs make one undo level, so a single undo takes all of them back.
  EXPECT_EQ(st.undoCount, levels + 1);
  Menu(mw::kUndoItem);
  EXPECT_EQ(Top(5, 11), 0);
  EXPECT_EQ(Bottom(5, 11), 0x80);
  Menu(mw::kRedoItem);
  EXPECT_EQ(Top(5, 11), 0x04);
}

TEST_F(RangeCopy, ReversedRangeIsRefusedAndTheCloseBoxCopiesNothing) {
  Choose(4, 2, 5, 0, false);
  // The refused copy leaves the window open, so a Close event is needed to end the modal loop.
  gui.presses = {K::Widget, K::Close};
  Menu(mw::kCopyRangeItem);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].text, "The range FROM must be less than the range TO !");
  EXPECT_EQ(Top(5, 0), 0);
  EXPECT_EQ(st.undoCount, 0);
  // Replace, the defaults otherwise: everything of slot 1 into the next slot.
  gui.choose = nullptr;
  gui.presses = {K::Widget};
  Menu(mw::kCopyRangeItem);
  for (int g = 0; g < kGlyphs; ++g) ASSERT_EQ(st.fonts.Glyph(2, g), st.fonts.Glyph(1, g)) << g;
}

TEST_F(RangeCopy, PasteOrFromTheMenuAndItsShortcut) {
  st.editedGlyph = 3;
  st.glyphClipboard = FromRows({0x80, 0, 0, 0, 0, 0, 0, 0});
  bool shortcut = false;
  for (const ui::Shortcut& s : gui.Win(st.mainWindow).desc.shortcuts)
    if (s.keys == "Ctrl+Shift+V" && s.menuId == mw::kPasteOrItem) shortcut = true;
  EXPECT_TRUE(shortcut);
  Menu(mw::kPasteOrItem);
  // Glyph 3 had 0x08 in its top row, and the clipboard's 0x80 is added to it.
  EXPECT_EQ(Top(1, 3), 0x88);
  Menu(mw::kUndoItem);
  EXPECT_EQ(Top(1, 3), 0x08);
}

}  // namespace
}  // namespace gw
