#pragma once

// Small helpers of the glyph tests: glyphs as eight row bytes (bit 7 the leftmost pixel),
// a palette whose registers are told apart at a glance, and canvases read back as pictures.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "context/app_state.h"
#include "ui/pixel_canvas.h"

namespace gw::testing {

using Rows = std::array<int, 8>;

inline GlyphGrid FromRows(const Rows& rows) {
  GlyphGrid g;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) g.Set(x, y, (rows[y] >> (7 - x)) & 1);
  return g;
}

inline Rows ToRows(const GlyphGrid& g) {
  Rows rows{};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) rows[y] |= g.Get(x, y) << (7 - x);
  return rows;
}

constexpr Colour kTestLum = Rgb(250, 250, 250);
constexpr Colour kTestBak = Rgb(0, 0, 160);
constexpr Colour kTestPf0 = Rgb(200, 0, 0);
constexpr Colour kTestPf1 = Rgb(0, 200, 0);
constexpr Colour kTestPf2 = Rgb(0, 0, 250);
constexpr Colour kTestPf3 = Rgb(200, 200, 0);

inline void UseTestPalette(AppState& st) {
  const Colour c[] = {0, kTestLum, kTestBak, kTestPf0, kTestPf1, kTestPf2, kTestPf3};
  for (int i = 1; i <= kRegisters; ++i) st.colours[i].display = c[i];
}

// Characters for colours; anything else reads as '?'.
using Legend = std::vector<std::pair<char, Colour>>;

inline Legend RegisterLegend() {
  return {{'.', Rgb(0, 0, 0)}, {'L', kTestLum}, {'B', kTestBak}, {'0', kTestPf0},
          {'1', kTestPf1},     {'2', kTestPf2}, {'3', kTestPf3}};
}

inline std::vector<int> Span(int first, int last, int step = 1) {
  std::vector<int> v;
  for (int i = first; i <= last; i += step) v.push_back(i);
  return v;
}

// One character per sampled pixel: a row of the picture per y, a character per x.
inline std::vector<std::string> Picture(const ui::PixelCanvas& c, const std::vector<int>& xs,
                                        const std::vector<int>& ys, const Legend& legend) {
  std::vector<std::string> rows;
  for (int y : ys) {
    std::string row;
    for (int x : xs) {
      char ch = '?';
      for (const auto& [k, colour] : legend)
        if (c.ReadPixel(x, y) == colour) ch = k;
      row += ch;
    }
    rows.push_back(row);
  }
  return rows;
}

// The blending rule of the canvases, for expected colours.
inline Colour Mix(Colour dst, Colour src, int a) {
  auto ch = [&](int s, int d) { return (s * a + d * (255 - a)) / 255; };
  return Rgb(ch(Red(src), Red(dst)), ch(Green(src), Green(dst)), ch(Blue(src), Blue(dst)));
}

}  // namespace gw::testing
