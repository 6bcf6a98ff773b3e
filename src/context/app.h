#pragma once

#include <functional>
#include <string>
#include <vector>

#include "context/app_state.h"
#include "ui/dialogs.h"
#include "ui/gui.h"

namespace gw {

struct App;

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
};

// Opens the main window and draws the first picture, in the order of start-up.
void Startup(App& app);
// One pass of the event loop: hands the event to the handler of its window. Close means the
// program ends.
ui::Reply RouteEvent(App& app, const ui::Event& event);
// The handler of the main window.
ui::Reply MainDispatch(App& app, const ui::Event& event);
// Repaints every canvas of the main window and of the open tool windows.
void RedrawAll(App& app);
// Repaints one canvas of the main window (any of those RedrawAll paints).
void DrawMainCanvas(App& app, int canvas);
// Draws one set into the animation preview of the main window.
void DrawAnimationPreview(App& app, int set);
// Start-up, the opening of the files named on the command line, the event loop, and the end:
// returns the exit status, 0.
int RunProgram(ui::Gui& gui, ui::Dialogs& dialogs, const std::vector<std::string>& files = {});

}  // namespace gw
