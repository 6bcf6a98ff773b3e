#pragma once

#include "context/app.h"
#include "ui/event.h"
#include "ui/pixel_canvas.h"

namespace gw {

// Fills a swatch canvas (30 x 20 with its border) with one colour.
void DrawSwatch(ui::PixelCanvas& canvas, Colour colour);

// Paints the LMB and RMB boxes with the display colours of the buttons' registers and the six
// swatches with their registers' display colours.
void RefreshColourPanel(App& app);

// Every event of the six swatch canvases: a left click chooses the left button's register, a
// right click the right button's, among the registers the display mode allows. Counts
// ClickSkip down instead while it is above 0.
void SwatchClick(App& app, const ui::Event& event);

// The mode button: toggles FONT and GFX by its caption, swapping the button registers with the
// kept GFX choice, then repaints the colour panel and everything else.
void ChangeDisplayMode(App& app);

// The register a swatch canvas of the main window shows; 0 for any other widget.
int SwatchRegister(int widget);
// The swatch canvas of a register 1-6; 0 for any other number.
int RegisterSwatch(int registerIndex);

}  // namespace gw
