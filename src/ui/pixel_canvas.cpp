#include "ui/pixel_canvas.h"

#include <algorithm>
#include <cstdlib>

namespace gw::ui {

namespace {

Colour Blend(Colour dst, Colour src) {
  const unsigned a = static_cast<unsigned>(Alpha(src));
  const unsigned na = 255u - a;
  const unsigned r = (Red(src) * a + Red(dst) * na) / 255u;
  const unsigned g = (Green(src) * a + Green(dst) * na) / 255u;
  const unsigned b = (Blue(src) * a + Blue(dst) * na) / 255u;
  return Rgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
}

}  // namespace

void PixelCanvas::Resize(int w, int h, Colour fill) {
  width = std::max(0, w);
  height = std::max(0, h);
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Opaque(fill));
  ++generation;
}

void PixelCanvas::Put(int x, int y, Colour c) {
  Colour& p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  p = blending ? Blend(p, c) : Opaque(c);
}

void PixelCanvas::FillBox(int x, int y, int w, int h, Colour c) {
  const int x0 = std::max(0, x);
  const int y0 = std::max(0, y);
  const int x1 = std::min(width, x + std::max(0, w));
  const int y1 = std::min(height, y + std::max(0, h));
  if (x0 >= x1 || y0 >= y1) return;
  ++generation;
  if (!blending) {
    const Colour v = Opaque(c);
    for (int row = y0; row < y1; ++row) {
      Colour* line = pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
      std::fill(line + x0, line + x1, v);
    }
    return;
  }
  for (int row = y0; row < y1; ++row)
    for (int col = x0; col < x1; ++col) Put(col, row, c);
}

void PixelCanvas::Plot(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  ++generation;
  Put(x, y, c);
}

void PixelCanvas::Line(int x0, int y0, int x1, int y1, Colour c) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Plot(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

Colour PixelCanvas::ReadPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

void PixelCanvas::DrawPicture(const PixelCanvas& picture, int x, int y) {
  const bool was = blending;
  blending = false;
  for (int row = 0; row < picture.Height(); ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= height) continue;
    for (int col = 0; col < picture.Width(); ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= width) continue;
      Put(tx, ty, picture.ReadPixel(col, row));
    }
  }
  blending = was;
  ++generation;
}

}  // namespace gw::ui
