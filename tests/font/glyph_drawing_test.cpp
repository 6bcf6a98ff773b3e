/*
 * Draws the glyph overview, the glyph editor, the selected glyph preview and the clipboard swatch
 * into in-memory canvases and checks their pixels. Two kinds of check work together: hand-written
 * pictures, where a legend turns sampled colours into letters, and reference painters that build
 * the same image from plain boxes and lines for a comparison pixel by pixel. Slot, display mode,
 * draw mode and edited glyph are set on the fixture's state before drawing, because the drawing
 * functions read them from there. A fresh state has slot 1, glyph 1 and Font mode, which the
 * shorter tests rely on.
 */
#include "font/glyph_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "glyph_test_util.h"

namespace gw {
namespace {

using testing::FromRows;
using testing::Legend;
using testing::Mix;
using testing::Picture;
using testing::Span;
using Pic = std::vector<std::string>;

constexpr Colour kSeparator = Rgb(48, 48, 48);
constexpr Colour kDot = Rgb(64, 64, 64);
constexpr Colour kCross = Rgb(170, 170, 170);
constexpr Colour kBlack = Rgb(0, 0, 0);

// GoogleTest builds a new fixture for each test, so changes to the state don't carry over. With
// the test palette loaded, expected colours can be named by register.
struct GlyphDrawing : ::testing::Test {
  AppState st;
  void SetUp() override { testing::UseTestPalette(st); }
  Colour Reg(int i) const { return st.colours.Display(i); }
};

// The overview exactly as its boxes and lines are laid out, one box per glyph pixel.
void ReferenceOverview(ui::PixelCanvas& c, const AppState& st) {
  // The fill covers 570 by 135 whatever the canvas size, so a larger canvas keeps its old colour
  // outside that area. Boxes cover only 16 of each 17-pixel step, and the black laid down here is
  // what remains in the gap.
  c.FillBox(0, 0, 570, 135, kBlack);
  for (int block = 0; block < 2; ++block)
    for (int g = 0; g < kGlyphs; ++g) {
      // With 32 glyphs to a row, four rows of 17 pixels make a block 68 high, and the inverse
      // block follows directly. Glyph 33 in the inverse block lands at left 17 * 1 = 17 and top 68
      // + 17 * 1 = 85.
      const int left = 17 * (g % 32), top = 68 * block + 17 * (g / 32);
      const GlyphGrid& glyph = st.fonts.Glyph(st.currentSlot, g);
      for (int y = 0; y < 8; ++y) {
        // Font mode draws eight boxes of 2 by 2 per row, one per bit. Gfx reads two bits as one
        // colour number, so x steps by 2 and a box is 4 wide.
        if (st.displayMode == DisplayMode::Font)
          for (int x = 0; x < 8; ++x)
            c.FillBox(left + 2 * x, top + 2 * y, 2, 2,
                      st.colours.Display(PixelRegister(glyph.Get(x, y), block == 1)));
        else
          for (int x = 0; x < 8; x += 2)
            c.FillBox(left + 2 * x, top + 2 * y, 4, 2,
                      st.colours.Display(PairRegister(glyph.Pair(x, y), block == 1)));
      }
    }
  // The lines come last because they run over the first pixel row or column of each cell after the
  // first: the line at y 17 hides the upper half of the top glyph row in the cells that start
  // there. Drawn before the boxes, they would be painted over.
  for (int i = 1; i <= 7; ++i) c.Line(0, 17 * i, 569, 17 * i, kSeparator);
  for (int j = 1; j <= 31; ++j) c.Line(17 * j, 0, 17 * j, 139, kSeparator);
}

// The glyph editor box by box, with the canvas's own blending for Mask mode.
void ReferenceEditor(ui::PixelCanvas& c, const AppState& st) {
  c.FillBox(0, 0, 240, 240, kBlack);
  if (st.editedGlyph != -1) {
    const GlyphGrid& g = st.fonts.Glyph(st.currentSlot, st.editedGlyph);
    auto pair = [&](int v) { return st.colours.Display(PairRegister(v)); };
    // Font is tested first, so the draw mode has no effect there; the Mask layers exist in Gfx
    // only.
    if (st.displayMode == DisplayMode::Font) {
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          c.FillBox(30 * x, 30 * y, 30, 30, st.colours.Display(PixelRegister(g.Get(x, y))));
    } else if (st.drawMode == DrawMode::Normal) {
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; x += 2) c.FillBox(30 * x, 30 * y, 60, 30, pair(g.Pair(x, y)));
    } else {
      // Mask stacks two layers in each box: the next slot's pair with its cross, then the current
      // slot's pair. The order matters, since the upper layer has to tint or hide what is already
      // on the canvas.
      c.SetBlending(true);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; x += 2) {
          const int bx = 30 * x, by = 30 * y;
          // The bound lets slot 8 look into slot 9 but keeps slot 9 from showing slot 10.
          if (st.currentSlot + 1 < 10) {
            const int u = st.fonts.Pair(st.currentSlot + 1, st.editedGlyph, x, y);
            c.FillBox(bx, by, 60, 30, WithAlpha(pair(u), 170));
            if (u != 0) {
              c.Line(bx, by, bx + 60, by + 30, WithAlpha(kCross, 255));
              c.Line(bx, by + 30, bx + 60, by, WithAlpha(kCross, 255));
            }
          }
          const int v = g.Pair(x, y);
          // Background pairs go on at alpha 17, so the layer beneath shows through with a slight
          // tint. The other pairs are opaque and cover both the lower pair and its cross.
          c.FillBox(bx, by, 60, 30, WithAlpha(pair(v), v == 0 ? 17 : 255));
        }
      c.SetBlending(false);
    }
  }
  // The dots go on after the glyph boxes so that no box covers them, and they appear even without
  // an edited glyph. Rows start at 1 and columns at 0, so the left edge has dots and the top edge
  // has none.
  for (int i = 1; i <= 7; ++i)
    for (int j = 0; j <= 7; ++j) c.Plot(30 * j, 30 * i, kDot);
}

void ExpectSameCanvas(const ui::PixelCanvas& a, const ui::PixelCanvas& b, const std::string& what) {
  // Equal sizes are asserted before the pixels are compared, because mismatch takes its end from
  // the first canvas only; a smaller second one would be read past its end.
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  const Colour* end = a.Data() + a.Width() * a.Height();
  const auto [pa, pb] = std::mismatch(a.Data(), end, b.Data());
  if (pa != end) {
    // Pixels are stored row by row, so the index splits into column and row: on a canvas 543 wide,
    // index 1100 is (14, 2).
    const long i = pa - a.Data();
    ADD_FAILURE() << what << ": first difference at (" << i % a.Width() << ", " << i / a.Width()
                  << ")";
  }
}

// Fonts with something in every slot: the default font, and in the next slots variations of
// it, so that the Mask drawing has colours beneath as well as background.
void FillSlots(AppState& st) {
  // Slot 1 is the source of the copies and has to stay as loaded, so filling starts at 2.
  for (int s = 2; s <= kSlots; ++s)
    for (int g = 0; g < kGlyphs; ++g) {
      GlyphGrid& glyph = st.fonts.Glyph(s, g);
      // The factor 5 has no common divisor with 128, so within a slot each glyph gets a different
      // source: in slot 2, glyph 1 takes glyph 7 and glyph 2 takes glyph 12.
      glyph = st.fonts.Glyph(1, (g * 5 + s) % kGlyphs);
      // Even slots also flip one pixel per row along a diagonal that wraps: for glyph 6 the
      // columns run 6, 7, 0, 1 and on.
      if (s % 2 == 0)
        for (int y = 0; y < 8; ++y) glyph.px[y][(g + y) % 8] ^= 1;
    }
}

Legend OverviewLegend() {
  Legend l = testing::RegisterLegend();
  l.push_back({'-', kSeparator});
  return l;
}

TEST_F(GlyphDrawing, OverviewFontShowsGlyphsInverseBelowAndTheSeparators) {
  // This is the exact extent of the cells: 31 * 17 + 16 = 543 across and 7 * 17 + 16 = 135 down,
  // with no gap after the last one.
  ui::PixelCanvas c(543, 135);
  DrawFontOverview(c, st);
  // The first three cells of the first row: space, "!", the quote. Row 1 of "!" is 0001 1000;
  // each cell after the first starts with a separator column and ends with a black one.
  EXPECT_EQ(Picture(c, Span(0, 35), {0, 2, 14, 15, 16, 17, 18}, OverviewLegend()),
            (Pic{"BBBBBBBBBBBBBBBB.-BBBBBBBBBBBBBBB.-B", "BBBBBBBBBBBBBBBB.-BBBBBLLLLBBBBBB.-B",
                 "BBBBBBBBBBBBBBBB.-BBBBBBBBBBBBBBB.-B", "BBBBBBBBBBBBBBBB.-BBBBBBBBBBBBBBB.-B",
                 ".................-................-.", "------------------------------------",
                 "BBBBBBBBBBBBBBBB.-BBBBBBBBBBBBBBB.-B"}));
  // Into the inverse block at y 68: space is a solid LUM square, "!" turns BAK on LUM.
  EXPECT_EQ(Picture(c, Span(0, 35), {66, 67, 68, 69, 71, 83, 84, 85}, OverviewLegend()),
            (Pic{"BBBBBBBBBBBBBBBB.-BBBBBBBBBBBBBBB.-B", ".................-................-.",
                 "------------------------------------", "LLLLLLLLLLLLLLLL.-LLLLLLLLLLLLLLL.-L",
                 "LLLLLLLLLLLLLLLL.-LLLLLBBBBLLLLLL.-L", "LLLLLLLLLLLLLLLL.-LLLLLLLLLLLLLLL.-L",
                 ".................-................-.", "------------------------------------"}));
}

TEST_F(GlyphDrawing, OverviewGfxShowsPairElevenAsPf2AboveAndPf3Below) {
  // Each pair fills four columns, so the top row reads PF2, PF0, PF1, BAK. Between the blocks only
  // pair 11 changes its register.
  st.fonts.Glyph(1, 0) = FromRows({0xD8, 0, 0, 0, 0, 0, 0, 0});  // pairs 11 01 10 00
  st.displayMode = DisplayMode::Gfx;
  ui::PixelCanvas c(543, 135);
  DrawFontOverview(c, st);
  // The separator at y 68 covers the top half of the inverse glyph's first row.
  EXPECT_EQ(Picture(c, Span(0, 17), {0, 1, 2, 68, 69, 70}, OverviewLegend()),
            (Pic{"222200001111BBBB.-", "222200001111BBBB.-", "BBBBBBBBBBBBBBBB.-",
                 "------------------", "333300001111BBBB.-", "BBBBBBBBBBBBBBBB.-"}));
}

TEST_F(GlyphDrawing, OverviewMatchesItsBoxByBoxDrawing) {
  FillSlots(st);
  struct Case {
    DisplayMode mode;
    int slot;
    int width, height;
  } cases[] = {
      {DisplayMode::Font, 1, 543, 135}, {DisplayMode::Gfx, 1, 543, 135},
      {DisplayMode::Gfx, 4, 543, 135},  {DisplayMode::Font, 7, 543, 135},
      {DisplayMode::Gfx, 2, 600, 150},  // larger than designed: the same extents are drawn
      {DisplayMode::Font, 3, 100, 40},  // smaller: clipped alike
  };
  for (const Case& k : cases) {
    st.displayMode = k.mode;
    st.currentSlot = k.slot;
    const Colour stale = Rgb(1, 2, 3);  // whatever the canvas showed before
    // Both canvases start in the same colour, so a pixel that one painter fills and the other
    // leaves alone shows up as a difference.
    ui::PixelCanvas fast(k.width, k.height, stale), slow(k.width, k.height, stale);
    DrawFontOverview(fast, st);
    ReferenceOverview(slow, st);
    ExpectSameCanvas(fast, slow,
                     "slot " + std::to_string(k.slot) + " width " + std::to_string(k.width));
  }
}

// Cell centres of the glyph editor, one character per cell.
const std::vector<int> kCells = Span(15, 225, 30);

TEST_F(GlyphDrawing, EditorFontAndGfxNormal) {
  Legend legend = testing::RegisterLegend();
  ui::PixelCanvas c(240, 240);
  DrawGlyphEditor(c, st);  // "!" of the default font
  EXPECT_EQ(Picture(c, kCells, kCells, legend),
            (Pic{"BBBBBBBB", "BBBLLBBB", "BBBLLBBB", "BBBLLBBB", "BBBLLBBB", "BBBBBBBB", "BBBLLBBB",
                 "BBBBBBBB"}));

  st.displayMode = DisplayMode::Gfx;
  // 0x1B is 00 01 10 11, which gives BAK, PF0, PF1, PF2, each two cells wide; 0xE4 holds the same
  // pairs in reverse.
  st.fonts.Glyph(1, 1) = FromRows({0x1B, 0xE4, 0, 0, 0, 0, 0, 0xFF});
  DrawGlyphEditor(c, st);
  EXPECT_EQ(Picture(c, kCells, kCells, legend),
            (Pic{"BB001122", "221100BB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB",
                 "22222222"}));
}

TEST_F(GlyphDrawing, EditorMaskShowsTheNextSlotBeneathCrossedOut) {
  st.displayMode = DisplayMode::Gfx;
  st.drawMode = DrawMode::Mask;
  st.currentSlot = 8;
  st.editedGlyph = 5;
  st.fonts.Glyph(8, 5) = FromRows({0x40, 0, 0, 0, 0, 0, 0, 0});  // PF0 BAK BAK BAK
  st.fonts.Glyph(9, 5) = FromRows({0x2C, 0, 0, 0, 0, 0, 0, 0});  // BAK PF1 PF2 BAK
  // The neighbouring glyph in the lower slot is filled, so that reading the wrong glyph number
  // there would show in the picture.
  st.fonts.Glyph(9, 6) = FromRows({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  // The nested Mix calls follow the layers from bottom to top: black, the lower slot's pair at
  // 170, the current slot's BAK at 17. The 'x' entry starts from the cross colour because the
  // cross is opaque and hides the pair under it.
  const Legend legend = {
      {'0', Reg(kPf0)},
      {'k', Mix(Mix(kBlack, Reg(kBak), 170), Reg(kBak), 17)},
      {'p', Mix(Mix(kBlack, Reg(kPf1), 170), Reg(kBak), 17)},
      {'q', Mix(Mix(kBlack, Reg(kPf2), 170), Reg(kBak), 17)},
      {'x', Mix(kCross, Reg(kBak), 17)},
      {'o', kDot},
  };
  ui::PixelCanvas c(240, 240);
  DrawGlyphEditor(c, st);
  EXPECT_EQ(Picture(c, kCells, kCells, legend),
            (Pic{"00ppqqkk", "kkkkkkkk", "kkkkkkkk", "kkkkkkkk", "kkkkkkkk", "kkkkkkkk", "kkkkkkkk",
                 "kkkkkkkk"}));
  // The cross over the PF1 pair: its corners and its middle; no cross over BAK beneath.
  EXPECT_EQ(Picture(c, {62, 90, 118}, {1, 15, 29}, legend), (Pic{"xpx", "pxp", "xpx"}));
  EXPECT_EQ(Picture(c, {0, 15, 29}, {30, 45, 59}, legend), (Pic{"okk", "kkk", "kkk"}));
}

TEST_F(GlyphDrawing, EditorMaskInSlotsNineAndTenHasNothingBeneath) {
  st.displayMode = DisplayMode::Gfx;
  st.drawMode = DrawMode::Mask;
  st.editedGlyph = 5;
  const Legend legend = {{'0', Reg(kPf0)}, {'n', Mix(kBlack, Reg(kBak), 17)}};
  for (int slot : {9, 10}) {
    st.currentSlot = slot;
    st.fonts.Glyph(slot, 5) = FromRows({0x40, 0, 0, 0, 0, 0, 0, 0});
    // A full glyph in slot 10 makes sure that a lower layer drawn for slot 9 would change the
    // colour of the background cells.
    if (slot == 9)
      st.fonts.Glyph(10, 5) = FromRows({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    ui::PixelCanvas c(240, 240);
    DrawGlyphEditor(c, st);
    EXPECT_EQ(Picture(c, kCells, kCells, legend),
              (Pic{"00nnnnnn", "nnnnnnnn", "nnnnnnnn", "nnnnnnnn", "nnnnnnnn", "nnnnnnnn",
                   "nnnnnnnn", "nnnnnnnn"}))
        << "slot " << slot;
  }
}

TEST_F(GlyphDrawing, EditorCornerDotsLieOnTopInEveryMode) {
  Legend legend = testing::RegisterLegend();
  legend.push_back({'o', kDot});
  const std::vector<int> corners = Span(0, 210, 30);
  const Pic dots = {"BBBBBBBB", "oooooooo", "oooooooo", "oooooooo",
                    "oooooooo", "oooooooo", "oooooooo", "oooooooo"};
  st.editedGlyph = 0;  // space: BAK everywhere
  ui::PixelCanvas c(240, 240);
  DrawGlyphEditor(c, st);
  EXPECT_EQ(Picture(c, corners, corners, legend), dots);
  // The last column and row of the area carry no dots.
  EXPECT_EQ(Picture(c, {239}, {30, 239}, legend), (Pic{"B", "B"}));

  // No edited glyph: black with the same dots, in any mode.
  st.editedGlyph = -1;
  for (DrawMode draw : {DrawMode::Normal, DrawMode::Mask}) {
    st.displayMode = DisplayMode::Gfx;
    st.drawMode = draw;
    // The canvas starts in the LUM colour, so a drawing that skipped the black fill would leave it
    // visible.
    ui::PixelCanvas e(240, 240, testing::kTestLum);
    DrawGlyphEditor(e, st);
    Pic none = dots;
    none[0] = "........";
    EXPECT_EQ(Picture(e, corners, corners, legend), none);
    EXPECT_EQ(Picture(e, kCells, kCells, legend), Pic(8, "........"));
  }
}

TEST_F(GlyphDrawing, EditorMatchesItsBoxByBoxDrawing) {
  FillSlots(st);
  struct Case {
    DisplayMode mode;
    DrawMode draw;
    int slot;
  } cases[] = {
      {DisplayMode::Font, DrawMode::Normal, 1}, {DisplayMode::Font, DrawMode::Mask, 3},
      {DisplayMode::Gfx, DrawMode::Normal, 2},  {DisplayMode::Gfx, DrawMode::Mask, 1},
      {DisplayMode::Gfx, DrawMode::Mask, 8},    {DisplayMode::Gfx, DrawMode::Mask, 9},
      {DisplayMode::Gfx, DrawMode::Mask, 10},
  };
  for (const Case& k : cases) {
    st.displayMode = k.mode;
    st.drawMode = k.draw;
    st.currentSlot = k.slot;
    for (int g : {-1, 0, 1, 33, 64, 65, 96, 127}) {
      st.editedGlyph = g;
      // The reference covers the whole 240 by 240 area, so a pixel that DrawGlyphEditor leaves in
      // the PF3 start colour is reported.
      ui::PixelCanvas fast(240, 240, testing::kTestPf3), slow(240, 240, testing::kTestPf3);
      DrawGlyphEditor(fast, st);
      ReferenceEditor(slow, st);
      ExpectSameCanvas(fast, slow,
                       "slot " + std::to_string(k.slot) + " glyph " + std::to_string(g));
      // Blending is a setting of the canvas that outlasts the call; left on after Mask mode, it
      // would affect whatever is drawn there next.
      EXPECT_FALSE(fast.Blending());
    }
  }
}

TEST_F(GlyphDrawing, SelectedGlyphPreviewAndClipboardSwatch) {
  const Legend legend = testing::RegisterLegend();
  // The same bytes read differently in the two modes. As pixels 0x1B is 0001 1011; as pairs it is
  // 00 01 10 11. The lone bit of 0x80 becomes pair 10, PF1, and that of 0x01 becomes pair 01, PF0.
  const GlyphGrid pattern = FromRows({0x1B, 0x80, 0, 0, 0, 0, 0, 0x01});
  st.selectedGlyph = 9;
  st.editedGlyph = 1;  // the preview shows the selected glyph, not the edited one
  st.fonts.Glyph(1, 9) = pattern;
  st.glyphClipboard = pattern;
  st.drawMode = DrawMode::Mask;  // plays no part in either
  struct Case {
    DisplayMode mode;
    Pic picture;
  } cases[] = {
      {DisplayMode::Font,
       {"BBBLLBLL", "LBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB",
        "BBBBBBBL"}},
      {DisplayMode::Gfx,
       {"BB001122", "11BBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB",
        "BBBBBB00"}},
  };
  for (const Case& k : cases) {
    st.displayMode = k.mode;
    // A glyph pixel is 64 / 8 = 8 wide in the preview and 16 / 8 = 2 in the swatch, hence samples
    // starting at 4 and 1.
    ui::PixelCanvas preview(64, 64), swatch(16, 16);
    DrawSelectedGlyph(preview, st);
    DrawGlyphClipboard(swatch, st);
    EXPECT_EQ(Picture(preview, Span(4, 60, 8), Span(4, 60, 8), legend), k.picture);
    EXPECT_EQ(Picture(swatch, Span(1, 15, 2), Span(1, 15, 2), legend), k.picture);
    // The outermost pixels belong to the corner boxes too.
    const std::string corners = {k.picture[0].front(), k.picture[0].back()};
    EXPECT_EQ(Picture(preview, {0, 63}, {0}, legend), Pic{corners});
    EXPECT_EQ(Picture(swatch, {0, 15}, {0}, legend), Pic{corners});
  }
}

}  // namespace
}  // namespace gw
