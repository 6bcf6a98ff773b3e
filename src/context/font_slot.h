#pragma once

#include "context/app.h"

namespace gw {

// Shows the current slot's font name in the main window's status bar ("Font: NAME"), while the
// main window is open.
void ShowFontName(App& app);

// Makes `slot` the current font slot: the registers take its display colours, the slot left
// keeps its own, and the main window shows the slot's number and font name. The caller redraws.
void SelectSlot(App& app, int slot);

}  // namespace gw
