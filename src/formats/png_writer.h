#pragma once

#include <cstdint>
#include <vector>

#include "ui/pixel_canvas.h"

namespace gw {

// The picture as a PNG file through libpng: colour type RGB, 8 bits per channel, no alpha.
// No bytes when the picture is empty or libpng fails.
std::vector<std::uint8_t> EncodePng(const ui::PixelCanvas& picture);

}  // namespace gw
