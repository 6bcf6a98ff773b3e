#pragma once

#include "stores/palette.h"

namespace gw {

// How a machine's video turns a colour value into a colour on the screen, in the terms of the
// composite signal: the four luminance bits set the brightness (Y); the four hue bits choose
// no colour carrier (hue 0, grey) or a carrier of one strength at one of 15 phases, which the
// set shows as a colour whose U and V are the carrier's cosine and sine.
struct ColourModel {
  double firstHue = 0;    // degrees round the U-V circle (U at 0, V at 90) where hue 1 lies
  double hueStep = 0;     // degrees from one hue to the next
  double saturation = 0;  // the carrier's strength, in units of the 0-255 luminance scale
  double black = 0;       // Y of luminance 0
  double white = 0;       // Y of luminance 15
};

extern const ColourModel kPalModel;
extern const ColourModel kNtscModel;

// The 256 colours of the model: Y, U and V made into red, green and blue by the conversion
// every PAL and NTSC set makes, each channel rounded and held within 0-255.
Palette PaletteOfModel(const ColourModel& model);

}  // namespace gw
