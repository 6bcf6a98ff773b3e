#pragma once

#include <functional>
#include <string>
#include <vector>

#include "context/app_state.h"
#include "context/drawn_canvas.h"
#include "ui/dialogs.h"
#include "ui/gui.h"
#include "ui/process_start.h"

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

// The dialogs as the handlers reach them: the program's own, with `messagePrefix` put before the
// text of every message box while it is set, so that the messages of a load say which file
// they are about when several files are opened at once.
class AppDialogs : public ui::Dialogs {
 public:
  explicit AppDialogs(ui::Dialogs& d) : dialogs(d) {}
  ui::FileAnswer OpenFile(const ui::FileRequest& r) override { return dialogs.OpenFile(r); }
  ui::FileAnswer SaveFile(const ui::FileRequest& r) override { return dialogs.SaveFile(r); }
  void Message(const std::string& title, const std::string& text) override {
    dialogs.Message(title, messagePrefix + text);
  }
  bool Question(const std::string& title, const std::string& text) override {
    return dialogs.Question(title, text);
  }
  std::string messagePrefix;

 private:
  ui::Dialogs& dialogs;
};

// The start of other programs of an App made without any (a test's): every start is refused,
// so that nothing a test drives runs a real program.
inline ui::ProcessStarter& NoProgramStarts() {
  struct Refused final : ui::ProcessStarter {
    std::string StartDetached(const std::vector<std::string>&) override {
      return "this program was given no way to start others";
    }
  };
  static Refused refused;
  return refused;
}

// The running program as its handlers see it: the state, the toolkit, the dialogs and the start
// of other programs.
struct App {
  App(ui::Gui& g, ui::Dialogs& d, ui::ProcessStarter& p) : gui(g), dialogs(d), processes(p) {}
  App(ui::Gui& g, ui::Dialogs& d) : App(g, d, NoProgramStarts()) {}
  AppState st;
  ui::Gui& gui;
  AppDialogs dialogs;
  ui::ProcessStarter& processes;
  // Set by each tool window when it opens.
  ToolHandler setsViewerHandler;
  ToolHandler viewEditorHandler;
  ToolHandler viewExportHandler;
  ToolHandler dualViewerHandler;
  ToolHandler atariPreviewHandler;
  RedrawEntries redraw;
  // What the canvases that take part in drawing only what changed were last drawn from.
  DrawnCanvases drawn;
};

// Repaints every canvas of the main window and of the open tool windows.
inline void RedrawAll(App& app) {
  if (app.redraw.all) app.redraw.all(app);
}
// The next RedrawAll repaints every canvas whole, as the first one does.
inline void ForgetDrawnCanvases(App& app) {
  app.drawn.Forget();
}
// Repaints one canvas of the main window (any of those RedrawAll paints).
inline void DrawMainCanvas(App& app, int canvas) {
  if (app.redraw.mainCanvas) app.redraw.mainCanvas(app, canvas);
}

}  // namespace gw
