#pragma once

#include <array>

#include "stores/font_store.h"
#include "ui/pixel_canvas.h"

namespace gw {

// The GFX Mask picture of a glyph, its pair boxes W x H pixels from (x0, y0). Each box shows
// the same pair of `under` (the glyph of the next slot; nullptr for none) at opacity 170,
// crossed by two grey lines from corner to corner when that pair is coloured, and over it
// the glyph's own pair: opaque when coloured, at opacity 17 when background. `pairs` are the
// display colours of the pair values 0-3.
//
// The first row of every box must hold what it is drawn over (black, or the ends of the
// crosses of the boxes above); the rest of each box is taken to be black.
template <int W, int H>
void DrawMaskPairs(ui::PixelCanvas& canvas, const GlyphGrid& own, const GlyphGrid* under,
                   const std::array<Colour, 4>& pairs, int x0, int y0);

}  // namespace gw
