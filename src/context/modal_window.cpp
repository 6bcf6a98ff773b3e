/*
 * Runs tool windows modally over the main window and hands control back to it afterwards; the
 * caller supplies the content through fill and handle.
 */
#include "context/modal_window.h"

namespace gw {

namespace {

bool MainOpen(const App& app) {
  return app.st.mainWindow != 0 && app.gui.IsOpen(app.st.mainWindow);
}

}  // namespace

ui::Point MainWindowPosition(const App& app) {
  return MainOpen(app) ? app.gui.WindowPosition(app.st.mainWindow) : ui::Point{};
}

void RunModalWindow(App& app, const ui::WindowDesc& desc, MainWhileModal main,
                    const std::function<void(ui::WindowId)>& fill,
                    const std::function<ui::Reply(ui::WindowId, const ui::Event&)>& handle) {
  ui::Gui& gui = app.gui;
  const ui::WindowId mainWindow = app.st.mainWindow;
  const ui::WindowId win = gui.OpenWindow(desc);
  const bool disabled = main == MainWhileModal::Disabled && MainOpen(app);
  if (disabled) gui.SetWindowEnabled(mainWindow, false);
  if (fill) fill(win);
  gui.RunModal(win, [&](const ui::Event& e) { return handle(win, e); });
  if (gui.IsOpen(win)) gui.CloseWindow(win);
  // Asked again because the main window may have been closed while the loop ran; there is then
  // nothing to enable or activate.
  if (!MainOpen(app)) return;
  if (disabled) gui.SetWindowEnabled(mainWindow, true);
  gui.ActivateWindow(mainWindow);
}

}  // namespace gw
