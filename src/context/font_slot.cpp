#include "context/font_slot.h"

#include <string>

#include "context/main_window.h"

namespace gw {

void ShowFontName(App& app) {
  const AppState& st = app.st;
  if (!app.gui.IsOpen(st.mainWindow)) return;
  app.gui.SetStatusText(st.mainWindow, mw::kFontField,
                        "Font: " + st.fontNames[st.currentSlot].shortName);
}

void SelectSlot(App& app, int slot) {
  AppState& st = app.st;
  ExchangeSlotColours(st, st.currentSlot, slot);
  st.currentSlot = slot;
  app.gui.SetText(st.mainWindow, mw::kFontLabel, std::to_string(slot));
  ShowFontName(app);
}

}  // namespace gw
