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

#include "context/main_window.h"
#include "started_app.h"
#include "view/view_editor.h"
#include "view/view_export.h"

namespace gw::testing {

using Bytes = std::vector<std::uint8_t>;

struct ViewApp : FileTestApp {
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
};

}  // namespace gw::testing
