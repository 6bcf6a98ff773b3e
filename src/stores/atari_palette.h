#pragma once

#include <array>

#include "ui/colour.h"

namespace gw {

constexpr int kHues = 16;
constexpr int kLuminances = 8;  // the even luminances 0, 2, ..., E

// AtariPalette: the display colour of every Atari colour value with an even luminance,
// indexed [hue][luminance / 2]. Hue F repeats hue 1.
extern const std::array<std::array<Colour, kLuminances>, kHues> AtariPalette;

// The display colour of an Atari colour value (hue in the high nibble, luminance in the low).
// An odd luminance shows as the even one below it; only the low byte of value counts.
Colour AtariColour(int value);

// The Atari colour value (hue x 16 + an even luminance) whose palette entry is nearest to c by
// squared RGB distance; of equally near entries the first in the table, hue by hue, so hue 1
// wins over the hue F that repeats it.
int NearestAtariValue(Colour c);

}  // namespace gw
