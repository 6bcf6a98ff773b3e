#pragma once

#include <array>

namespace gw {

constexpr int kViewColumns = 60;
constexpr int kViewRows = 40;

// The 60 x 40 screen map: -1 empty, 0-127 glyph codes, 128-254 inverse glyphs (glyph + 127).
class ViewMap {
 public:
  ViewMap() { Clear(); }
  int& At(int x, int y) { return cells[y][x]; }
  int At(int x, int y) const { return cells[y][x]; }
  void Clear() {
    for (auto& row : cells) row.fill(-1);
  }

 private:
  std::array<std::array<int, kViewColumns>, kViewRows> cells{};
};

// The region of the map chosen for export, in cells.
struct ExportRegion {
  int startX = 0;
  int startY = 0;
  int width = 4;
  int height = 4;
};

}  // namespace gw
