/*
 * Paints single pixels into glyphs, directly with PaintGlyphPixel and through the editor's cell
 * regions with PaintEditorCell. In FONT mode the button alone decides: left sets the bit and right
 * clears it. In GFX mode the register assigned to the button gives a two-bit value, written over
 * the whole pair that holds the column.
 */
#include "font/paint.h"

#include <gtest/gtest.h>

#include "glyph_test_util.h"

namespace gw {
namespace {

using testing::FromRows;
using testing::ToRows;

// One row of glyph 7 painted at column x, row 2, written as the row byte before and after.
TEST(PaintRule, EachModeButtonAndRegister) {
  constexpr auto F = DisplayMode::Font;
  constexpr auto G = DisplayMode::Gfx;
  constexpr auto L = PaintButton::Left;
  constexpr auto R = PaintButton::Right;
  // The GFX values are BAK 00, PF0 01, PF1 10 and PF2 11. Column 5 belongs to the pair of columns
  // 4 and 5, so PF1 turns 0x04, pairs 00 00 01 00, into 0x08. LUM and PF3 have no value there and
  // leave the row alone.
  struct Case {
    const char* what;
    DisplayMode mode;
    int left, right;
    PaintButton button;
    int x;
    int before, after;
  } cases[] = {
      {"FONT left sets, even with BAK as its register", F, kBak, kBak, L, 3, 0x00, 0x10},
      {"FONT right clears, even with LUM as its register", F, kLum, kLum, R, 3, 0xFF, 0xEF},
      {"FONT setting a set pixel", F, kLum, kBak, L, 0, 0x80, 0x80},
      {"GFX PF1 at column 5 writes 10 into columns 4 and 5", G, kPf1, kBak, L, 5, 0x04, 0x08},
      {"GFX right BAK on column 7 clears columns 6 and 7", G, kPf0, kBak, R, 7, 0xFF, 0xFC},
      {"GFX PF0 on column 0", G, kPf0, kBak, L, 0, 0xC0, 0x40},
      {"GFX PF2 on column 1", G, kPf2, kBak, L, 1, 0x00, 0xC0},
      {"GFX right PF2", G, kPf0, kPf2, R, 2, 0x00, 0x30},
      {"GFX LUM is not a GFX colour", G, kLum, kBak, L, 2, 0x24, 0x24},
      {"GFX PF3 cannot be painted", G, kPf3, kBak, L, 2, 0x24, 0x24},
      {"no such button", F, kLum, kBak, static_cast<PaintButton>(3), 0, 0x00, 0x00},
  };
  for (const Case& k : cases) {
    AppState st;
    st.currentSlot = 3;
    st.displayMode = k.mode;
    st.buttons.left = k.left;
    st.buttons.right = k.right;
    // The patterns in the first and last rows show a write that strays from row 2.
    st.fonts.Glyph(3, 7) = FromRows({0x55, 0, k.before, 0, 0, 0, 0, 0xAA});
    PaintGlyphPixel(st, 7, k.x, 2, k.button);
    EXPECT_EQ(ToRows(st.fonts.Glyph(3, 7)), (testing::Rows{0x55, 0, k.after, 0, 0, 0, 0, 0xAA}))
        << k.what;
    // Slot 1 must still equal that of a new state, since painting was in slot 3.
    EXPECT_EQ(ToRows(st.fonts.Glyph(1, 7)), ToRows(AppState().fonts.Glyph(1, 7))) << k.what;
  }
}

TEST(PaintRule, EditorCellTakesItsPixelFromTheRegion) {
  AppState st;
  st.editedGlyph = 0;
  // Regions are numbered row by row, so offset 21 is row 2, column 5, which is bit 2 of the row
  // byte: 0x04.
  PaintEditorCell(st, PaintButton::Left, hit::kGlyphEditor + 8 * 2 + 5);  // cell (5, 2)
  EXPECT_EQ(ToRows(st.fonts.Glyph(1, 0)), (testing::Rows{0, 0, 0x04, 0, 0, 0, 0, 0}));

  // Out of range: no region of the editor, no glyph, a pixel off the grid.
  const AppState before = st;
  // The editor has 64 cells with offsets 0 to 63, so these ids include the nearest ones on both
  // sides.
  for (int id : {hit::kGlyphEditor - 1, hit::kGlyphEditor + 64, 10000, -1})
    PaintEditorCell(st, PaintButton::Left, id);
  st.editedGlyph = -1;
  PaintEditorCell(st, PaintButton::Left, hit::kGlyphEditor);
  for (int glyph : {-1, 128}) PaintGlyphPixel(st, glyph, 0, 0, PaintButton::Left);
  PaintGlyphPixel(st, 0, 8, 0, PaintButton::Left);
  PaintGlyphPixel(st, 0, 0, -1, PaintButton::Left);
  // The whole store is compared, because a bad index could land in any slot or glyph.
  for (int s = 1; s <= kSlots; ++s)
    for (int g = 0; g < kGlyphs; ++g)
      ASSERT_EQ(st.fonts.Glyph(s, g), before.fonts.Glyph(s, g)) << s << " " << g;
}

}  // namespace
}  // namespace gw
