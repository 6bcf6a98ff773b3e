#pragma once

#include <optional>
#include <string>
#include <vector>

#include "context/app.h"
#include "context/routes.h"
#include "stores/palette.h"

namespace gw {

// Fills in the repaint entries of `app` with the repaints below: every canvas of the main window
// and of the open tool windows, or one canvas of the main window.
void ConnectRedraw(App& app);
// Opens the main window and draws the first picture, in the order of start-up.
void Startup(App& app);
// One pass of the event loop: hands the event to the handler of its window. Close means the
// program ends.
ui::Reply RouteEvent(App& app, const ui::Event& event);
// The handler of the main window: the close box, timers, keys and drops, and every menu item,
// shortcut, widget and canvas through the main window's table of routes.
ui::Reply MainDispatch(App& app, const ui::Event& event);
// The IDs that table routes.
std::vector<RouteId> MainRouteIds();
// Start-up, the removal of the temporary folders of runs that were stopped, the offer of work
// left by a program that was stopped, the opening of the files named on the command line, the
// event loop with a recovery copy kept in `recoveryFolder` (none when it is empty), and the
// end, which removes the copy: returns the exit status, 0. Other programs (an emulator) are
// started through `processes`. A palette chosen on the command line is shown once the
// files are open, whatever palette a project brought.
int RunProgram(ui::Gui& gui, ui::Dialogs& dialogs, ui::ProcessStarter& processes,
               const std::vector<std::string>& files = {}, const std::string& recoveryFolder = {},
               const std::optional<PaletteChoice>& palette = std::nullopt);

}  // namespace gw
