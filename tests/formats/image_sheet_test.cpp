#include "formats/image_sheet.h"

#include <gtest/gtest.h>

#include "font/glyph_test_util.h"

namespace gw {
namespace {

using testing::FromRows;
using testing::Picture;
using testing::RegisterLegend;
using testing::Span;
using Pic = std::vector<std::string>;

struct Sheet : ::testing::Test {
  AppState st;
  void SetUp() override {
    testing::UseTestPalette(st);
    st.currentSlot = 3;  // the sheet shows the current slot, not slot 1
  }
  ui::PixelCanvas Draw(int scaleIndex) {
    const SheetSize size = SheetSizeAt(scaleIndex);
    ui::PixelCanvas c(size.width, size.height);
    DrawFontSheet(c, st.fonts, st.currentSlot, ModeOf(st.displayMode), st.colours, scaleIndex);
    return c;
  }
  // Glyph cell (column, row) of the sheet at x1, one character per pixel.
  static Pic Cell(const ui::PixelCanvas& c, int column, int row) {
    return Picture(c, Span(8 * column, 8 * column + 7), Span(8 * row, 8 * row + 7),
                   RegisterLegend());
  }
};

TEST_F(Sheet, SizesAndLabels) {
  struct Case {
    int index, width, height;
    const char* label;
  };
  const Case cases[] = {{0, 256, 64, "Image size: 256x64"},
                        {1, 512, 128, "Image size: 512x128"},
                        {2, 768, 192, "Image size: 768x192"},
                        {3, 1024, 256, "Image size: 1024x256"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(SheetFactor(c.index), c.index + 1);
    EXPECT_EQ(SheetSizeAt(c.index).width, c.width);
    EXPECT_EQ(SheetSizeAt(c.index).height, c.height);
    EXPECT_EQ(SheetSizeText(c.index), c.label);
  }
  // An index from outside the list is drawn as x1 rather than at a size nobody asked for.
  EXPECT_EQ(SheetFactor(-1), 1);
  EXPECT_EQ(SheetFactor(4), 1);
}

TEST_F(Sheet, FontModeGlyphsAndTheirInverseCopies) {
  st.fonts.Glyph(3, 1) = FromRows({0x81, 0x42, 0x24, 0x18, 0, 0, 0, 0xFF});
  st.fonts.Glyph(3, 127) = FromRows({0xF0, 0, 0, 0, 0, 0, 0, 0x01});
  st.fonts.Glyph(1, 0) = FromRows({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});  // not shown
  const ui::PixelCanvas c = Draw(0);
  const Pic bak(8, "BBBBBBBB"), lum(8, "LLLLLLLL");
  EXPECT_EQ(Cell(c, 0, 0), bak);  // glyph 0 of an empty slot
  EXPECT_EQ(Cell(c, 0, 4), lum);  // and its inverse copy
  EXPECT_EQ(Cell(c, 1, 0), (Pic{"LBBBBBBL", "BLBBBBLB", "BBLBBLBB", "BBBLLBBB", "BBBBBBBB",
                                "BBBBBBBB", "BBBBBBBB", "LLLLLLLL"}));
  EXPECT_EQ(Cell(c, 1, 4), (Pic{"BLLLLLLB", "LBLLLLBL", "LLBLLBLL", "LLLBBLLL", "LLLLLLLL",
                                "LLLLLLLL", "LLLLLLLL", "BBBBBBBB"}));
  // Glyph 127 sits in the last column of the fourth row; its inverse in the last row.
  EXPECT_EQ(Cell(c, 31, 3), (Pic{"LLLLBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB",
                                 "BBBBBBBB", "BBBBBBBB", "BBBBBBBL"}));
  EXPECT_EQ(Cell(c, 31, 7), (Pic{"BBBBLLLL", "LLLLLLLL", "LLLLLLLL", "LLLLLLLL", "LLLLLLLL",
                                 "LLLLLLLL", "LLLLLLLL", "LLLLLLLB"}));
}

TEST_F(Sheet, GfxModePairsTakePf3OnlyInTheInverseHalf) {
  st.displayMode = DisplayMode::Gfx;
  // Pairs 00 01 10 11 in the first row; 11 11 00 00 in the last.
  st.fonts.Glyph(3, 40) = FromRows({0x1B, 0, 0, 0, 0, 0, 0, 0xF0});
  const ui::PixelCanvas c = Draw(0);
  const Pic upper = Cell(c, 8, 1), lower = Cell(c, 8, 5);
  EXPECT_EQ(upper.front(), "BB001122");
  EXPECT_EQ(lower.front(), "BB001133");
  EXPECT_EQ(upper.back(), "2222BBBB");
  EXPECT_EQ(lower.back(), "3333BBBB");
  EXPECT_EQ(upper[3], "BBBBBBBB");
  EXPECT_EQ(lower[3], "BBBBBBBB");  // an empty pair is BAK in both halves, not LUM
}

// Every scale is the x1 sheet with each pixel grown to an s by s block, and covers the whole
// picture (BAK here is not black, so any uncovered pixel would show).
TEST_F(Sheet, EveryScaleIsTheX1SheetEnlarged) {
  for (int g = 0; g < kGlyphs; ++g)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) st.fonts.SetPixel(3, g, x, y, ((g * 7 + x * 3 + y * 5) % 4) == 0);
  for (DisplayMode mode : {DisplayMode::Font, DisplayMode::Gfx}) {
    st.displayMode = mode;
    const ui::PixelCanvas one = Draw(0);
    for (int index = 0; index < kSheetScales; ++index) {
      SCOPED_TRACE(::testing::Message() << "mode " << int(mode) << " scale index " << index);
      const ui::PixelCanvas big = Draw(index);
      const int s = index + 1;
      int wrong = 0, black = 0;
      for (int y = 0; y < big.Height(); ++y)
        for (int x = 0; x < big.Width(); ++x) {
          wrong += big.ReadPixel(x, y) != one.ReadPixel(x / s, y / s);
          black += big.ReadPixel(x, y) == Rgb(0, 0, 0);
        }
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(black, 0);
    }
  }
}

TEST_F(Sheet, ACanvasLargerThanTheSheetIsBlackBeyondIt) {
  ui::PixelCanvas c(300, 70, Rgb(9, 9, 9));
  DrawFontSheet(c, st.fonts, st.currentSlot, ModeOf(st.displayMode), st.colours, 0);
  EXPECT_EQ(c.ReadPixel(255, 63), testing::kTestLum);  // inverse of an empty pixel
  EXPECT_EQ(c.ReadPixel(256, 0), Rgb(0, 0, 0));
  EXPECT_EQ(c.ReadPixel(0, 64), Rgb(0, 0, 0));
  EXPECT_EQ(c.ReadPixel(299, 69), Rgb(0, 0, 0));
}

}  // namespace
}  // namespace gw
