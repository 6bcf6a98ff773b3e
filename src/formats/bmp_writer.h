#pragma once

#include <cstdint>
#include <vector>

#include "ui/pixel_canvas.h"

namespace gw {

// The picture as a 24-bit BMP file: a 14-byte file header, a 40-byte info header, then the
// rows from the bottom up, each pixel blue, green, red, each row padded to a multiple of four
// bytes. An empty picture gives no bytes.
std::vector<std::uint8_t> EncodeBmp(const ui::PixelCanvas& picture);

}  // namespace gw
