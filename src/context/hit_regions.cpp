/*
 * Lays out the clickable cells of the canvases as rectangles in one table and finds the cell under
 * a point. LayoutRegions fills the ID ranges through Grid and RegisterRegion; FindRegion then
 * searches the range it is given, so the layout must run first.
 */
#include "context/hit_regions.h"

#include <algorithm>

namespace gw {

void RegisterRegion(HitRegionTable& table, int id, int x, int y, int width, int height, int column,
                    int row) {
  // The ID indexes the array directly, so it must lie in 0 to 10000.
  table.region[id] = HitRegion{x, y, width, height, column, row};
}

namespace {

// A grid of cells: ID base + r * columns + c at (x0 + pitchX * c, y0 + pitchY * r).
void Grid(HitRegionTable& t, int base, int columns, int rows, int x0, int y0, int pitchX,
          int pitchY, int size, bool storeCell, int cycle) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      int col = 0, row = 0;
      if (storeCell) {
        // With cycle 8 in the 40 by 40 set grid, r = 2 and c = 13 give ID 1093 at (130, 20),
        // column 5, row 2.
        col = cycle ? c % cycle : c;
        row = cycle ? r % cycle : r;
      }
      RegisterRegion(t, base + r * columns + c, x0 + pitchX * c, y0 + pitchY * r, size, size, col,
                     row);
    }
}

}  // namespace

void LayoutRegions(HitRegionTable& t) {
  Grid(t, hit::kOverview, 32, 4, 0, 0, 17, 17, 16, false, 0);
  Grid(t, hit::kOverview + 128, 32, 4, 0, 68, 17, 17, 16, false, 0);
  Grid(t, hit::kGlyphEditor, 8, 8, 0, 0, 30, 30, 30, true, 0);
  Grid(t, hit::kSetCells, 5, 5, 0, 0, 80, 80, 80, false, 0);
  Grid(t, hit::kSetPixels, 40, 40, 0, 0, 10, 10, 10, true, 8);
  Grid(t, hit::kSetPreview, 5, 5, 0, 0, 16, 16, 16, false, 0);
  Grid(t, hit::kViewMap, 60, 40, 0, 0, 16, 16, 16, true, 0);
  Grid(t, hit::kSetsViewer, 10, 1, 0, 0, 80, 0, 80, true, 0);
  Grid(t, hit::kDualFirst, 32, 4, 0, 0, 16, 32, 16, false, 0);
  Grid(t, hit::kDualSecond, 32, 4, 0, 16, 16, 32, 16, false, 0);
}

std::int32_t FindRegion(const HitRegionTable& t, int first, int last, int px, int py) {
  first = std::max(first, 0);
  last = std::min(last, kHitRegions - 1);
  for (int id = first; id <= last; ++id) {
    const HitRegion& r = t.region[id];
    // Where cells touch, the shared edge goes to the lower ID: (30, 0) in the glyph editor is cell
    // 500, not 501.
    if (r.x <= px && px <= r.x + r.width && r.y <= py && py <= r.y + r.height) return id;
  }
  return -1;
}

}  // namespace gw
