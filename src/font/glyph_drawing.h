#pragma once

#include <array>

#include "context/app_state.h"
#include "context/drawn_canvas.h"
#include "stores/display_mode.h"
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

// What each of these canvases is drawn from: every part of the state its picture reads, for
// drawing only what changed. The glyph editor and the overview tell where two records differ;
// the preview and the clipboard swatch are small enough to be drawn whole when they do.
struct GlyphCanvasShown {
  const AnticMode* mode = nullptr;
  int slot = 0;
  int glyph = 0;  // -1 when none is shown
  bool mask = false;
  std::array<Colour, 4> colours{};
  GlyphGrid grid;
  GlyphGrid under;  // the mask form's glyph of the next slot
  bool operator==(const GlyphCanvasShown&) const = default;
};
GlyphCanvasShown GlyphEditorShown(const AppState& st);
// The pixel boxes (pair boxes in GFX) whose values differ; the whole canvas in the mask form.
ChangedBoxes GlyphEditorChanges(const GlyphCanvasShown& was, const GlyphCanvasShown& now);
GlyphCanvasShown SelectedGlyphShown(const AppState& st);
GlyphCanvasShown GlyphClipboardShown(const AppState& st);

struct OverviewShown {
  const AnticMode* mode = nullptr;
  bool slotValid = false;
  std::array<Colour, 4> normal{};
  std::array<Colour, 4> inverse{};
  std::array<GlyphGrid, kGlyphs> glyphs{};
  bool operator==(const OverviewShown&) const = default;
};
OverviewShown FontOverviewShown(const AppState& st);
// The two cells (as it is and inverse) of every glyph that differs.
ChangedBoxes FontOverviewChanges(const OverviewShown& was, const OverviewShown& now);

}  // namespace gw
