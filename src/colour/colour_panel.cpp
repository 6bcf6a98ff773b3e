/*
 * Shows the colour registers in the main window and lets the mouse choose which register each
 * button paints with. Clicks and mode changes first update the button registers in the state, then
 * RefreshColourPanel redraws the boxes and swatches from it. The swatch table ties widgets to
 * register numbers in both directions, with 0 standing for no register.
 */
#include "colour/colour_panel.h"

#include <array>
#include <cstddef>

#include "context/main_window.h"
#include "stores/display_mode.h"

namespace gw {

namespace {

constexpr const char* kToGfx = "Change GFX";
constexpr const char* kToFont = "Change FONT";

// Swatch canvases by RegisterIndex.
constexpr std::array<int, kRegisters + 1> kSwatches = {
    0,
    mw::kLumSwatch,
    mw::kBakSwatch,
    mw::kPf0Swatch,
    mw::kPf1Swatch,
    mw::kPf2Swatch,
    mw::kPf3Swatch,
};

// Registers a button may paint with, those that draw the mode's pixel values: LUM and BAK in
// FONT mode, BAK to PF2 in GFX mode.
bool Selectable(DisplayMode mode, int reg) {
  return ValueOfRegister(ModeOf(mode), reg) >= 0;
}

// Guards the button boxes: for a register outside LUM to PF2, RefreshColourPanel leaves the box
// with the background it had.
bool ButtonRegister(int reg) {
  return reg >= kLum && reg <= kPf2;
}

}  // namespace

int SwatchRegister(int widget) {
  // Starts at 1 because entry 0 only pads the table so that register numbers index it directly.
  for (int i = 1; i <= kRegisters; ++i)
    if (kSwatches[static_cast<std::size_t>(i)] == widget) return i;
  return 0;
}

int RegisterSwatch(int registerIndex) {
  if (registerIndex < 1 || registerIndex > kRegisters) return 0;
  return kSwatches[static_cast<std::size_t>(registerIndex)];
}

void DrawSwatch(ui::PixelCanvas& canvas, Colour colour) {
  canvas.FillBox(0, 0, 30, 20, colour);
}

void RefreshColourPanel(App& app) {
  const AppState& st = app.st;
  const ui::WindowId main = st.mainWindow;
  // Lets callers change the state while the main window is closed, without drawing into it.
  if (!app.gui.IsOpen(main)) return;
  if (ButtonRegister(st.buttons.left))
    app.gui.SetBackground(main, mw::kLmbBox, st.colours.Display(st.buttons.left));
  if (ButtonRegister(st.buttons.right))
    app.gui.SetBackground(main, mw::kRmbBox, st.colours.Display(st.buttons.right));
  for (int i = 1; i <= kRegisters; ++i) {
    const int swatch = kSwatches[static_cast<std::size_t>(i)];
    DrawSwatch(app.gui.BeginDrawing(main, swatch), st.colours.Display(i));
    app.gui.EndDrawing(main, swatch);
  }
}

void SwatchClick(App& app, const ui::Event& event) {
  AppState& st = app.st;
  // Comes before the test of the event kind, so events other than clicks use up the count too.
  if (st.clickSkip > 0) {
    --st.clickSkip;
    return;
  }
  const bool left = event.kind == ui::EventKind::LeftClick;
  if (!left && event.kind != ui::EventKind::RightClick) return;
  const int reg = SwatchRegister(event.id);
  // A register the mode does not allow leaves the button's choice unchanged; the repaint below
  // still runs.
  if (reg != 0 && Selectable(st.displayMode, reg))
    (left ? st.buttons.left : st.buttons.right) = reg;
  RefreshColourPanel(app);
}

void ChangeDisplayMode(App& app) {
  AppState& st = app.st;
  ButtonRegisters& b = st.buttons;
  // The caption names the mode a click leads to, not the current one: "Change GFX" is shown in
  // FONT mode. The test and both captions must therefore stay in step with displayMode.
  if (app.gui.Text(st.mainWindow, mw::kModeButton) == kToGfx) {
    app.gui.SetText(st.mainWindow, mw::kModeButton, kToFont);
    st.displayMode = DisplayMode::Gfx;
    // The registers chosen in FONT mode are not kept; the next return to FONT starts from LUM and
    // BAK again.
    b.left = b.keptLeft;
    b.right = b.keptRight;
  } else {
    app.gui.SetText(st.mainWindow, mw::kModeButton, kToGfx);
    st.displayMode = DisplayMode::Font;
    // The GFX choice must be saved before the lines below overwrite it. With PF1 on the left
    // button, going to FONT keeps PF1 and sets LUM, and going back to GFX restores PF1.
    b.keptLeft = b.left;
    b.keptRight = b.right;
    b.left = kLum;
    b.right = kBak;
  }
  RefreshColourPanel(app);
  RedrawAll(app);
}

}  // namespace gw
