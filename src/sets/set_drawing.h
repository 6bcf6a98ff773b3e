#pragma once

#include <array>

#include "context/app_state.h"
#include "context/drawn_canvas.h"
#include "stores/display_mode.h"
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

// What the set editor and the set preview are drawn from (every part of the state they read),
// for drawing only what changed: the cells whose glyph or pixels differ, as long as the mode,
// the colours and the grid are the same; in the mask form the whole canvas.
struct SetCanvasShown {
  const AnticMode* mode = nullptr;
  bool mask = false;
  int grid = 0;
  int cellSize = 0;
  std::array<Colour, kRegisters + 1> display{};
  SetCells cells{};
  std::array<GlyphGrid, kSetCells> glyphs{};
  std::array<GlyphGrid, kSetCells> under{};  // the mask form's glyphs of the next slot
  bool operator==(const SetCanvasShown&) const = default;
};
SetCanvasShown SetEditorShown(const AppState& st);
SetCanvasShown SetPreviewShown(const AppState& st);
ChangedBoxes SetCanvasChanges(const SetCanvasShown& was, const SetCanvasShown& now);

// The sets viewer's: the ten sets it shows and the glyphs of the slot; drawn whole when they
// differ.
struct SetsViewerShown {
  const AnticMode* mode = nullptr;
  int firstSet = 0;
  std::array<Colour, kRegisters + 1> display{};
  std::array<SetCells, 10> sets{};
  std::array<GlyphGrid, kGlyphs> glyphs{};
  bool operator==(const SetsViewerShown&) const = default;
};
SetsViewerShown SetsViewerShownOf(const AppState& st);

}  // namespace gw
