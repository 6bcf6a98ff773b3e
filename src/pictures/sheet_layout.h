#pragma once

namespace gw {

// The picture sheet of a font: 32 glyph cells across and 8 cell rows down, glyphs 0-127 in the
// upper four rows and the same glyphs inverse (character codes 128-255) in the lower four. A
// cell is 8 x 8 sheet pixels, each drawn as a square of factor x factor picture pixels.
constexpr int kSheetColumns = 32;
constexpr int kSheetRows = 8;
constexpr int kSheetScales = 4;  // scale index 0-3: factor 1-4

struct SheetSize {
  int width = 0;
  int height = 0;
};

// The factor of a scale index (0-3 give 1-4; anything else is taken as index 0).
constexpr int SheetFactor(int scaleIndex) {
  return scaleIndex >= 0 && scaleIndex < kSheetScales ? scaleIndex + 1 : 1;
}

// The sheet's size in pixels at a scale index: 256 x 64 times the factor.
constexpr SheetSize SheetSizeAt(int scaleIndex) {
  const int s = SheetFactor(scaleIndex);
  return {kSheetColumns * 8 * s, kSheetRows * 8 * s};
}

// Sheets made elsewhere often hold the upper half alone, glyphs 0-127: 256 x 32 times the factor.
constexpr SheetSize UpperHalfSizeAt(int scaleIndex) {
  const SheetSize whole = SheetSizeAt(scaleIndex);
  return {whole.width, whole.height / 2};
}

// The scale index whose sheet, or the upper half of it, has exactly this size, or -1.
constexpr int SheetScaleOfSize(int width, int height) {
  for (int i = 0; i < kSheetScales; ++i)
    if (SheetSizeAt(i).width == width &&
        (SheetSizeAt(i).height == height || UpperHalfSizeAt(i).height == height))
      return i;
  return -1;
}

}  // namespace gw
