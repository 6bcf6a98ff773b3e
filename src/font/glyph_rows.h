#pragma once

#include <array>
#include <cstdint>

#include "context/app_state.h"
#include "stores/display_mode.h"
#include "ui/pixel_canvas.h"

namespace gw {

// Row writers shared by the canvases that show whole fonts at twice their size.

// The display colours of the pixel values 0-3 in the current display mode, for normal or
// inverse glyphs.
inline std::array<Colour, 4> ColourTable(const AppState& st, bool inverse) {
  return CellColours(ModeOf(st.displayMode), st.colours, inverse);
}

// Writes one glyph row at twice its size: 16 pixels from p, with the pixels of a ColourTable,
// one or two bits a pixel.
// (Kept to selects rather than table lookups by a compared byte: g++ 12 at -O2 vectorises that
// lookup into wrong colours.)
inline void PutDoubledRow(ui::Pixel* p, const std::array<std::uint8_t, 8>& row,
                          const std::array<ui::Pixel, 4>& t, int bitsPerPixel) {
  if (bitsPerPixel == 2) {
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
