#pragma once

#include <array>
#include <cstdint>

namespace gw {

// One clickable cell of a canvas, in drawing-area pixels; column and row are read back by the
// canvas's handler.
struct HitRegion {
  std::int32_t x = 0, y = 0, width = 0, height = 0, column = 0, row = 0;
};

constexpr int kHitRegions = 10001;

// Every cell of every canvas by region ID 0-10000; records no range registers stay zero.
struct HitRegionTable {
  std::array<HitRegion, kHitRegions> region{};
};

// ID ranges of the canvases.
namespace hit {
constexpr int kOverview = 0;       // 0-127 upper half, 128-255 inverse half
constexpr int kGlyphEditor = 500;  // 500-563
constexpr int kSetCells = 600;     // 600-624
constexpr int kSetPixels = 1000;   // 1000-2599
constexpr int kSetPreview = 3000;  // 3000-3024
constexpr int kViewMap = 5000;     // 5000-7399
constexpr int kSetsViewer = 7500;  // 7500-7509
constexpr int kDualFirst = 8000;   // 8000-8127
constexpr int kDualSecond = 8500;  // 8500-8627
}  // namespace hit

void RegisterRegion(HitRegionTable& table, int id, int x, int y, int width, int height, int column,
                    int row);
// Registers every canvas range, each row by row.
void LayoutRegions(HitRegionTable& table);
// The lowest ID in first..last (inclusive) whose rectangle, edges included, holds (px, py);
// -1 when none does.
std::int32_t FindRegion(const HitRegionTable& table, int first, int last, int px, int py);

}  // namespace gw
