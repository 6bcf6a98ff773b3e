#pragma once

#include <array>
#include <optional>

#include "context/app_state.h"
#include "context/drawn_canvas.h"
#include "stores/display_mode.h"
#include "ui/gui.h"
#include "ui/pixel_canvas.h"

namespace gw {

constexpr int kViewCellSize = 16;  // a glyph pixel is 2 x 2
constexpr int kViewMapWidth = kViewColumns * kViewCellSize;
constexpr int kViewMapHeight = kViewRows * kViewCellSize;

// The whole view canvas from the state: black, every map cell's glyph of the current slot in
// the view's screen mode and the colours, as the cell's screen byte chooses them (inverse cells
// with LUM and BAK swapped in ANTIC 2, PF3 for pairs of 3 in 4 and 5, one ink of PF0-PF3 on BAK
// in 6 and 7), the current set as a preview with its top-left corner at `setAt` when given, the
// grid lines with ViewGrid on, and the white frame of a valid export region.
void DrawView(ui::PixelCanvas& canvas, const AppState& st, std::optional<ui::Point> setAt);

// What DrawView draws from, every part of the state it reads (and the set preview's corner),
// for drawing only what changed. The map's cells, the set preview, the export region's frame
// and the marks of the screen editor tell their boxes; a change of the mode, the colours, the
// slot or the grid draws the whole view.
struct ViewShown {
  const AnticMode* mode = nullptr;
  int slot = 0;
  int grid = 0;
  std::array<Colour, kRegisters + 1> display{};
  ExportRegion region;
  std::optional<MapRect> selection;
  std::optional<TypingCursor> typing;
  std::optional<ui::Point> setAt;
  SetCells set{};  // the set the preview shows
  std::array<std::array<int, kViewColumns>, kViewRows> cells{};
  std::array<GlyphGrid, kGlyphs> glyphs{};
};
ViewShown ViewShownOf(const AppState& st, std::optional<ui::Point> setAt);
ChangedBoxes ViewChanges(const ViewShown& was, const ViewShown& now);

// The current set with its top-left corner at `at`, 16 x 16 per cell, empty cells left as
// they are; its glyphs are drawn as normal cells. It may reach past the map.
void DrawViewSetPreview(ui::PixelCanvas& canvas, const AppState& st, ui::Point at);

// A rectangle outline of four one-pixel lines: the top and bottom `width` long from x, the
// left and right `height` long from y, the right at x + width and the bottom at y + height.
void DrawOutline(ui::PixelCanvas& canvas, int x, int y, int width, int height, Colour colour);

}  // namespace gw
