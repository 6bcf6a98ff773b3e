#include "sets/set_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "font/glyph_test_util.h"

namespace gw {
namespace {

using testing::FromRows;
using testing::Legend;
using testing::Mix;
using testing::Picture;
using testing::Span;
using Pic = std::vector<std::string>;

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kEditorEmpty = Rgb(48, 48, 48);
constexpr Colour kDot = Rgb(112, 112, 112);
constexpr Colour kGrey64 = Rgb(64, 64, 64);  // editor cell lines, preview empties, viewer
constexpr Colour kPreviewLine = Rgb(80, 80, 80);
constexpr Colour kLight = Rgb(170, 170, 170);  // mask crosses, viewer separators

// Row 0 reads 00 01 10 11 as GFX pairs, row 1 the other way round.
const testing::Rows kPairs = {0b00011011, 0b11100100, 0, 0, 0, 0, 0, 0};
constexpr int kGlyph = 5;

struct SetDrawing : ::testing::Test {
  AppState st;
  void SetUp() override {
    testing::UseTestPalette(st);
    st.fonts.Glyph(1, kGlyph) = FromRows(kPairs);
    st.sets.Set(1)[0] = kGlyph;
  }
  Colour Reg(int i) const { return st.colours.Display(i); }
  static Legend With(std::initializer_list<std::pair<char, Colour>> extra) {
    Legend l = testing::RegisterLegend();
    l.insert(l.begin(), extra.begin(), extra.end());  // ahead of the registers: later wins
    return l;
  }
};

TEST_F(SetDrawing, EditorInFontModeWithAndWithoutGrid) {
  const Legend legend = With({{'_', kEditorEmpty}, {'+', kDot}, {'=', kGrey64}});
  ui::PixelCanvas c(400, 400);
  // Every 5 pixels, on the grid crossings and between them, over cells 0, 1, 5 and 6.
  const std::vector<int> xs = Span(0, 95, 5);
  const std::vector<int> ys = {0, 5, 10, 15, 20, 75, 80, 85, 90};
  DrawSetEditor(c, st);
  EXPECT_EQ(Picture(c, xs, ys, legend), (Pic{
                                            "BBBBBBLLLLBBLLLL=___",  // no dots on the top edge
                                            "BBBBBBLLLLBBLLLL=___",
                                            "+L+L+L+B+B+L+B+B=_+_",
                                            "LLLLLLBBBBLLBBBB=___",
                                            "+B+B+B+B+B+B+B+B=_+_",
                                            "BBBBBBBBBBBBBBBB=___",
                                            "====================",
                                            "________________=___",
                                            "+_+_+_+_+_+_+_+_=_+_",
                                        }));
  EXPECT_EQ(c.ReadPixel(390, 390), kDot);
  EXPECT_EQ(c.ReadPixel(395, 399), kEditorEmpty);  // no line along the far edges

  st.setEditorGrid = kOff;
  DrawSetEditor(c, st);
  EXPECT_EQ(Picture(c, xs, ys, legend), (Pic{
                                            "BBBBBBLLLLBBLLLL____",
                                            "BBBBBBLLLLBBLLLL____",
                                            "LLLLLLBBBBLLBBBB____",
                                            "LLLLLLBBBBLLBBBB____",
                                            "BBBBBBBBBBBBBBBB____",
                                            "BBBBBBBBBBBBBBBB____",
                                            "____________________",
                                            "____________________",
                                            "____________________",
                                        }));
}

TEST_F(SetDrawing, EditorInGfxNormalModeDrawsPairs) {
  st.displayMode = DisplayMode::Gfx;
  st.setEditorGrid = kOff;
  st.sets.Set(1)[1] = 200;  // no glyph code: shown as an empty cell
  ui::PixelCanvas c(400, 400);
  DrawSetEditor(c, st);
  // Pixel centres of cells 0 and 1.
  EXPECT_EQ(Picture(c, Span(5, 95, 10), {5, 15, 25}, With({{'_', kEditorEmpty}})), (Pic{
                                                                                       "BB001122__",
                                                                                       "221100BB__",
                                                                                       "BBBBBBBB__",
                                                                                   }));
}

TEST_F(SetDrawing, FontModeIgnoresTheDrawMode) {
  ui::PixelCanvas normal(400, 400), mask(400, 400);
  DrawSetEditor(normal, st);
  st.drawMode = DrawMode::Mask;
  DrawSetEditor(mask, st);
  EXPECT_TRUE(std::equal(normal.Data(), normal.Data() + 400 * 400, mask.Data()));
}

struct MaskCase {
  int slot;
  Pic picture;
  char crossing;  // where the two lines of the first pair's cross meet
};

TEST_F(SetDrawing, EditorInGfxMaskModeShowsTheNextSlotOnlyUpToSlotEight) {
  st.displayMode = DisplayMode::Gfx;
  st.drawMode = DrawMode::Mask;
  st.setEditorGrid = kOff;
  const Legend legend = With({
      {'x', Mix(Mix(kBlack, Reg(kPf0), 170), Reg(kBak), 17)},  // next slot's PF0 shows through
      {'o', Mix(Mix(kBlack, Reg(kBak), 170), Reg(kBak), 17)},  // next slot's BAK under BAK
      {'k', Mix(kBlack, Reg(kBak), 17)},                       // BAK over nothing
      {'+', Mix(kLight, Reg(kBak), 17)},                       // a cross line under BAK
  });
  const MaskCase cases[] = {
      {8, {"xx001122", "221100oo", "oooooooo"}, '+'},
      {9, {"kk001122", "221100kk", "kkkkkkkk"}, 'k'},  // slot 10 is never shown beneath
  };
  for (const MaskCase& m : cases) {
    SCOPED_TRACE(m.slot);
    st.currentSlot = m.slot;
    st.fonts.Glyph(m.slot, kGlyph) = FromRows(kPairs);
    st.fonts.Glyph(m.slot + 1, kGlyph) = FromRows({0b01010101, 0, 0, 0, 0, 0, 0, 0});
    ui::PixelCanvas c(400, 400);
    DrawSetEditor(c, st);
    EXPECT_EQ(Picture(c, Span(5, 75, 10), {5, 15, 25}, legend), m.picture);
    EXPECT_EQ(Picture(c, {10}, {5}, legend), Pic{std::string(1, m.crossing)});
  }
}

// The set editor in Mask mode box by box with the canvas's own blending and lines.
void ReferenceMaskEditor(ui::PixelCanvas& c, const AppState& st) {
  c.FillBox(0, 0, 400, 400, kBlack);
  const SetCells& set = st.sets.Set(st.currentSet);
  for (int k = 0; k < 25; ++k)
    if (set[k] == -1) c.FillBox(80 * (k % 5), 80 * (k / 5), 80, 80, kEditorEmpty);
  auto pair = [&](int v) { return st.colours.Display(PairRegister(v)); };
  for (int k = 0; k < 25; ++k) {
    if (set[k] == -1) continue;
    c.SetBlending(true);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; x += 2) {
        const int bx = 80 * (k % 5) + 10 * x, by = 80 * (k / 5) + 10 * y;
        const int v = st.fonts.Pair(st.currentSlot + 1, set[k], x, y);
        c.FillBox(bx, by, 20, 10, WithAlpha(pair(v), 170));
        if (v != 0) {
          c.Line(bx, by, bx + 20, by + 10, WithAlpha(kLight, 255));
          c.Line(bx, by + 10, bx + 20, by, WithAlpha(kLight, 255));
        }
        const int w = st.fonts.Pair(st.currentSlot, set[k], x, y);
        c.FillBox(bx, by, 20, 10, WithAlpha(pair(w), w == 0 ? 17 : 255));
      }
    c.SetBlending(false);
  }
}

TEST_F(SetDrawing, MaskModeMatchesBoxByBoxBlendingAcrossNeighbouringCells) {
  st.displayMode = DisplayMode::Gfx;
  st.drawMode = DrawMode::Mask;
  st.setEditorGrid = kOff;
  st.currentSlot = 3;
  unsigned seed = 12345;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int slot : {3, 4})
    for (int g = 0; g < 8; ++g) {
      testing::Rows rows{};
      for (int& r : rows) r = static_cast<int>(next() & 0xFF);
      st.fonts.Glyph(slot, g) = FromRows(rows);
    }
  // Crosses reach one pixel into the cell to the right and the one below, empty or not.
  SetCells& set = st.sets.Set(1);
  for (int k = 0; k < 25; ++k) set[k] = k % 4 == 3 ? -1 : static_cast<int>(next() % 8);
  // The editor is drawn again over its last picture: start from something else than black.
  ui::PixelCanvas fast(400, 400, Rgb(9, 99, 199)), reference(400, 400);
  DrawSetEditor(fast, st);
  ReferenceMaskEditor(reference, st);
  int differing = 0;
  for (int i = 0; i < 400 * 400; ++i) differing += fast.Data()[i] != reference.Data()[i];
  EXPECT_EQ(differing, 0);
}

TEST_F(SetDrawing, PreviewWithAndWithoutGridAndInGfxMode) {
  const Legend legend = With({{'_', kGrey64}, {'|', kPreviewLine}});
  ui::PixelCanvas c(80, 80);
  // Every other pixel over cells 0 and 1, and row 1's first line.
  const std::vector<int> xs = Span(0, 34, 2);
  const std::vector<int> ys = {0, 2, 4, 16};
  DrawSetPreview(c, st);
  EXPECT_EQ(Picture(c, xs, ys, legend), (Pic{
                                            "BBBLLBLL|_______|_",
                                            "LLLBBLBB|_______|_",
                                            "BBBBBBBB|_______|_",
                                            "||||||||||||||||||",
                                        }));
  st.setPreviewGrid = kOff;
  DrawSetPreview(c, st);
  EXPECT_EQ(Picture(c, xs, ys, legend), (Pic{
                                            "BBBLLBLL__________",
                                            "LLLBBLBB__________",
                                            "BBBBBBBB__________",
                                            "__________________",
                                        }));
  st.displayMode = DisplayMode::Gfx;
  st.drawMode = DrawMode::Mask;  // the preview has no mask form
  DrawSetPreview(c, st);
  EXPECT_EQ(Picture(c, xs, {0, 2}, legend), (Pic{"BB001122__________", "221100BB__________"}));
  EXPECT_EQ(c.ReadPixel(79, 79), kGrey64);
}

TEST_F(SetDrawing, AnimationFrameHasNoGridAndLeavesEmptyCellsBlack) {
  st.sets.Set(7)[6] = kGlyph;
  ui::PixelCanvas c(80, 80);
  DrawAnimationFrame(c, st, 7);
  // Cells 0 and 1 of rows 0 and 1 of set 7, every other pixel.
  EXPECT_EQ(Picture(c, Span(0, 30, 2), {0, 14, 16, 18}, testing::RegisterLegend()),
            (Pic{
                "................",
                "................",
                "........BBBLLBLL",
                "........LLLBBLBB",
            }));
  DrawAnimationFrame(c, st, 101);  // no such set: black
  EXPECT_EQ(c.ReadPixel(8, 0), kBlack);
}

TEST_F(SetDrawing, ViewerStripShowsTenSetsOnGreyWithSeparators) {
  st.sets.Set(2)[0] = kGlyph;
  st.sets.Set(10)[24] = kGlyph;
  ui::PixelCanvas c(800, 80);
  DrawSetsViewer(c, st);
  const Legend legend = With({{':', kGrey64}, {'|', kLight}});
  // Row 0 of the first two squares, every fourth pixel: set 1 cell 0, then set 2 cell 0
  // behind the separator at x = 80.
  EXPECT_EQ(Picture(c, Span(0, 100, 4), {0}, legend), Pic{"BBLL::::::::::::::::|BLL::"});
  EXPECT_EQ(c.ReadPixel(80, 79), kLight);
  EXPECT_EQ(c.ReadPixel(799, 79), Reg(kBak));  // set 10's last cell, pixel (7, 7)
  EXPECT_EQ(c.ReadPixel(0, 79), kGrey64);

  st.viewerFirstSet = 2;
  DrawSetsViewer(c, st);
  EXPECT_EQ(Picture(c, Span(0, 12, 4), {0}, legend), Pic{"BBLL"});  // set 2 leftmost
  EXPECT_EQ(c.ReadPixel(799 - 80, 79), Reg(kBak));
  EXPECT_EQ(c.ReadPixel(799, 79), kGrey64);
}

}  // namespace
}  // namespace gw
