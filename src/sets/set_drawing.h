#pragma once

#include "context/app_state.h"
#include "ui/pixel_canvas.h"

namespace gw {

// The pictures of the set canvases, drawn from the state into a canvas buffer. Each draws the
// whole canvas; the caller begins and ends drawing around it. Glyphs are those of the current
// slot, in the current display mode and display colours. A cell value that is not a glyph code
// 0-127 is drawn as an empty cell.

// The current set at 80 x 80 pixels per glyph: empty cells (48, 48, 48), then the glyphs, then,
// with SetEditorGrid on, the dot grid and the cell lines.
void DrawSetEditor(ui::PixelCanvas& canvas, const AppState& st);

// One glyph into the 80 x 80 cell at (cx, cy) of the set editor: 10 x 10 per pixel in FONT
// mode, 20 x 10 per pair in GFX mode, and in GFX Mask mode over the same glyph of the next slot
// (slots 1-8 only), translucent and crossed. In Mask mode the first row of every pair box must
// hold what it is blended over (black, or the cross ends of the boxes before); the rest of
// the cell is taken to be black.
void DrawSetGlyph(ui::PixelCanvas& canvas, const AppState& st, int code, int cx, int cy);

// The current set at 16 x 16 pixels per glyph, empty cells (64, 64, 64), and with
// SetPreviewGrid on the (80, 80, 80) cell lines.
void DrawSetPreview(ui::PixelCanvas& canvas, const AppState& st);

// Set n (1-100) at 16 x 16 pixels per glyph on black, as the animation preview shows it.
void DrawAnimationFrame(ui::PixelCanvas& canvas, const AppState& st, int set);

// The sets viewer's strip: sets ViewerFirstSet .. +9 side by side on (64, 64, 64), with
// (170, 170, 170) separators between them.
void DrawSetsViewer(ui::PixelCanvas& canvas, const AppState& st);

}  // namespace gw
