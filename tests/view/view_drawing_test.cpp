#include "view/view_drawing.h"

#include <gtest/gtest.h>

#include "font/glyph_test_util.h"

namespace gw {
namespace {

using testing::FromRows;
using testing::Picture;
using testing::Span;
using Pic = std::vector<std::string>;

constexpr Colour kGrid = Rgb(48, 48, 48);
constexpr Colour kWhite = Rgb(255, 255, 255);

// Row 0 reads 00 01 10 11 as GFX pairs, row 1 the other way round; the rest is empty.
const testing::Rows kPairs = {0b00011011, 0b11100100, 0, 0, 0, 0, 0, 0};
constexpr int kGlyph = 5;

struct ViewDrawing : ::testing::Test {
  AppState st;
  ui::PixelCanvas canvas{512, 384};
  void SetUp() override {
    testing::UseTestPalette(st);  // BAK is blue, so empty black cells stand out
    st.fonts.Glyph(1, kGlyph) = FromRows(kPairs);
    st.exportRegion = {0, 0, 0, 0};  // a valid region of no size: no frame to see
  }
  testing::Legend Legend() const {
    testing::Legend l = testing::RegisterLegend();
    l.push_back({'#', kGrid});
    l.push_back({'W', kWhite});
    return l;
  }
  // One character per glyph pixel (2 x 2) over the first `cells` cells of the top row, the
  // first two glyph rows.
  Pic TopRow(int cells) const {
    return Picture(canvas, Span(1, 16 * cells - 1, 2), {1, 3}, Legend());
  }
};

TEST_F(ViewDrawing, NormalAndInverseCellsInBothModes) {
  st.view.At(0, 0) = kGlyph;                       // normal
  st.view.At(1, 0) = kGlyph + kViewInverseOffset;  // 132: the same glyph, inverse
  st.view.At(2, 0) = -1;                           // empty: black, not BAK
  DrawView(canvas, st, std::nullopt);
  EXPECT_EQ(TopRow(3), (Pic{
                           "BBBLLBLLLLLBBLBB........",
                           "LLLBBLBBBBBLLBLL........",
                       }));
  st.displayMode = DisplayMode::Gfx;
  DrawView(canvas, st, std::nullopt);
  EXPECT_EQ(TopRow(3), (Pic{
                           "BB001122BB001133........",
                           "221100BB331100BB........",
                       }));
}

// The screen mode chooses how cells are drawn, whatever the display mode: 2 as FONT, 4 and 5 as
// GFX, 6 and 7 glyph (byte & 63) in the ink of the screen byte's top two bits on BAK.
TEST_F(ViewDrawing, EveryScreenModeDrawsTheCellsScreenBytes) {
  st.view.At(0, 0) = kGlyph;                            // $05: PF0
  st.view.At(1, 0) = kGlyph + 64;                       // $45: PF1
  st.view.At(2, 0) = kGlyph + kViewInverseOffset;       // $85: PF2
  st.view.At(3, 0) = kGlyph + 64 + kViewInverseOffset;  // $C5: PF3
  const Pic inks = {
      "BBB00B00BBB11B11BBB22B22BBB33B33",
      "000BB0BB111BB1BB222BB2BB333BB3BB",
  };
  const struct {
    DisplayMode display;
    int antic;
    Pic shown;
  } cases[] = {
      {DisplayMode::Font, 6, inks},
      {DisplayMode::Gfx, 7, inks},
      {DisplayMode::Font,
       5,
       {"BB001122BB001122BB001133BB001133", "221100BB221100BB331100BB331100BB"}},
      {DisplayMode::Gfx,
       2,
       {"BBBLLBLLBBBLLBLLLLLBBLBBLLLBBLBB", "LLLBBLBBLLLBBLBBBBBLLBLLBBBLLBLL"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.antic);
    // Glyph 69 is drawn in 2, 4 and 5; in 6 and 7 its code shows glyph 5.
    const bool small = c.antic >= 6;
    st.fonts.Glyph(1, kGlyph + 64) =
        FromRows(small ? testing::Rows{0xFF, 0xFF, 0, 0, 0, 0, 0, 0} : kPairs);
    st.displayMode = c.display;
    st.screenMode = ScreenMode{c.antic};
    DrawView(canvas, st, std::nullopt);
    EXPECT_EQ(TopRow(4), c.shown);
  }
}

TEST_F(ViewDrawing, CellValuesAtTheEdgesOfTheirRanges) {
  for (auto& row : st.fonts.Glyph(1, 127).px) row.fill(1);
  for (auto& row : st.fonts.Glyph(1, 1).px) row.fill(1);
  const struct {
    int value;
    char shown;  // colour of a pixel of the cell
  } cases[] = {
      {127, 'L'},  // glyph 127 as it is: +127 makes 127 normal, not inverse
      {128, 'B'},  // inverse glyph 1
      {254, 'B'},  // inverse glyph 127
      {255, '.'},  // nothing the map may hold is drawn
      {-2, '.'},  {100000, '.'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    st.view.At(3, 3) = c.value;
    DrawView(canvas, st, std::nullopt);
    EXPECT_EQ(Picture(canvas, {56}, {56}, Legend()), Pic{std::string(1, c.shown)});
  }
}

TEST_F(ViewDrawing, GridLinesLieOverGlyphsAndEmptyCells) {
  for (auto& row : st.fonts.Glyph(1, 9).px) row.fill(1);
  st.view.At(0, 0) = 9;
  st.view.At(1, 1) = 9;
  st.viewGrid = kOn;
  st.exportRegion = {50, 30, 1, 1};  // out of the picture
  DrawView(canvas, st, std::nullopt);
  // Pixels 0, 8, 15, 16, 17, 24, 31, 32, 33 across and down.
  const std::vector<int> at = {0, 8, 15, 16, 17, 24, 31, 32, 33};
  EXPECT_EQ(Picture(canvas, at, at, Legend()), (Pic{
                                                   "LLL#...#.",
                                                   "LLL#...#.",
                                                   "LLL#...#.",
                                                   "#########",
                                                   "...#LLL#.",
                                                   "...#LLL#.",
                                                   "...#LLL#.",
                                                   "#########",
                                                   "...#...#.",
                                               }));
  st.viewGrid = kOff;
  DrawView(canvas, st, std::nullopt);
  EXPECT_EQ(canvas.ReadPixel(16, 40), Rgb(0, 0, 0));
  // The last lines: x 944 and y 624, on a canvas that holds the whole map.
  ui::PixelCanvas whole(964, 644);
  st.viewGrid = kOn;
  DrawView(whole, st, std::nullopt);
  EXPECT_EQ(whole.ReadPixel(944, 5), kGrid);
  EXPECT_EQ(whole.ReadPixel(5, 624), kGrid);
  EXPECT_EQ(whole.ReadPixel(959, 5), Rgb(0, 0, 0));  // no line on the right edge
  EXPECT_EQ(whole.ReadPixel(5, 639), Rgb(0, 0, 0));
}

TEST_F(ViewDrawing, SetPreviewFollowsAPositionAndSkipsEmptySetCells) {
  for (auto& row : st.fonts.Glyph(1, 9).px) row.fill(1);
  SetCells& set = st.sets.Set(1);
  set[0] = 9;            // (0, 0)
  set[6] = kGlyph;       // (1, 1), drawn as a normal cell
  st.view.At(2, 1) = 9;  // under the empty set cell (1, 0): stays visible
  st.view.At(2, 2) = 9;  // under set cell (1, 1): covered
  st.currentSet = 1;
  st.displayMode = DisplayMode::Gfx;
  DrawView(canvas, st, ui::Point{16, 16});
  // One character per 4 x 2 pair box over cells (1..3, 1..2), the first two glyph rows.
  const std::vector<int> xs = Span(17, 63, 4);
  EXPECT_EQ(Picture(canvas, xs, {17, 19, 33, 35}, Legend()), (Pic{
                                                                 "22222222....",
                                                                 "22222222....",
                                                                 "....B012....",
                                                                 "....210B....",
                                                             }));
  // Reaching past the canvas is clipped, and without a position there is no preview.
  DrawView(canvas, st, ui::Point{508, 380});
  EXPECT_EQ(canvas.ReadPixel(511, 383), st.colours.Display(kPf2));
  DrawView(canvas, st, std::nullopt);
  EXPECT_EQ(canvas.ReadPixel(17, 17), Rgb(0, 0, 0));
}

TEST_F(ViewDrawing, ExportFrameOnlyAroundAValidRegion) {
  ui::PixelCanvas whole(964, 644);
  const struct {
    ExportRegion region;
    bool framed;
  } cases[] = {
      {{0, 0, 59, 39}, true},  // sums 59 and 39: the largest valid region
      {{1, 0, 59, 4}, false},  // Start X + Width = 60
      {{0, 1, 4, 39}, false},  // Start Y + Height = 40
      {{10, 0, 50, 4}, false},
      {{0, 45, 4, 0}, false},  // a Start Y only the up/down control reaches
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.region.startX * 1000 + c.region.startY);
    st.exportRegion = c.region;
    DrawView(whole, st, std::nullopt);
    const ExportRegion& r = c.region;
    EXPECT_EQ(whole.ReadPixel(16 * r.startX, 16 * r.startY + 8) == kWhite, c.framed);
  }
  // The outline: top and left from the corner, right at x + width, bottom at y + height; the
  // far corner itself stays out.
  st.exportRegion = {1, 1, 2, 1};
  DrawView(canvas, st, std::nullopt);
  const std::vector<int> xs = {15, 16, 17, 47, 48, 49};
  const std::vector<int> ys = {15, 16, 17, 31, 32, 33};
  EXPECT_EQ(Picture(canvas, xs, ys, Legend()), (Pic{
                                                   "......",
                                                   ".WWWW.",
                                                   ".W..W.",
                                                   ".W..W.",
                                                   ".WWW..",
                                                   "......",
                                               }));
}

TEST_F(ViewDrawing, AWideCanvasIsClearedBeyondTheMap) {
  ui::PixelCanvas wide(964, 620);
  st.sets.Set(1)[1] = kGlyph;
  st.fonts.Glyph(1, kGlyph).px[7].fill(1);
  DrawView(wide, st, ui::Point{944, 0});  // the set's second column lies at x 960-975
  EXPECT_EQ(wide.ReadPixel(962, 15), st.colours.Display(kLum));
  DrawView(wide, st, std::nullopt);
  EXPECT_EQ(wide.ReadPixel(962, 15), Rgb(0, 0, 0));
}

}  // namespace
}  // namespace gw
