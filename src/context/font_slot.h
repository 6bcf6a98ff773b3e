#pragma once

#include <string>

#include "context/app.h"
#include "stores/font_file_names.h"

namespace gw {

// Shows the current slot's font name in the main window's status bar ("Font: NAME"), while the
// main window is open.
void ShowFontName(App& app);

// The name of a font made from the picture at `path`: the picture's name with the ending .fnt
// ("title.png" gives "title.fnt"), in the picture's folder, for the slot's file dialogs.
FontFileName FontNameOfPicture(const std::string& path);

// Makes `slot` the current font slot: the registers take its display colours, the slot left
// keeps its own, and the main window shows the slot's number and font name. The caller redraws.
void SelectSlot(App& app, int slot);

}  // namespace gw
