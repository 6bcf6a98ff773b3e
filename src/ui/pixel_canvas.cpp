#include "ui/pixel_canvas.h"

#include <algorithm>
#include <cstring>

namespace gw::ui {

void PixelCanvas::Resize(int w, int h, Colour fill) {
  width = std::max(0, w);
  height = std::max(0, h);
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), ToPixel(fill));
  ++generation;
}

void PixelCanvas::Put(int x, int y, Pixel p, int alpha) {
  Pixel& d = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  d = blending ? MixPixel(d, p, alpha) : p;
}

void PixelCanvas::FillBox(int x, int y, int w, int h, Colour c) {
  const int x0 = std::max(0, x);
  const int y0 = std::max(0, y);
  const int x1 = std::min(width, x + std::max(0, w));
  const int y1 = std::min(height, y + std::max(0, h));
  if (x0 >= x1 || y0 >= y1) return;
  ++generation;
  const Pixel src = ToPixel(c);
  if (!blending) {
    for (int row = y0; row < y1; ++row) {
      Pixel* line = pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
      std::fill(line + x0, line + x1, src);
    }
    return;
  }
  // A box lies over few colours: each is mixed once, and the last result is reused.
  const int a = Alpha(c);
  Pixel lastIn = pixels[static_cast<size_t>(y0) * static_cast<size_t>(width) + x0];
  Pixel lastOut = MixPixel(lastIn, src, a);
  for (int row = y0; row < y1; ++row) {
    Pixel* line = pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
    for (int col = x0; col < x1; ++col) {
      if (line[col] != lastIn) {
        lastIn = line[col];
        lastOut = MixPixel(lastIn, src, a);
      }
      line[col] = lastOut;
    }
  }
}

void PixelCanvas::Plot(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  ++generation;
  Put(x, y, ToPixel(c), Alpha(c));
}

void PixelCanvas::Line(int x0, int y0, int x1, int y1, Colour c) {
  ForLinePixels(x0, y0, x1, y1, [&](int x, int y) { Plot(x, y, c); });
}

Colour PixelCanvas::ReadPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return FromPixel(
      pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]);
}

void PixelCanvas::DrawPicture(const PixelCanvas& picture, int x, int y) {
  // Opaque copy: the picture's rows, clipped, as they lie.
  const int x0 = std::max(0, x), x1 = std::min(width, x + picture.Width());
  if (x0 < x1) {
    for (int row = 0; row < picture.Height(); ++row) {
      const int ty = y + row;
      if (ty < 0 || ty >= height) continue;
      std::memcpy(pixels.data() + static_cast<size_t>(ty) * static_cast<size_t>(width) + x0,
                  picture.Data() + static_cast<size_t>(row) * static_cast<size_t>(picture.Width()) +
                      (x0 - x),
                  static_cast<size_t>(x1 - x0) * sizeof(Pixel));
    }
  }
  ++generation;
}

}  // namespace gw::ui
