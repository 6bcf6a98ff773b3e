/*
 * Runs a modal window in which a cell of the current palette is picked for one colour register.
 * The choice lives in local variables that mouse events update, and the register is written only
 * on OK, so closing the window discards it. One callback fills the window when it opens and
 * another handles its events, finding the action for each in the table of routes.
 */
#include "colour/palette_picker.h"

#include <cstdio>
#include <string>
#include <vector>

#include "colour/colour_panel.h"
#include "colour/palette_image.h"
#include "context/modal_window.h"

namespace gw {

namespace {

// The canvas is the picture plus its 2-pixel sunken frame on each side.
constexpr int kFrame = 4;

enum class PickerAction { Store, Choose };

// Events without a route here are ignored by the picker's handler, apart from Close, which it
// tests before the lookup.
constexpr Route<PickerAction> kRoutes[] = {
    {RouteFrom::Widget, picker::kOk, PickerAction::Store},
    {RouteFrom::Canvas, picker::kPalette, PickerAction::Choose},
};

}  // namespace

ui::WindowDesc PalettePickerDesc(ui::Point at) {
  using K = ui::WidgetKind;
  ui::WindowDesc d;
  d.modal = true;
  d.title = kPalettePickerTitle;
  d.x = at.x + 300;
  d.y = at.y + 150;
  d.width = 250;
  d.height = 340;
  d.stayOnTop = true;
  const unsigned boxed = ui::kCentred | ui::kBorder;
  // The canvas spans x = 10 to 175, which leaves five pixels before the preview column at 180.
  d.widgets = {
      ui::MakeWidget(K::Canvas, picker::kPalette, 10, 10, kPaletteImageWidth + kFrame,
                     kPaletteImageHeight + kFrame, "", ui::kSunken),
      ui::MakeWidget(K::Text, picker::kPreview, 180, 10, 60, 260, "", boxed),
      ui::MakeWidget(K::Text, picker::kChosen, 180, 280, 60, 20, "", boxed),
      ui::MakeWidget(K::Button, picker::kOk, 140, 310, 100, 20, "OK", 0),
      ui::MakeWidget(K::Text, picker::kHover, 10, 310, 60, 20, "", boxed),
  };
  return d;
}

// Used for the register's value when the window opens: 14 reads "14, $E" here but "14, $0E" from
// CellValueText.
std::string ChosenValueText(int value) {
  char text[32];
  std::snprintf(text, sizeof text, "%d, $%X", value, static_cast<unsigned>(value));
  return text;
}

// Padded to two digits so that the text matches the row and column headings: $0E is row 0, column
// E.
std::string CellValueText(int value) {
  char text[32];
  std::snprintf(text, sizeof text, "%d, $%02X", value, static_cast<unsigned>(value));
  return text;
}

void OpenPalettePicker(App& app, int registerIndex) {
  if (registerIndex < 1 || registerIndex > kRegisters) return;
  ui::Gui& gui = app.gui;
  const Palette& palette = app.st.palette.Colours();
  // Value and colour are both copied, so OK without a pick writes back what the register held.
  int chosenValue = app.st.colours[registerIndex].value;
  Colour chosenColour = app.st.colours[registerIndex].display;
  // The callbacks capture these locals by reference, so showChoice uses the latest chosenColour.
  // They must not outlive this function.
  auto showChoice = [&](ui::WindowId win, const std::string& text) {
    gui.SetBackground(win, picker::kPreview, chosenColour);
    gui.SetText(win, picker::kChosen, text);
  };
  auto fill = [&](ui::WindowId win) {
    ui::PixelCanvas& canvas = gui.BeginDrawing(win, picker::kPalette);
    // Drawn from the palette in use, not taken from PaletteImage, whose cells are those of the
    // built-in palette.
    canvas.DrawPicture(PaletteImageOf(palette), 0, 0);
    gui.EndDrawing(win, picker::kPalette);
    showChoice(win, ChosenValueText(chosenValue));
    gui.SetText(win, picker::kHover, ChosenValueText(chosenValue));
  };
  auto handle = [&](ui::WindowId win, const ui::Event& e) {
    if (e.kind == ui::EventKind::Close) return ui::Reply::Close;
    const Route<PickerAction>* route = FindRoute(kRoutes, e);
    if (!route) return ui::Reply::Continue;
    if (route->action == PickerAction::Store) {
      // Value and display colour are stored together, before the repaints that read them.
      app.st.colours[registerIndex].value = chosenValue;
      app.st.colours[registerIndex].display = chosenColour;
      RedrawAll(app);
      RefreshColourPanel(app);
      return ui::Reply::Close;
    }
    const int value = PaletteValueAt(e.x, e.y);
    // Over the headings or margins the hover text keeps the last cell's value.
    if (value < 0) return ui::Reply::Continue;
    const std::string text = CellValueText(value);
    gui.SetText(win, picker::kHover, text);
    // The comparison is exact: with no button, or with a second button held along with the left
    // one, the cell is named but not chosen.
    if (e.buttons != ui::kLeftButton) return ui::Reply::Continue;
    // Told by place rather than by colour, as a palette file may hold the grid's colour.
    if (OnPaletteGridLine(e.x, e.y)) return ui::Reply::Continue;
    // Value and colour change together. A pick at (70, 150) stores 134 and the palette's colour
    // for it, and the preview shows both at once.
    chosenValue = value;
    chosenColour = palette.Of(value);
    showChoice(win, text);
    return ui::Reply::Continue;
  };
  // The main window stays enabled: the picker's loop drops its events while it runs.
  RunModalWindow(app, PalettePickerDesc(MainWindowPosition(app)), MainWhileModal::AsItIs, fill,
                 handle);
}

std::vector<RouteId> PalettePickerRouteIds() {
  return RouteIdsOf(kRoutes);
}

}  // namespace gw
