#include <chrono>
#include <string>

#include "app/open_files.h"
#include "app/program.h"
#include "app/recovery.h"
#include "colour/palette_menu.h"
#include "context/font_slot.h"
#include "context/main_window.h"
#include "sets/animation.h"
#include "view/atari_run.h"

namespace gw {

void Startup(App& app) {
  AppState& st = app.st;
  ConnectRedraw(app);
  // The stores, settings, start colours, slot colours and font names are made by AppState's
  // constructor, as are the cleared sets and view, the hit regions and slot 1's default font:
  // none of them can be seen before the window opens.
  st.mainWindow = app.gui.OpenWindow(MainWindowDesc());
  ShowFontName(app);
  for (int n = 1; n <= kSets; ++n)
    app.gui.AddItem(st.mainWindow, mw::kAnimStart, std::to_string(n));
  for (int n = 1; n <= kSets; ++n) app.gui.AddItem(st.mainWindow, mw::kAnimStop, std::to_string(n));
  app.gui.SetSelected(st.mainWindow, mw::kAnimStart, 0);
  app.gui.SetSelected(st.mainWindow, mw::kAnimStop, 1);
  app.gui.StartTimer(st.mainWindow, kAnimTimer, kAnimTimerMs);
  st.editedGlyph = 1;
  RedrawAll(app);
  DrawAnimationPreviewCanvas(app, 1);
}

ui::Reply RouteEvent(App& app, const ui::Event& e) {
  AppState& st = app.st;
  if (e.window == st.mainWindow) return MainDispatch(app, e);
  ToolHandler* tools[] = {&app.setsViewerHandler, &app.viewEditorHandler, &app.viewExportHandler,
                          &app.dualViewerHandler, &app.atariPreviewHandler};
  ui::WindowId* windows[] = {&st.setsViewer, &st.viewEditor, &st.viewExport, &st.dualViewer,
                             &st.atariPreview};
  for (int i = 0; i < 5; ++i) {
    if (*windows[i] == 0 || e.window != *windows[i]) continue;
    if (*tools[i] && (*tools[i])(app, e) == ui::Reply::Close) {
      // The handler has set its own open flag back; the window it had is closed here.
      app.gui.CloseWindow(e.window);
      if (*windows[i] == e.window) *windows[i] = 0;
    }
    return ui::Reply::Continue;
  }
  return ui::Reply::Continue;
}

int RunProgram(ui::Gui& gui, ui::Dialogs& dialogs, ui::ProcessStarter& processes,
               const std::vector<std::string>& files, const std::string& recoveryFolder,
               const std::optional<PaletteChoice>& palette) {
  App app(gui, dialogs, processes);
  Startup(app);
  RemoveLeftRunFolders();
  RecoveryTiming onTicks;
  onTicks.checkMs = 0;
  RecoveryKeeper keeper(recoveryFolder, onTicks);
  const bool restored = OfferLeftCopies(app, keeper);
  if (!files.empty()) OpenFiles(app, files, 1);
  if (palette) ChoosePalette(app, *palette);
  // What the program starts with is in files already; a copy is for what changes from here.
  if (!restored) keeper.Settle(app.st);
  // The copy is looked after on the main window's timer tick, once the tick's own work is
  // done, so that a resting program wakes for nothing else. Modal loops and dialogs drop the
  // tick, so a look always sees the state between whole events.
  gui.Run([&app, &keeper](const ui::Event& e) {
    const ui::Reply reply = RouteEvent(app, e);
    if (e.kind == ui::EventKind::Timer && e.id == kAnimTimer && e.window == app.st.mainWindow) {
      const auto now = std::chrono::steady_clock::now().time_since_epoch();
      keeper.Idle(app.st, std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
    return reply;
  });
  keeper.Remove();
  if (gui.IsOpen(app.st.mainWindow)) gui.CloseWindow(app.st.mainWindow);
  return 0;
}

}  // namespace gw
