#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ui/colour.h"

namespace gw::ui {

// The blending rule of every canvas: src at opacity a (0-255) over dst, per channel
// (src * a + dst * (255 - a)) / 255. The result is opaque.
constexpr Colour Mix(Colour dst, Colour src, int a) {
  const unsigned ua = static_cast<unsigned>(a & 0xFF), na = 255u - ua;
  const auto ch = [ua, na](int s, int d) {
    return static_cast<int>((static_cast<unsigned>(s) * ua + static_cast<unsigned>(d) * na) / 255u);
  };
  return Rgb(ch(Red(src), Red(dst)), ch(Green(src), Green(dst)), ch(Blue(src), Blue(dst)));
}

// A pixel as a canvas stores it: 0xFFRRGGBB, the layout of the window's backing store, so
// that the toolkit shows a buffer as it lies, without converting it. Colours go in and come
// out as Colour (0x00BBGGRR); only code writing straight into Data() meets this layout.
using Pixel = std::uint32_t;

constexpr Pixel ToPixel(Colour c) {
  return 0xFF000000u | (static_cast<Pixel>(Red(c)) << 16) | (static_cast<Pixel>(Green(c)) << 8) |
         static_cast<Pixel>(Blue(c));
}
constexpr Colour FromPixel(Pixel p) {
  return Rgb(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
             static_cast<int>(p & 0xFF));
}
template <std::size_t N>
constexpr std::array<Pixel, N> ToPixels(const std::array<Colour, N>& colours) {
  std::array<Pixel, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = ToPixel(colours[i]);
  return out;
}
// Mix on stored pixels: MixPixel(ToPixel(d), ToPixel(s), a) is ToPixel(Mix(d, s, a)). The rule
// treats the three channel bytes alike, so it applies to either byte order.
constexpr Pixel MixPixel(Pixel dst, Pixel src, int a) {
  return 0xFF000000u | Mix(dst, src, a);
}

// Calls put(x, y) for every pixel of the line from (x0, y0) to (x1, y1), both ends included, in
// order (Bresenham): exactly the pixels PixelCanvas::Line draws.
template <typename Put>
void ForLinePixels(int x0, int y0, int x1, int y1, Put put) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    put(x0, y0);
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

// A rectangle of a canvas's pixels; empty when w or h is 0.
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The part two boxes share; empty when they share none.
PixelBox Intersect(PixelBox a, PixelBox b);
// The smallest box holding both; an empty box adds nothing.
PixelBox Union(PixelBox a, PixelBox b);

// The pixels of one canvas: a plain buffer that the program draws into and the toolkit layer
// shows. Pixels are read and written as Colour values and stored as Pixel; what lies outside
// the buffer is clipped away.
class PixelCanvas {
 public:
  PixelCanvas() = default;
  PixelCanvas(int width, int height, Colour fill = 0) { Resize(width, height, fill); }

  void Resize(int width, int height, Colour fill = 0);
  int Width() const { return width; }
  int Height() const { return height; }

  // With blending on, every drawing call mixes its colour into the buffer by the colour's
  // opacity byte: out = (src * a + dst * (255 - a)) / 255. With it off, colours are written
  // as they are, opacity ignored.
  void SetBlending(bool on) { blending = on; }
  bool Blending() const { return blending; }

  void FillBox(int x, int y, int w, int h, Colour c);
  void Plot(int x, int y, Colour c);
  // A one-pixel line from (x0, y0) to (x1, y1), both ends included (Bresenham).
  void Line(int x0, int y0, int x1, int y1, Colour c);
  // The pixel at (x, y), 0x00BBGGRR; 0 outside the buffer.
  Colour ReadPixel(int x, int y) const;
  // Copies another buffer with its top-left corner at (x, y), opaque.
  void DrawPicture(const PixelCanvas& picture, int x, int y);

  // The rows, top first, each Width() pixels in the Pixel layout.
  // Writes the n pixels from `line`, opaque, at (x, y) and on the rows below, `rows` rows in
  // all, clipped: one row worked out once and copied to the rows that repeat it.
  void PutRows(int x, int y, int rows, const Pixel* line, int n);
  // Copies the box of `from`, a buffer of the same size, into the same place here.
  void CopyBox(const PixelCanvas& from, PixelBox box);

  // Limits every drawing call to a box of the buffer, until ClearClip (or a Resize). Code that
  // writes straight into Data() keeps to Clip() itself.
  void SetClip(PixelBox box);
  void ClearClip() { clip = {0, 0, width, height}; }
  PixelBox Clip() const { return clip; }

  const Pixel* Data() const { return pixels.data(); }
  // Writing through it counts as a change.
  Pixel* Data() {
    ++generation;
    return pixels.data();
  }
  // Bumped by every change, so the toolkit side can tell whether to repaint.
  std::uint64_t Generation() const { return generation; }

 private:
  void Put(int x, int y, Pixel p, int alpha);

  int width = 0;
  int height = 0;
  PixelBox clip;
  bool blending = false;
  std::uint64_t generation = 0;
  std::vector<Pixel> pixels;
};

// The smallest box holding every pixel in which two buffers of the same size differ; empty
// when they are equal. Buffers of different sizes differ everywhere: the box is a's whole area.
PixelBox DifferingBox(const PixelCanvas& a, const PixelCanvas& b);

}  // namespace gw::ui
