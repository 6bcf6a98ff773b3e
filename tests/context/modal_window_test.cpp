#include "context/modal_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "colour/palette_picker.h"
#include "export/image_export.h"
#include "export/source_export.h"
#include "font/font_files.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {
namespace {

// Keeps whether the main window was enabled each time a modal loop started.
struct ModalGui : ui::FakeGui {
  ui::WindowId main = 0;
  std::vector<std::string> mainWhileOpen;
  void RunModal(ui::WindowId w, const ui::Handler& handler) override {
    mainWhileOpen.push_back(Win(w).title + (Win(main).enabled ? ": enabled" : ": disabled"));
    FakeGui::RunModal(w, handler);
  }
};

struct ModalWindows : ::testing::Test {
  ModalGui gui;
  ui::ScriptedDialogs dialogs;
  App app{gui, dialogs};
  void SetUp() override {
    Startup(app);
    gui.main = app.st.mainWindow;
  }
  void ExpectMainBack() const {
    EXPECT_TRUE(gui.Win(app.st.mainWindow).enabled);
    EXPECT_EQ(gui.active, app.st.mainWindow);
    EXPECT_EQ(gui.windows.size(), 1u);  // the modal window is closed
  }
};

// The export windows and the font range window grey the main window out while they run; the
// palette picker leaves it as it is (its loop drops the main window's events all the same).
// Each gives the main window back enabled and active.
TEST_F(ModalWindows, WhatTheMainWindowIsWhileEachRuns) {
  OpenSourceExport(app);
  ExpectMainBack();
  OpenImageExport(app);
  ExpectMainBack();
  SaveFontRange(app);
  ExpectMainBack();
  OpenPalettePicker(app, kPf0);
  ExpectMainBack();
  EXPECT_EQ(gui.mainWhileOpen, (std::vector<std::string>{
                                   "Export font as...: disabled",
                                   "Export font to image PNG, BMP...: disabled",
                                   "Save font range ...: disabled",
                                   "ATARI palette... : enabled",
                               }));
}

// The helper fills the window before its loop, hands the loop's events to the handler with the
// window's id, and closes the window also when the handler only answers Close.
TEST_F(ModalWindows, FillRunCloseInThatOrder) {
  ui::WindowDesc desc;
  desc.title = "probe";
  desc.modal = true;
  const ui::WindowId expected = app.st.mainWindow + 1;
  gui.Post({expected, ui::EventKind::Widget, 7});
  gui.Post({expected, ui::EventKind::Widget, 8});
  std::vector<std::string> trail;
  RunModalWindow(
      app, desc, MainWhileModal::Disabled,
      [&](ui::WindowId w) {
        trail.push_back("fill " + std::to_string(w == expected));
        trail.push_back(std::string("main ") + (gui.Win(app.st.mainWindow).enabled ? "on" : "off"));
      },
      [&](ui::WindowId w, const ui::Event& e) {
        trail.push_back("event " + std::to_string(e.id) + " " + std::to_string(w == expected));
        return ui::Reply::Close;
      });
  EXPECT_EQ(trail, (std::vector<std::string>{"fill 1", "main off", "event 7 1"}));
  EXPECT_EQ(gui.queue.size(), 1u);  // the loop ended at the first Close
  ExpectMainBack();
}

// Without a main window (a handler run on its own) the window is placed from (0, 0) and closes
// as ever.
TEST(ModalWindowAlone, NoMainWindow) {
  ui::FakeGui gui;
  ui::ScriptedDialogs dialogs;
  App app{gui, dialogs};
  EXPECT_EQ(MainWindowPosition(app).x, 0);
  ui::WindowDesc desc;
  desc.modal = true;
  RunModalWindow(app, desc, MainWhileModal::Disabled, nullptr,
                 [](ui::WindowId, const ui::Event&) { return ui::Reply::Close; });
  EXPECT_TRUE(gui.windows.empty());
}

}  // namespace
}  // namespace gw
