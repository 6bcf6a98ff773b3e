#pragma once

#include <cstdint>

namespace gw {

// A colour as the program keeps it: 0x00BBGGRR, red in the low byte. Drawing on a canvas with
// blending on reads the top byte as the opacity (0 transparent, 255 opaque).
using Colour = std::uint32_t;

constexpr Colour Rgb(int r, int g, int b) {
  return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int Red(Colour c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int Green(Colour c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int Blue(Colour c) {
  return static_cast<int>((c >> 16) & 0xFF);
}
constexpr int Alpha(Colour c) {
  return static_cast<int>(c >> 24);
}
// The same colour with opacity a in its top byte.
constexpr Colour WithAlpha(Colour c, int a) {
  return (c & 0x00FFFFFFu) | (static_cast<Colour>(a & 0xFF) << 24);
}
// The colour without its opacity byte.
constexpr Colour Opaque(Colour c) {
  return c & 0x00FFFFFFu;
}

}  // namespace gw
