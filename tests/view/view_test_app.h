#pragma once

// A started program for the view tests: opening the editor through the main window, events
// into its windows, and a scratch folder for files.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/main_window.h"
#include "started_app.h"
#include "view/view_editor.h"
#include "view/view_export.h"

namespace gw::testing {

using Bytes = std::vector<std::uint8_t>;

struct ViewApp : StartedApp {
  std::filesystem::path dir;

  void SetUp() override {
    StartedApp::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("gw_view_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // "View Editor >>>" on the main window.
  void PressViewEditorButton() {
    RouteEvent(app, {st.mainWindow, ui::EventKind::Widget, mw::kViewEditorButton});
  }
  ui::WindowId Editor() const { return st.viewEditor; }
  ui::WindowId Export() const { return st.viewExport; }
  void EditorMenu(int item) { RouteEvent(app, {Editor(), ui::EventKind::Menu, item}); }
  void EditorWidget(int widget) { RouteEvent(app, gui.Click(Editor(), widget)); }
  void ExportWidget(int widget) { RouteEvent(app, gui.Click(Export(), widget)); }
  // A canvas event over the view at pixel (x, y) with the buttons held.
  void Mouse(int x, int y, int buttons, ui::EventKind kind = ui::EventKind::MouseMove) {
    RouteEvent(app, {Editor(), kind, ve::kCanvas, x, y, buttons});
  }
  // The same over the middle of cell (x, y).
  void MouseOnCell(int x, int y, int buttons) { Mouse(16 * x + 8, 16 * y + 8, buttons); }
  const ui::PixelCanvas& ViewCanvas() const { return gui.W(Editor(), ve::kCanvas).canvas; }
  int ViewDrawn() const { return gui.W(Editor(), ve::kCanvas).drawn; }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  void Answer(const std::string& path, int pattern = 0) {
    dialogs.files.push_back({path, pattern});
  }
  static Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> m;
    for (const auto& a : dialogs.asked)
      if (a.kind == "message") m.push_back(a.title + ": " + a.text);
    return m;
  }
};

}  // namespace gw::testing
