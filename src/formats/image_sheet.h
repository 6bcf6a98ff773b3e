#pragma once

#include <string>

#include "context/app_state.h"
#include "ui/pixel_canvas.h"

namespace gw {

// The picture sheet of a font: 32 glyph cells across and 8 cell rows down, glyphs 0-127 in the
// upper four rows and the same glyphs inverse (character codes 128-255) in the lower four.
constexpr int kSheetColumns = 32;
constexpr int kSheetRows = 8;
constexpr int kSheetScales = 4;  // scale index 0-3: factor 1-4

struct SheetSize {
  int width = 0;
  int height = 0;
};

// The factor of a scale index (0-3 give 1-4; anything else is taken as index 0).
int SheetFactor(int scaleIndex);
// The sheet's size in pixels at a scale index: 256 x 64 times the factor.
SheetSize SheetSizeAt(int scaleIndex);
// The size label of the image export: "Image size: 256x64".
std::string SheetSizeText(int scaleIndex);

// Draws the sheet of the current font slot at the scale index, in the current display mode and
// display colours, with its top-left corner at (0, 0). What the sheet does not cover is black.
void DrawFontSheet(ui::PixelCanvas& canvas, const AppState& st, int scaleIndex);

}  // namespace gw
