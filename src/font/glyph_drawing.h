#pragma once

#include "context/app_state.h"
#include "ui/pixel_canvas.h"

namespace gw {

// The pictures of the font canvases of the main window, drawn into a canvas buffer from the
// state. Each draws the whole canvas; the caller begins and ends drawing around it. All colours
// are the display colours of the current slot.

// All 128 glyphs of the current slot at twice their size on a 17-pixel pitch, first as they are
// (rows 0-3), then inverse (rows 4-7, from y 68), with the (48, 48, 48) separating lines.
void DrawFontOverview(ui::PixelCanvas& canvas, const AppState& st);

// EditedGlyph of the current slot as 8 x 8 cells of 30 pixels (FONT), 60 x 30 pair boxes (GFX),
// or in GFX Mask mode over the same glyph of the next slot, then the 56 cell-corner dots.
void DrawGlyphEditor(ui::PixelCanvas& canvas, const AppState& st);

// SelectedGlyph of the current slot at 8 pixels per glyph pixel.
void DrawSelectedGlyph(ui::PixelCanvas& canvas, const AppState& st);

// The glyph clipboard at 2 pixels per glyph pixel, read in the current display mode.
void DrawGlyphClipboard(ui::PixelCanvas& canvas, const AppState& st);

}  // namespace gw
