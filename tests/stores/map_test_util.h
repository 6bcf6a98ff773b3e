#pragma once

// Small pictures of map areas for the tests: a row of characters a row of cells, '.' for an
// empty cell, 'a' for glyph 0, 'b' for glyph 1 and so on, other values as '#'.

#include <string>
#include <vector>

#include "stores/view_map.h"

namespace gw::testing {

inline std::vector<std::string> MapRows(const ViewMap& map, int x, int y, int width, int height) {
  std::vector<std::string> rows;
  for (int r = y; r < y + height; ++r) {
    std::string row;
    for (int c = x; c < x + width; ++c) {
      const int v = map.At(c, r);
      row += v == kViewEmpty ? '.' : v >= 0 && v < 26 ? static_cast<char>('a' + v) : '#';
    }
    rows.push_back(row);
  }
  return rows;
}

// Writes the picture back: the inverse of MapRows for '.' and 'a'-'z'.
inline void PutRows(ViewMap& map, int x, int y, const std::vector<std::string>& rows) {
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
      map.At(x + c, y + r) = rows[r][c] == '.' ? kViewEmpty : rows[r][c] - 'a';
}

}  // namespace gw::testing
