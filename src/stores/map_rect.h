#pragma once

#include <optional>
#include <vector>

#include "stores/view_map.h"

namespace gw {

// A cell of the map.
struct MapCell {
  int x = 0;
  int y = 0;
  bool operator==(const MapCell&) const = default;
};

// A rectangle of cells: the columns x to x + width - 1 and the rows y to y + height - 1.
struct MapRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const MapRect&) const = default;
};

// The rectangle two corner cells span, either corner first, both included.
MapRect RectBetween(MapCell a, MapCell b);
// The part of `r` that lies on the map; nothing when no cell of it does.
std::optional<MapRect> ClipToMap(const MapRect& r);

// Copied cells: `width` x `height` values row by row, as the map holds them (-1 empty).
struct MapClip {
  int width = 0;
  int height = 0;
  std::vector<int> cells;
  bool Empty() const { return width <= 0 || height <= 0; }
  int At(int x, int y) const { return cells[static_cast<std::size_t>(width * y + x)]; }
  bool operator==(const MapClip&) const = default;
};

// The cells of the rectangle (its part on the map).
MapClip CopyRect(const ViewMap& map, const MapRect& r);
// Empties the cells of the rectangle (its part on the map).
void EmptyRect(ViewMap& map, const MapRect& r);

enum class PasteEmpty { Empties, Keeps };
// Puts the clip on the map with its top-left at `at`; cells that fall past the map's edge are
// left out. An empty cell of the clip empties the cell under it, or leaves it as it is with
// PasteEmpty::Keeps. Returns the rectangle that was written, nothing when none of it fits.
std::optional<MapRect> PasteClip(ViewMap& map, const MapClip& clip, MapCell at,
                                 PasteEmpty empty = PasteEmpty::Empties);

// The export region that covers the rectangle as far as the region's rules allow (it ends
// before the last column and the last row); nothing when not one cell of it may be a region.
std::optional<ExportRegion> RegionOfRect(const MapRect& r);

}  // namespace gw
