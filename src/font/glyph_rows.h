#pragma once

#include <array>
#include <cstdint>

#include "context/app_state.h"
#include "ui/pixel_canvas.h"

namespace gw {

// Row writers shared by the canvases that show whole fonts at twice their size.

// The display colours of the current reading: by FONT pixel (index 0/1) or by GFX pair value
// (index 0-3), for normal or inverse glyphs.
inline std::array<Colour, 4> ColourTable(const AppState& st, bool inverse) {
  std::array<Colour, 4> t{};
  for (int v = 0; v < 4; ++v)
    t[v] = st.colours.Display(st.displayMode == DisplayMode::Font ? PixelRegister(v & 1, inverse)
                                                                  : PairRegister(v, inverse));
  return t;
}

// Writes one glyph row at twice its size: 16 pixels from p, with the pixels of a ColourTable.
// (Kept to selects rather than table lookups by a compared byte: g++ 12 at -O2 vectorises that
// lookup into wrong colours.)
inline void PutDoubledRow(ui::Pixel* p, const std::array<std::uint8_t, 8>& row,
                          const std::array<ui::Pixel, 4>& t, bool gfx) {
  if (gfx) {
    for (int x = 0; x < 8; x += 2) {
      const int v = (row[x] == 1 ? 2 : 0) + (row[x + 1] == 1 ? 1 : 0);
      const ui::Pixel c = t[static_cast<size_t>(v)];
      p[2 * x] = p[2 * x + 1] = p[2 * x + 2] = p[2 * x + 3] = c;
    }
  } else {
    const ui::Pixel on = t[1], off = t[0];
    for (int x = 0; x < 8; ++x) p[2 * x] = p[2 * x + 1] = row[x] == 1 ? on : off;
  }
}

}  // namespace gw
