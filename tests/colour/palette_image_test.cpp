#include <gtest/gtest.h>

#include "colour/palette_image.h"
#include "stores/atari_palette.h"
#include "stores/colour_registers.h"

namespace gw {
namespace {

TEST(AtariPalette, ColoursOfValues) {
  struct Case {
    int value;
    Colour colour;
  };
  const Case cases[] = {
      {0x00, Rgb(0, 0, 0)},          {0x0E, Rgb(238, 238, 238)},    {0x86, Rgb(44, 119, 207)},
      {0x87, Rgb(44, 119, 207)},  // odd luminance: the even one below
      {0x1E, Rgb(255, 226, 138)},    {0xFE, Rgb(255, 226, 138)},  // hue F repeats hue 1
      {0xE0, Rgb(0x23, 0x09, 0x00)}, {0x7A, Rgb(0x85, 0x9F, 0xFF)},
  };
  for (const Case& c : cases) EXPECT_EQ(AtariColour(c.value), c.colour) << "value " << c.value;
  for (int lum = 0; lum < kLuminances; ++lum)
    EXPECT_EQ(AtariPalette[15][lum], AtariPalette[1][lum]);
  // The registers start with the palette colours of their start values.
  for (int i = 1; i <= kRegisters; ++i) EXPECT_EQ(AtariColour(kStartValues[i]), kStartDisplay[i]);
}

bool OnGridLine(int x, int y) {
  const bool vertical = x % 16 == 0 && x >= 16 && x <= 144 && y >= 16 && y <= 272;
  const bool horizontal = y % 16 == 0 && y >= 16 && y <= 272 && x >= 16 && x <= 144;
  return vertical || horizontal;
}

// Column headings over the cells within y = 3..11, row headings at x = 5..11.
bool InHeading(int x, int y) {
  const bool columnHeading = y >= 3 && y <= 11 && x >= 16 && x < 144 && x % 16 >= 2;
  const bool rowHeading = x >= 5 && x <= 11 && y >= 16 && y < 272 && y % 16 >= 1;
  return columnHeading || rowHeading;
}

TEST(PaletteImage, GridCellsHeadingsAndMargins) {
  const ui::PixelCanvas& img = PaletteImage();
  ASSERT_EQ(img.Width(), 161);
  ASSERT_EQ(img.Height(), 289);
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      const Colour p = img.ReadPixel(x, y);
      const int value = PaletteValueAt(x, y);
      if (OnGridLine(x, y)) {
        ASSERT_EQ(p, Rgb(1, 1, 1)) << x << "," << y;
      } else if (value >= 0) {
        ASSERT_EQ(p, AtariColour(value)) << x << "," << y;
        ASSERT_NE(p, Rgb(1, 1, 1)) << x << "," << y;
      } else if (InHeading(x, y)) {
        ASSERT_TRUE(p == Rgb(0, 0, 0) || p == Rgb(240, 240, 240)) << x << "," << y;
      } else {
        ASSERT_EQ(p, Rgb(240, 240, 240)) << x << "," << y;
      }
    }
  }
  // Every heading has ink: eight over the columns, sixteen down the left edge.
  auto inked = [&](int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        if (img.ReadPixel(x, y) == Rgb(0, 0, 0)) return true;
    return false;
  };
  for (int c = 1; c <= 8; ++c) EXPECT_TRUE(inked(16 * c + 1, 3, 15, 9)) << "column " << c;
  for (int r = 1; r <= 16; ++r) EXPECT_TRUE(inked(5, 16 * r + 1, 7, 15)) << "row " << r;
}

TEST(PaletteImage, PointsMapToCellValues) {
  struct Case {
    int x, y, value;
  };
  const Case cases[] = {
      {64, 144, 0x86}, {79, 159, 0x86},  // the whole cell, its grid lines included
      {16, 16, 0x00},  {143, 47, 0x1E}, {143, 271, 0xFE}, {15, 100, -1},
      {100, 15, -1},                    // heading strips
      {144, 100, -1},  {160, 100, -1},  // right margin
      {100, 272, -1},  {100, 288, -1},  // bottom margin
      {-1, 20, -1},    {20, -1, -1},    {-15, -15, -1},   {1000, 1000, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(PaletteValueAt(c.x, c.y), c.value) << c.x << "," << c.y;
}

}  // namespace
}  // namespace gw
