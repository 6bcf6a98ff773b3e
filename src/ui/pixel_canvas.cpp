#include "ui/pixel_canvas.h"

#include <algorithm>

namespace gw::ui {

void PixelCanvas::Resize(int w, int h, Colour fill) {
  width = std::max(0, w);
  height = std::max(0, h);
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Opaque(fill));
  ++generation;
}

void PixelCanvas::Put(int x, int y, Colour c) {
  Colour& p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  p = blending ? Mix(p, c, Alpha(c)) : Opaque(c);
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
  ForLinePixels(x0, y0, x1, y1, [&](int x, int y) { Plot(x, y, c); });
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
