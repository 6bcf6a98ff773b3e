#include "stores/colour_model.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace gw {

// Every figure of both machines' colours, and where it comes from.
//
// Luminance, both machines: the colour chip drives the video's brightness from the four
// luminance bits through weights of 1, 2, 4 and 8, so its 16 levels are equal steps from
// black (0) to white (15); the text modes show the eight even ones. Black is 0 and level 15
// full white, which puts the brightest level shown ($x E) at 238, the built-in table's white.
//
// Saturation, both machines: the chip makes one carrier strength for every hue. 58 is the
// strongest that mid-grey (luminance 8, Y = 136) takes in every hue without leaving the RGB
// range: blue is Y + 2.032 U, and 136 + 2.032 x 58 = 254.
//
// NTSC: the colour burst lies at 180 degrees (-U). Hue 1 is the chip's undelayed carrier; on a
// set with its tint control centred it shows as gold, 45 degrees from the burst towards red
// (+V), where palettes taken from NTSC machines put it. Each further hue is one tap later on
// the chip's delay line, which the machine's colour adjustment sets so that the 15 hues take
// one whole turn: 24 degrees a hue, the circle read clockwise (from red towards blue), so hue 15
// falls one step short of hue 1 and shows a colour of its own between hue 14 and hue 1.
//
// PAL: the burst swings between 135 and 225 degrees, line by line, and hue 1 lies near the
// 135-degree swing: palettes taken from PAL machines put it at 138 to 141 degrees. 138 is the
// figure of that range at which no two of the darkest greens clip to one colour. The PAL chip
// spreads hues 1-15 over almost one turn, so hue 15 comes back within a few degrees of hue 1
// (captured PAL palettes show the two all but equal): 14 steps of 25.3 degrees, 354 in all.
const ColourModel kNtscModel = {
    .firstHue = 135.0, .hueStep = -24.0, .saturation = 58.0, .black = 0.0, .white = 255.0};
const ColourModel kPalModel = {
    .firstHue = 138.0, .hueStep = -25.3, .saturation = 58.0, .black = 0.0, .white = 255.0};

namespace {

int Channel(double v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
}

}  // namespace

Palette PaletteOfModel(const ColourModel& model) {
  Palette palette;
  for (int value = 0; value < kColourValues; ++value) {
    const int hue = value >> 4, lum = value & 0x0F;
    const double y = model.black + (model.white - model.black) * lum / 15.0;
    double u = 0, v = 0;
    if (hue != 0) {
      const double angle = (model.firstHue + model.hueStep * (hue - 1)) * std::numbers::pi / 180;
      u = model.saturation * std::cos(angle);
      v = model.saturation * std::sin(angle);
    }
    // The conversion of the PAL and NTSC standards (ITU-R BT.601's Y, U and V).
    palette.colours[static_cast<std::size_t>(value)] =
        Rgb(Channel(y + 1.140 * v), Channel(y - 0.395 * u - 0.581 * v), Channel(y + 2.032 * u));
  }
  return palette;
}

}  // namespace gw
