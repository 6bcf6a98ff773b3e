#pragma once

#include <array>
#include <cstdint>

namespace gw {

constexpr int kViewColumns = 60;
constexpr int kViewRows = 40;
constexpr int kViewCells = kViewColumns * kViewRows;
constexpr int kViewEmpty = -1;
// The middle button stores a glyph as glyph + 127, so 128-254 are inverse glyphs 1-127.
constexpr int kViewInverseOffset = 127;
constexpr int kViewLastValue = 254;

// True for every value a map cell may hold: -1, a glyph code 0-127 or an inverse glyph 128-254.
constexpr bool IsViewValue(std::int64_t v) {
  return v >= kViewEmpty && v <= kViewLastValue;
}
constexpr bool IsInverseViewValue(int v) {
  return v > kViewInverseOffset && v <= kViewLastValue;
}
// The glyph a cell value shows: the value itself, or value - 127 for an inverse cell.
constexpr int ViewGlyph(int v) {
  return IsInverseViewValue(v) ? v - kViewInverseOffset : v;
}
// A cell value read from a file: kept when the map may hold it, anything else an empty cell.
constexpr int ViewCellFromFile(std::int32_t v) {
  return IsViewValue(v) ? v : kViewEmpty;
}

// The 60 x 40 screen map: -1 empty, 0-127 glyph codes, 128-254 inverse glyphs (glyph + 127).
class ViewMap {
 public:
  ViewMap() { Clear(); }
  int& At(int x, int y) { return cells[y][x]; }
  int At(int x, int y) const { return cells[y][x]; }
  void Clear() { Fill(kViewEmpty); }
  void Fill(int value) {
    for (auto& row : cells) row.fill(value);
  }
  bool operator==(const ViewMap&) const = default;

 private:
  std::array<std::array<int, kViewColumns>, kViewRows> cells{};
};

// The region of the map chosen for export, in cells.
struct ExportRegion {
  int startX = 0;
  int startY = 0;
  int width = 4;
  int height = 4;
  bool operator==(const ExportRegion&) const = default;
};

// A region is framed and exported only when it ends before the last column and the last row:
// Start X + Width at most 59, Start Y + Height at most 39.
constexpr bool IsValidRegion(const ExportRegion& r) {
  return r.startX >= 0 && r.startY >= 0 && r.width >= 0 && r.height >= 0 &&
         r.startX < kViewColumns && r.startY < kViewRows && r.startX + r.width < kViewColumns &&
         r.startY + r.height < kViewRows;
}

}  // namespace gw
