#pragma once

#include <string>
#include <vector>

#include "context/app.h"
#include "context/routes.h"
#include "ui/gui.h"

namespace gw {

constexpr const char* kPalettePickerTitle = "ATARI palette... ";

// Widgets of the palette picker window.
namespace picker {
enum Widget { kPalette = 1, kPreview, kChosen, kOk, kHover };
}

// The modal palette picker for register 1-6: shows the palette, names the cell under the
// mouse, takes the cell under a held left button as the choice and stores it in the register
// on "OK". Returns when the window closes; a close box leaves the register as it was. Any
// other register number opens nothing.
void OpenPalettePicker(App& app, int registerIndex);
// The window, placed from the main window's position `at`.
ui::WindowDesc PalettePickerDesc(ui::Point at);
// The IDs of the window's table of routes.
std::vector<RouteId> PalettePickerRouteIds();

// "134, $86": the value in decimal, then in hexadecimal without leading zeros.
std::string ChosenValueText(int value);
// "14, $0E": the value in decimal, then its hue and luminance digits.
std::string CellValueText(int value);

}  // namespace gw
