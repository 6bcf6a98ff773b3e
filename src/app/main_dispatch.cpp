#include "app/app.h"
#include "app/main_window.h"

namespace gw {

namespace {

ui::Reply AskExit(App& app) {
  return app.dialogs.Question("Exit...", "Exit? Unsaved changes will be lost!") ? ui::Reply::Close
                                                                               : ui::Reply::Continue;
}

}  // namespace

ui::Reply MainDispatch(App& app, const ui::Event& e) {
  AppState& st = app.st;
  if (st.paintGuard > 0) --st.paintGuard;
  switch (e.kind) {
    case ui::EventKind::Close:
      return AskExit(app);
    case ui::EventKind::Menu:
      if (e.id == mw::kExit) return AskExit(app);
      break;
    default:
      break;
  }
  return ui::Reply::Continue;
}

}  // namespace gw
