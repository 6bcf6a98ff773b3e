#pragma once

#include <functional>

#include "context/app.h"
#include "ui/gui.h"

namespace gw {

// What a modal tool window does with the main window while it runs.
enum class MainWhileModal {
  Disabled,  // greyed out until the modal window closes
  AsItIs,    // left enabled; the modal loop drops its events all the same
};

// The position modal windows are placed from: the main window's, or (0, 0) while it is not
// open.
ui::Point MainWindowPosition(const App& app);

// Everything a modal tool window does around its content: opens the window described, disables
// the main window if `main` says so, lets `fill` fill the window, runs its loop with `handle`
// until that answers Close or the window is closed, closes it, and gives the main window back:
// enabled again where it was disabled here, and made the active window.
void RunModalWindow(App& app, const ui::WindowDesc& desc, MainWhileModal main,
                    const std::function<void(ui::WindowId)>& fill,
                    const std::function<ui::Reply(ui::WindowId, const ui::Event&)>& handle);

}  // namespace gw
