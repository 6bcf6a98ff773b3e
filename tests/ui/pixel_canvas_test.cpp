// The pixel buffer: its stored layout, blending, and the box in which two buffers differ.
#include "ui/pixel_canvas.h"

#include <gtest/gtest.h>

namespace gw::ui {
namespace {

// Pixels lie row after row, so 2,1 in a canvas 3 wide is entry 1 * 3 + 2 = 5. Each is stored with
// 0xFF in the top byte, above red, green and blue.
TEST(PixelCanvasTest, StoresPixelsAsTheScreenLaysThemOutAndReadsColoursBack) {
  PixelCanvas c(3, 2, Rgb(1, 2, 3));
  c.Plot(2, 1, Rgb(0x12, 0x34, 0x56));
  EXPECT_EQ(c.Data()[0], 0xFF010203u);
  EXPECT_EQ(c.Data()[5], 0xFF123456u);
  EXPECT_EQ(c.ReadPixel(0, 0), Rgb(1, 2, 3));
  EXPECT_EQ(c.ReadPixel(2, 1), Rgb(0x12, 0x34, 0x56));
  EXPECT_EQ(c.ReadPixel(3, 0), 0u);  // outside
  // Opacity bytes never reach the buffer.
  c.Plot(1, 0, WithAlpha(Rgb(9, 8, 7), 40));
  EXPECT_EQ(c.Data()[1], 0xFF090807u);
}

TEST(PixelCanvasTest, BlendedFillMixesEveryPixelWithWhatLiesUnderIt) {
  // Stripes and single odd pixels under the box: each must get its own mix.
  PixelCanvas c(7, 5), reference(7, 5);
  const Colour under[] = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(10, 20, 30)};
  // Row 2 comes out in a single colour, as 3x leaves no remainder, while in the other rows
  // neighbouring pixels differ.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) c.Plot(x, y, under[(x * y + x) % 3]);
  // The colours are kept aside before the fill, because each mix has to be worked out from what
  // was there before it.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) reference.Plot(x, y, c.ReadPixel(x, y));
  const Colour paint = WithAlpha(Rgb(200, 100, 50), 170);
  c.SetBlending(true);
  c.FillBox(1, 1, 5, 3, paint);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      // A box 5 wide and 3 high from 1,1 covers columns 1 to 5 and rows 1 to 3; the ring around it
      // must stay unchanged.
      const bool inside = x >= 1 && x < 6 && y >= 1 && y < 4;
      const Colour was = reference.ReadPixel(x, y);
      EXPECT_EQ(c.ReadPixel(x, y), inside ? Mix(was, paint, 170) : was) << x << "," << y;
    }
}

// For changes at 4,1, 1,3 and 8,4 the box spans columns 1 to 8 and rows 1 to 4, so the first
// differing row alone can't settle its left and right sides.
TEST(PixelCanvasTest, DifferingBoxHoldsEveryChangedPixelAndNoMore) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> changed;
    PixelBox box;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one pixel", {{3, 2}}, {3, 2, 1, 1}},
      {"the corners", {{0, 0}, {9, 5}}, {0, 0, 10, 6}},
      {"a later row reaching further left and right", {{4, 1}, {1, 3}, {8, 4}}, {1, 1, 8, 4}},
      {"the last pixel", {{9, 5}}, {9, 5, 1, 1}},
  };
  for (const Case& k : cases) {
    PixelCanvas a(10, 6, Rgb(5, 5, 5)), b(10, 6, Rgb(5, 5, 5));
    // One step of blue is the smallest difference, and it must already count.
    for (const auto& [x, y] : k.changed) b.Plot(x, y, Rgb(5, 5, 6));
    EXPECT_EQ(DifferingBox(a, b), k.box) << k.name;
    // Copying just the expected box has to make the canvases equal, which proves no change lies
    // outside it.
    a.CopyBox(b, k.box);
    EXPECT_TRUE(DifferingBox(a, b).Empty()) << k.name;
  }
  // Canvases of different sizes differ as a whole: the box is all of the first one.
  EXPECT_EQ(DifferingBox(PixelCanvas(4, 3), PixelCanvas(3, 4)), (PixelBox{0, 0, 4, 3}));
}

}  // namespace
}  // namespace gw::ui
