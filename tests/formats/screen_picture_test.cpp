#include "formats/screen_picture.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "font/glyph_test_util.h"
#include "pictures/screen_picture_reader.h"
#include "stores/atari_palette.h"

namespace gw {
namespace {

using testing::Picture;
using testing::RegisterLegend;
using testing::Span;
using Pic = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

Screen TestScreen() {
  AppState st;
  testing::UseTestPalette(st);
  Screen screen = ScreenOf(st);
  const std::uint8_t rows[8] = {0xF0, 0x0F, 0x1B, 0xE4, 0x00, 0xFF, 0x81, 0x42};
  for (int y = 0; y < 8; ++y) screen.font[8 * 5 + y] = rows[y];
  screen.view.At(58, 39) = 5;
  screen.view.At(59, 39) = 5 + kViewInverseOffset;
  return screen;
}

// The map's last two cells and one past the map's edge (left out): a glyph, its inverse cell,
// then an empty cell all BAK.
TEST(DrawScreenPicture, CellsAsTheMachineShowsThem) {
  Screen screen = TestScreen();
  screen.view.At(57, 39) = kViewEmpty;
  const ExportRegion region{57, 39, 4, 2};
  const ui::PixelCanvas font = DrawScreenPicture(screen, ModeOf(DisplayMode::Font), region, 1);
  ASSERT_EQ(font.Width(), 24);
  ASSERT_EQ(font.Height(), 8);
  EXPECT_EQ(Picture(font, Span(0, 23), Span(0, 7), RegisterLegend()),
            (Pic{"BBBBBBBBLLLLBBBBBBBBLLLL",  //
                 "BBBBBBBBBBBBLLLLLLLLBBBB",  //
                 "BBBBBBBBBBBLLBLLLLLBBLBB",  //
                 "BBBBBBBBLLLBBLBBBBBLLBLL",  //
                 "BBBBBBBBBBBBBBBBLLLLLLLL",  //
                 "BBBBBBBBLLLLLLLLBBBBBBBB",  //
                 "BBBBBBBBLBBBBBBLBLLLLLLB",  //
                 "BBBBBBBBBLBBBBLBLBLLLLBL"}));
  const ui::PixelCanvas gfx = DrawScreenPicture(screen, ModeOf(DisplayMode::Gfx), region, 1);
  EXPECT_EQ(Picture(gfx, Span(0, 23), Span(0, 7), RegisterLegend()),
            (Pic{"BBBBBBBB2222BBBB3333BBBB",  //
                 "BBBBBBBBBBBB2222BBBB3333",  //
                 "BBBBBBBBBB001122BB001133",  //
                 "BBBBBBBB221100BB331100BB",  //
                 "BBBBBBBBBBBBBBBBBBBBBBBB",  //
                 "BBBBBBBB2222222233333333",  //
                 "BBBBBBBB11BBBB0011BBBB00",  //
                 "BBBBBBBB00BBBB1100BBBB11"}));
  // Scale 3: every screen pixel a 3 x 3 square.
  const ui::PixelCanvas big = DrawScreenPicture(screen, ModeOf(DisplayMode::Font), region, 3);
  ASSERT_EQ(big.Width(), 72);
  ASSERT_EQ(big.Height(), 24);
  EXPECT_EQ(Picture(big, Span(24, 35), Span(0, 5), RegisterLegend()),
            (Pic{"LLLLLLLLLLLL", "LLLLLLLLLLLL", "LLLLLLLLLLLL",  //
                 "BBBBBBBBBBBB", "BBBBBBBBBBBB", "BBBBBBBBBBBB"}));
}

// A random font, colours and map region, written as a screen picture and read back: the same
// picture when written again, each glyph read one of the cells' shapes, no two alike, and the
// registers the palette entries the picture uses. Every mode (FONT with inverse cells, 6 and 7
// with all four inks), every scale, both kinds of file.
TEST(ScreenPicture, RoundTrips) {
  std::mt19937 random(15);
  for (const AnticMode& mode : kAnticModes)
    for (int scale = 1; scale <= 4; ++scale)
      for (PictureKind kind : {PictureKind::Png, PictureKind::Bmp}) {
        const bool gfx = mode.bitsPerPixel == 2;
        const bool inks = mode.glyphs == 64;
        SCOPED_TRACE(std::string(mode.name) + " x" + std::to_string(scale) +
                     (kind == PictureKind::Png ? " png" : " bmp"));
        Screen screen;
        for (auto& byte : screen.font) byte = static_cast<std::uint8_t>(random());
        // Six different palette entries (hue F repeats hue 1: skip it).
        std::set<Colour> used;
        for (int reg = kLum; reg <= kPf3; ++reg) {
          int value = 0;
          do value = static_cast<int>(random() % 0xF0) & 0xFE;
          while (used.count(AtariColour(value)) != 0);
          used.insert(AtariColour(value));
          screen.colours[reg] = {value, AtariColour(value)};
        }
        const ExportRegion region{3 + scale, 2, 12, 7};
        for (int y = 0; y < region.height; ++y)
          for (int x = 0; x < region.width; ++x) {
            const int pick = static_cast<int>(random() % 10);
            const int glyph =
                static_cast<int>(random() % 40) + 1 + (inks && random() % 2 == 0 ? 64 : 0);
            screen.view.At(region.startX + x, region.startY + y) = pick == 0 ? kViewEmpty
                                                                   : pick <= 2 && !gfx
                                                                       ? glyph + kViewInverseOffset
                                                                       : glyph;
          }

        const Bytes file = EncodeScreenPicture(screen, mode, region, scale, kind);
        ASSERT_FALSE(file.empty());
        const Result<ScreenRead> read = ReadScreenPicture(file, mode, ColourRegisters{});
        ASSERT_TRUE(read) << read.reason();
        EXPECT_EQ(read->scale, scale);
        EXPECT_FALSE(read->wholePixel);
        EXPECT_EQ(read->columns, region.width);
        EXPECT_EQ(read->rows, region.height);
        const ExportRegion whole{0, 0, read->columns, read->rows};
        EXPECT_EQ(EncodeScreenPicture(read->screen, mode, whole, scale, kind), file);

        // Each glyph shows as one cell at least, in its normal form; none repeats another, and
        // in FONT none is the inverse of one before it but of glyph 0.
        const ui::PixelCanvas picture = DrawScreenPicture(read->screen, mode, whole, 1);
        std::set<std::uint64_t> shapes;
        for (int g = 0; g < kGlyphs; ++g) {
          SCOPED_TRACE("glyph " + std::to_string(g));
          std::uint64_t bits = 0;
          for (int y = 0; y < 8; ++y) bits = bits << 8 | read->screen.font[8 * g + y];
          if (g >= read->glyphs) {
            EXPECT_EQ(bits, 0u) << g;
            continue;
          }
          EXPECT_TRUE(shapes.insert(bits).second) << g;
          if (!gfx && !inks && g > 0 && shapes.count(~bits) != 0) {
            std::uint64_t first = 0;
            for (int y = 0; y < 8; ++y) first = first << 8 | read->screen.font[y];
            EXPECT_EQ(~bits, first) << g;
          }
          bool shown = false;
          for (int y = 0; y < read->rows; ++y)
            for (int x = 0; x < read->columns; ++x)
              shown |=
                  inks ? GlyphOfScreenByte(mode, ScreenByteOfCell(read->screen.view.At(x, y))) == g
                       : read->screen.view.At(x, y) == g;
          EXPECT_TRUE(shown) << g;
        }
        // The registers the picture uses hold its colours, as palette entries.
        std::set<Colour> shown;
        for (int y = 0; y < picture.Height(); ++y)
          for (int x = 0; x < picture.Width(); ++x) shown.insert(picture.ReadPixel(x, y));
        const std::vector<int> order = inks  ? std::vector<int>{kBak, kPf0, kPf1, kPf2, kPf3}
                                       : gfx ? std::vector<int>{kBak, kPf0, kPf1, kPf2}
                                             : std::vector<int>{kBak, kLum};
        std::set<Colour> registers;
        for (std::size_t i = 0; i < shown.size(); ++i) {
          const ColourRegister& reg = read->screen.colours[order[i]];
          EXPECT_EQ(reg.display, AtariColour(reg.value));
          registers.insert(reg.display);
        }
        EXPECT_EQ(registers, shown);
      }
}

}  // namespace
}  // namespace gw
