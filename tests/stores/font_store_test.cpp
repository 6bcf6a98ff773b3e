/*
 * Checks how a packed font, 8 bytes a glyph with the top row first, turns into the font store's
 * pixels and back. The built-in font is compared with written-out rows, then serves as input for a
 * round trip through a slot. The other tests set single pixels or bytes by hand, because a bit
 * order reversed in both directions would still survive the round trip.
 */
#include "stores/font_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace gw {
namespace {

// Glyph g takes bytes 8g to 8g + 7: glyph 33 is bytes 264 to 271.
std::vector<int> Rows(const RawFont& f, int glyph) {
  return {f.begin() + 8 * glyph, f.begin() + 8 * glyph + 8};
}

TEST(DefaultFont, TellingRows) {
  struct Case {
    int glyph;
    std::vector<int> rows;
  } cases[] = {
      {0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {1, {0x00, 0x18, 0x18, 0x18, 0x18, 0x00, 0x18, 0x00}},
      {16, {0x00, 0x3C, 0x66, 0x6E, 0x76, 0x66, 0x3C, 0x00}},
      {33, {0x00, 0x18, 0x3C, 0x66, 0x66, 0x7E, 0x66, 0x00}},
      {64, {0x00, 0x36, 0x7F, 0x7F, 0x3E, 0x1C, 0x08, 0x00}},
      {97, {0x00, 0x00, 0x3C, 0x06, 0x3E, 0x66, 0x3E, 0x00}},
      {127, {0x10, 0x18, 0x1C, 0x1E, 0x1C, 0x18, 0x10, 0x00}},
  };
  RawFont buffer{};
  LoadDefaultFont(buffer);
  for (const Case& c : cases) EXPECT_EQ(Rows(buffer, c.glyph), c.rows) << "glyph " << c.glyph;
}

TEST(PackFont, UnpackThenPackGivesTheSameBytes) {
  FontStore fonts;
  RawFont in{};
  LoadDefaultFont(in);
  UnpackFont(fonts, 4, in);
  RawFont out{};
  PackFont(fonts, 4, 1, out);
  EXPECT_EQ(out, in);
  // The "!" reads as pixels: row 1 is 0001 1000.
  EXPECT_EQ(fonts.Pixel(4, 1, 3, 1), 1);
  EXPECT_EQ(fonts.Pixel(4, 1, 2, 1), 0);
}

TEST(PackFont, BitOrderAndSlotChoice) {
  FontStore fonts;
  for (int y = 0; y < 8; ++y) {
    fonts.SetPixel(3, 0, 0, y, 1);  // glyph 0: leftmost column
    fonts.SetPixel(3, 1, 7, y, 1);  // glyph 1: rightmost column
  }
  RawFont b{};
  PackFont(fonts, -1, 3, b);  // -1 packs the current slot
  EXPECT_EQ(Rows(b, 0), std::vector<int>(8, 0x80));
  EXPECT_EQ(Rows(b, 1), std::vector<int>(8, 0x01));
  // Nothing was drawn in slot 2, while b still holds the columns of slot 3: packing has to write
  // the zero bytes too.
  PackFont(fonts, 2, 3, b);  // an explicit slot whatever is current
  EXPECT_EQ(b, RawFont{});
}

TEST(UnpackFont, LeavesNoTraceOfOldContent) {
  FontStore fonts;
  // Row 5 of each glyph gets a pixel that is clear in the new bytes, so an unpack that only set
  // the one bits would leave it behind.
  for (int g = 0; g < kGlyphs; ++g) fonts.SetPixel(2, g, 5, 5, 1);
  RawFont b{};
  b[8 * 7 + 2] = 0x1B;  // pairs 00 01 10 11
  UnpackFont(fonts, 2, b);
  RawFont back{};
  PackFont(fonts, 2, 1, back);
  EXPECT_EQ(back, b);
  const int pairs[] = {fonts.Pair(2, 7, 0, 2), fonts.Pair(2, 7, 2, 2), fonts.Pair(2, 7, 4, 2),
                       fonts.Pair(2, 7, 6, 2)};
  EXPECT_EQ(std::vector<int>(pairs, pairs + 4), (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace gw
