#pragma once

#include <functional>

#include "context/app_state.h"
#include "ui/dialogs.h"
#include "ui/gui.h"

namespace gw {

struct App;

// How a handler asks for a repaint. The repaints draw every subsystem's canvases, so they live
// in app/, above every handler; app/ fills these entries in when the program starts. An App
// that was never started (a bare App in a test) draws nothing when asked.
struct RedrawEntries {
  void (*all)(App&) = nullptr;
  void (*mainCanvas)(App&, int canvas) = nullptr;
};

// The handler of a modeless tool window: Close asks the event loop to close the window.
using ToolHandler = std::function<ui::Reply(App&, const ui::Event&)>;

// The running program as its handlers see it: the state, the toolkit and the dialogs.
struct App {
  App(ui::Gui& g, ui::Dialogs& d) : gui(g), dialogs(d) {}
  AppState st;
  ui::Gui& gui;
  ui::Dialogs& dialogs;
  // Set by each tool window when it opens.
  ToolHandler setsViewerHandler;
  ToolHandler viewEditorHandler;
  ToolHandler viewExportHandler;
  ToolHandler dualViewerHandler;
  RedrawEntries redraw;
};

// Repaints every canvas of the main window and of the open tool windows.
inline void RedrawAll(App& app) {
  if (app.redraw.all) app.redraw.all(app);
}
// Repaints one canvas of the main window (any of those RedrawAll paints).
inline void DrawMainCanvas(App& app, int canvas) {
  if (app.redraw.mainCanvas) app.redraw.mainCanvas(app, canvas);
}

}  // namespace gw
