#include "font/mask_drawing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace gw {

namespace {

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kCross = Rgb(170, 170, 170);
constexpr int kUnderOpacity = 170;  // the next slot's pair beneath
constexpr int kBackOpacity = 17;    // the glyph's own background pair over it

// A pair value that a stray pixel value can never push past the colour table.
int SafePair(const GlyphGrid& g, int x, int y) {
  return (g.px[y][x] == 1 ? 2 : 0) + (g.px[y][x + 1] == 1 ? 1 : 0);
}

// A box's cross, the lines from (0, 0) to (W, H) and from (0, H) to (W, 0) as PixelCanvas::Line
// draws them: inside the box as a picture of it, the ends outside it as (x, y).
template <int W, int H>
struct Cross {
  std::array<std::array<std::uint8_t, W>, H> inside{};
  std::vector<std::pair<int, int>> outside;
};

template <int W, int H>
const Cross<W, H>& CrossOf() {
  static const Cross<W, H> cross = [] {
    Cross<W, H> c;
    auto add = [&c](int x, int y) {
      if (x < W && y < H)
        c.inside[y][x] = 1;
      else
        c.outside.emplace_back(x, y);
    };
    ui::ForLinePixels(0, 0, W, H, add);
    ui::ForLinePixels(0, H, W, 0, add);
    return c;
  }();
  return cross;
}

}  // namespace

// Drawn box by box, every box would be blended pixel by pixel twice and its cross put in
// between. Here the result is worked out a glyph row (four boxes) at a time instead. A box
// starts black but for its first row, where the crosses of the boxes above end (and, in its
// corner, that of the box to its left, which this order has not put in yet). So a background
// box is one mixed colour below its first row, and the first row is mixed from what lies
// there, once per colour met. A box's cross shows inside it as its own pair leaves it, and
// stays grey where it ends in a box still to be drawn.
template <int W, int H>
void DrawMaskPairs(ui::PixelCanvas& canvas, const GlyphGrid& own, const GlyphGrid* under,
                   const std::array<Colour, 4>& colours, int x0, int y0) {
  constexpr int kRow = 4 * W;  // the width of a glyph row
  const std::array<ui::Pixel, 4> pairs = ui::ToPixels(colours);
  const ui::Pixel black = ui::ToPixel(kBlack);
  const ui::Pixel cross = ui::ToPixel(kCross);
  const ui::Pixel crossUnderBack = ui::MixPixel(cross, pairs[0], kBackOpacity);
  const Cross<W, H>& lines = CrossOf<W, H>();
  const int width = canvas.Width(), height = canvas.Height();
  auto row = [&](int py) -> ui::Pixel* {
    return py >= 0 && py < height ? canvas.Data() + static_cast<size_t>(py) * width : nullptr;
  };
  // A glyph row not wholly inside the canvas is made here, then copied in clipped.
  std::array<ui::Pixel, kRow * H> block;
  // A background box over a coloured pair, by that pair: made when first needed.
  std::array<std::array<ui::Pixel, W * H>, 4> crossed;
  std::array<bool, 4> made{};
  for (int y = 0; y < 8; ++y) {
    const int by = y0 + H * y;
    const ui::Pixel* above = row(by);
    const bool inCanvas = x0 >= 0 && by >= 0 && x0 + kRow <= width && by + H <= height;
    ui::Pixel* out = inCanvas ? canvas.Data() + static_cast<size_t>(by) * width + x0 : block.data();
    const size_t stride = inCanvas ? static_cast<size_t>(width) : kRow;
    std::array<int, 4> v{};
    for (int i = 0; i < 4; ++i) {
      const int bx = x0 + W * i;
      v[i] = under ? SafePair(*under, 2 * i, y) : 0;
      const int w = SafePair(own, 2 * i, y);
      const auto mix = [&](ui::Pixel dst) {
        return ui::MixPixel(under ? ui::MixPixel(dst, pairs[v[i]], kUnderOpacity) : dst, pairs[0],
                            kBackOpacity);
      };
      // What the first row of a background box holds, read before the box is written.
      std::array<ui::Pixel, W> first;
      if (w == 0) {
        if (above && bx >= 0 && bx + W <= width) {
          std::copy_n(above + bx, W, first.data());
        } else {
          for (int dx = 0; dx < W; ++dx) {
            const int px = bx + dx;
            first[dx] = above && px >= 0 && px < width ? above[px] : black;
          }
        }
        if (i > 0 && v[i - 1] != 0) first[0] = cross;
      }
      const ui::Pixel body = w != 0 ? pairs[w] : mix(black);
      ui::Pixel* box = out + W * i;
      if (w != 0 || v[i] == 0) {  // one colour; a cross beneath a coloured pair is hidden
        for (int r = 0; r < H; ++r) std::fill_n(box + stride * r, W, body);
        if (w != 0) continue;
      } else {
        std::array<ui::Pixel, W* H>& picture = crossed[v[i]];
        if (!made[v[i]]) {
          for (int r = 0; r < H; ++r)
            for (int dx = 0; dx < W; ++dx)
              picture[W * r + dx] = lines.inside[r][dx] ? crossUnderBack : body;
          made[v[i]] = true;
        }
        for (int r = 0; r < H; ++r) std::copy_n(picture.data() + W * r, W, box + stride * r);
      }
      ui::Pixel lastIn = black, lastOut = body;
      for (int dx = 0; dx < W; ++dx) {
        const ui::Pixel in = first[dx];
        if (in == black || (v[i] != 0 && lines.inside[0][dx])) continue;
        if (in != lastIn) lastOut = mix(lastIn = in);
        box[dx] = lastOut;
      }
    }
    if (!inCanvas)
      for (int r = 0; r < H; ++r) canvas.PutRows(x0, by + r, 1, block.data() + kRow * r, kRow);
    for (int i = 0; i < 4; ++i) {
      if (v[i] == 0) continue;
      for (const auto& [dx, dy] : lines.outside) {
        // The end in the next box of this row: that box is drawn already, with it.
        if (dy < H && i < 3) continue;
        const int px = x0 + W * i + dx;
        if (ui::Pixel* r = row(by + dy); r && px >= 0 && px < width) r[px] = cross;
      }
    }
  }
}

template void DrawMaskPairs<20, 10>(ui::PixelCanvas&, const GlyphGrid&, const GlyphGrid*,
                                    const std::array<Colour, 4>&, int, int);
template void DrawMaskPairs<60, 30>(ui::PixelCanvas&, const GlyphGrid&, const GlyphGrid*,
                                    const std::array<Colour, 4>&, int, int);

}  // namespace gw
