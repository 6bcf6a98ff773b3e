/*
 * Shows the current font slot's number and font name in the main window, and makes a font's file
 * name from a picture's path.
 */
#include "context/font_slot.h"

#include <string>

#include "context/main_window.h"
#include "files/file_name.h"

namespace gw {

void ShowFontName(App& app) {
  const AppState& st = app.st;
  if (!app.gui.IsOpen(st.mainWindow)) return;
  app.gui.SetStatusText(st.mainWindow, mw::kFontField,
                        "Font: " + st.fontNames[st.currentSlot].shortName);
}

FontFileName FontNameOfPicture(const std::string& path) {
  const std::string font = WithEndingReplaced(path, ".fnt");
  return {FileNamePart(font, kFolderSeparator), font};
}

void SelectSlot(App& app, int slot) {
  AppState& st = app.st;
  // Comes before currentSlot changes, because the exchange is given both the slot left and the
  // slot entered.
  ExchangeSlotColours(st, st.currentSlot, slot);
  st.currentSlot = slot;
  app.gui.SetText(st.mainWindow, mw::kFontLabel, std::to_string(slot));
  ShowFontName(app);
}

}  // namespace gw
