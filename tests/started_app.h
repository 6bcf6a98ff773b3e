#pragma once

#include <gtest/gtest.h>

#include "app/app.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {

// A started program without a display: the main window open, the first picture drawn, the
// dialogs answering from a script.
struct StartedApp : ::testing::Test {
  ui::FakeGui gui;
  ui::ScriptedDialogs dialogs;
  App app{gui, dialogs};
  AppState& st = app.st;
  void SetUp() override { Startup(app); }
};

}  // namespace gw
