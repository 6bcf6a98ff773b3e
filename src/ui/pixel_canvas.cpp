/*
 * Draws boxes, points and lines into an in-memory pixel buffer, copies pixels between buffers and
 * finds where two of them differ. Drawing is cut down to the clip box, which is kept inside the
 * buffer, so the drawing calls need no second check against its edges. FillBox and Plot follow the
 * blending switch, while DrawPicture, PutRows and CopyBox store pixels as they come. Drawing and
 * resizing raise the generation counter; moving the clip does not.
 */
#include "ui/pixel_canvas.h"

#include <algorithm>
#include <cstring>

namespace gw::ui {

// Right and bottom edges are exclusive, so boxes that only touch share nothing. {0, 0, 10, 10} and
// {8, -2, 5, 5} give {8, 0, 2, 3}.
PixelBox Intersect(PixelBox a, PixelBox b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x0 >= x1 || y0 >= y1) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// Empty boxes are sorted out first, because their x and y would otherwise stretch the result
// towards a corner that holds no pixels.
PixelBox Union(PixelBox a, PixelBox b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// A box reaching past the buffer is trimmed here, and one wholly outside leaves an empty clip that
// blocks drawing. Rows are addressed without further checks, so this must hold.
void PixelCanvas::SetClip(PixelBox box) {
  clip = Intersect(box, {0, 0, width, height});
}

// The old pixels are dropped, not moved, and negative sizes become 0. The clip goes back to the
// full new area; the blending switch stays as it was.
void PixelCanvas::Resize(int w, int h, Colour fill) {
  width = std::max(0, w);
  height = std::max(0, h);
  clip = {0, 0, width, height};
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), ToPixel(fill));
  ++generation;
}

// Does no bounds check: the caller must have tested x and y, as Plot does.
void PixelCanvas::Put(int x, int y, Pixel p, int alpha) {
  Pixel& d = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  d = blending ? MixPixel(d, p, alpha) : p;
}

void PixelCanvas::FillBox(int x, int y, int w, int h, Colour c) {
  // A negative start shortens the box instead of shifting it: with the clip starting at 0, x = -3
  // and w = 5 fill columns 0 and 1.
  const int x0 = std::max(clip.x, x);
  const int y0 = std::max(clip.y, y);
  const int x1 = std::min(clip.x + clip.w, x + std::max(0, w));
  const int y1 = std::min(clip.y + clip.h, y + std::max(0, h));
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
  // Reading the first pixel is valid only because empty boxes have returned above. It primes the
  // pair lastIn and lastOut, which must change together.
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
  if (x < clip.x || y < clip.y || x >= clip.x + clip.w || y >= clip.y + clip.h) return;
  ++generation;
  Put(x, y, ToPixel(c), Alpha(c));
}

// Clipping happens pixel by pixel in Plot, so a line that starts or ends outside still shows its
// inner part at the right slope.
void PixelCanvas::Line(int x0, int y0, int x1, int y1, Colour c) {
  ForLinePixels(x0, y0, x1, y1, [&](int x, int y) { Plot(x, y, c); });
}

// Tests against the whole buffer, not the clip, so pixels outside the clip can still be read.
Colour PixelCanvas::ReadPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return FromPixel(
      pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]);
}

void PixelCanvas::DrawPicture(const PixelCanvas& picture, int x, int y) {
  // Opaque copy: the picture's rows, clipped, as they lie.
  const int x0 = std::max(clip.x, x), x1 = std::min(clip.x + clip.w, x + picture.Width());
  if (x0 < x1) {
    for (int row = 0; row < picture.Height(); ++row) {
      const int ty = y + row;
      if (ty < clip.y || ty >= clip.y + clip.h) continue;
      // x0 - x skips the picture columns cut off at the left: at x = -4 with the clip starting at
      // 0, copying begins at picture column 4.
      std::memcpy(pixels.data() + static_cast<size_t>(ty) * static_cast<size_t>(width) + x0,
                  picture.Data() + static_cast<size_t>(row) * static_cast<size_t>(picture.Width()) +
                      (x0 - x),
                  static_cast<size_t>(x1 - x0) * sizeof(Pixel));
    }
  }
  ++generation;
}

// `line` must hold n pixels even if few of them are visible, and must not overlap the target rows,
// since memcpy forbids that.
void PixelCanvas::PutRows(int x, int y, int rows, const Pixel* line, int n) {
  const int x0 = std::max(clip.x, x), x1 = std::min(clip.x + clip.w, x + std::max(0, n));
  const int y0 = std::max(clip.y, y), y1 = std::min(clip.y + clip.h, y + std::max(0, rows));
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row)
    std::memcpy(pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(width) + x0,
                line + (x0 - x), static_cast<size_t>(x1 - x0) * sizeof(Pixel));
  ++generation;
}

void PixelCanvas::CopyBox(const PixelCanvas& from, PixelBox box) {
  // Equal sizes let one offset address the same pixel in both buffers; with different sizes
  // nothing is copied.
  if (from.width != width || from.height != height) return;
  box = Intersect(box, clip);
  const int x0 = box.x, x1 = box.x + box.w;
  const int y0 = box.y, y1 = box.y + box.h;
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row) {
    const size_t at = static_cast<size_t>(row) * static_cast<size_t>(width) + x0;
    std::memcpy(pixels.data() + at, from.pixels.data() + at,
                static_cast<size_t>(x1 - x0) * sizeof(Pixel));
  }
  ++generation;
}

// Equal rows are passed over with one memcmp; the others widen the box. If row 2 differs at
// columns 3 and 5 and row 4 at column 7, the result is {3, 2, 5, 3}.
PixelBox DifferingBox(const PixelCanvas& a, const PixelCanvas& b) {
  const int w = a.Width(), h = a.Height();
  if (b.Width() != w || b.Height() != h) return {0, 0, w, h};
  if (w == 0 || h == 0) return {};
  int left = w, right = -1, top = -1, bottom = -1;
  const size_t rowBytes = static_cast<size_t>(w) * sizeof(Pixel);
  for (int y = 0; y < h; ++y) {
    const Pixel* pa = a.Data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    const Pixel* pb = b.Data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    if (std::memcmp(pa, pb, rowBytes) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
    // Only what widens the columns found so far needs looking at.
    for (int x = 0; x < left; ++x)
      if (pa[x] != pb[x]) {
        left = x;
        break;
      }
    for (int x = w - 1; x > right; --x)
      if (pa[x] != pb[x]) {
        right = x;
        break;
      }
  }
  if (top < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace gw::ui
