/*
 * Copies, empties and pastes rectangles of the 60 x 40 view map and turns a rectangle into an
 * export region. Each of these passes its rectangle through ClipToMap first and loops or measures
 * only within the result, since ViewMap::At checks no bounds. A copied clip carries no position,
 * so PasteClip can put it at another cell.
 */
#include "stores/map_rect.h"

#include <algorithm>
#include <cstdlib>

namespace gw {

MapRect RectBetween(MapCell a, MapCell b) {
  // The + 1 counts both corners: columns 3 and 7 give width 5, and one cell given twice gives 1 x
  // 1.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x) + 1,
          std::abs(a.y - b.y) + 1};
}

std::optional<MapRect> ClipToMap(const MapRect& r) {
  const int left = std::max(r.x, 0), top = std::max(r.y, 0);
  // Right and bottom lie one past the last cell: x = -2 with width 5 gives left 0, right 3, width
  // 3.
  const int right = std::min(r.x + r.width, kViewColumns);
  const int bottom = std::min(r.y + r.height, kViewRows);
  if (left >= right || top >= bottom) return std::nullopt;
  return MapRect{left, top, right - left, bottom - top};
}

MapClip CopyRect(const ViewMap& map, const MapRect& r) {
  const std::optional<MapRect> on = ClipToMap(r);
  if (!on) return {};
  MapClip clip{on->width, on->height, {}};
  clip.cells.reserve(static_cast<std::size_t>(on->width * on->height));
  for (int y = on->y; y < on->y + on->height; ++y)
    for (int x = on->x; x < on->x + on->width; ++x) clip.cells.push_back(map.At(x, y));
  return clip;
}

void EmptyRect(ViewMap& map, const MapRect& r) {
  const std::optional<MapRect> on = ClipToMap(r);
  if (!on) return;
  for (int y = on->y; y < on->y + on->height; ++y)
    for (int x = on->x; x < on->x + on->width; ++x) map.At(x, y) = kViewEmpty;
}

std::optional<MapRect> PasteClip(ViewMap& map, const MapClip& clip, MapCell at,
                                 PasteEmpty empty) {
  if (clip.Empty() || clip.cells.size() != static_cast<std::size_t>(clip.width * clip.height))
    return std::nullopt;
  const std::optional<MapRect> on = ClipToMap({at.x, at.y, clip.width, clip.height});
  if (!on) return std::nullopt;
  for (int y = on->y; y < on->y + on->height; ++y)
    for (int x = on->x; x < on->x + on->width; ++x) {
      // Clip cells count from `at`, not from the clipped corner: pasted at x = -2, map column 0
      // takes clip column 2.
      const int v = clip.At(x - at.x, y - at.y);
      if (v == kViewEmpty && empty == PasteEmpty::Keeps) continue;
      map.At(x, y) = IsViewValue(v) ? v : kViewEmpty;
    }
  return on;
}

std::optional<ExportRegion> RegionOfRect(const MapRect& r) {
  const std::optional<MapRect> on = ClipToMap(r);
  if (!on) return std::nullopt;
  // A region ends before column 59 and row 39.
  const int width = std::min(on->width, kViewColumns - 1 - on->x);
  const int height = std::min(on->height, kViewRows - 1 - on->y);
  // IsValidRegion accepts a width of 0, so a rectangle wholly in column 59 (59 - 59 = 0) has to be
  // turned away here.
  if (width <= 0 || height <= 0) return std::nullopt;
  const ExportRegion region{on->x, on->y, width, height};
  return IsValidRegion(region) ? std::optional(region) : std::nullopt;
}

}  // namespace gw
