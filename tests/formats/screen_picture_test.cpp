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
  const ui::PixelCanvas font =
      DrawScreenPicture(screen, ModeOf(DisplayMode::Font), region, 1, BuiltInPalette());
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
  const ui::PixelCanvas gfx =
      DrawScreenPicture(screen, ModeOf(DisplayMode::Gfx), region, 1, BuiltInPalette());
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
  const ui::PixelCanvas big =
      DrawScreenPicture(screen, ModeOf(DisplayMode::Font), region, 3, BuiltInPalette());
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

        const Bytes file = EncodeScreenPicture(screen, mode, region, scale, kind, BuiltInPalette());
        ASSERT_FALSE(file.empty());
        const Result<ScreenRead> read =
            ReadScreenPicture(file, mode, ColourRegisters{}, BuiltInPalette());
        ASSERT_TRUE(read) << read.reason();
        EXPECT_EQ(read->scale, scale);
        EXPECT_FALSE(read->wholePixel);
        EXPECT_EQ(read->columns, region.width);
        EXPECT_EQ(read->rows, region.height);
        const ExportRegion whole{0, 0, read->columns, read->rows};
        EXPECT_EQ(EncodeScreenPicture(read->screen, mode, whole, scale, kind, BuiltInPalette()),
                  file);

        // Each glyph shows as one cell at least, in its normal form; none repeats another, and
        // in FONT none is the inverse of one before it but of glyph 0.
        const ui::PixelCanvas picture =
            DrawScreenPicture(read->screen, mode, whole, 1, BuiltInPalette());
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
        // The registers the picture uses hold its colours, as palette entries, as the machine
        // shows them (in FONT the ink in the paper's hue).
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
          registers.insert(MachineColour(mode, read->screen.colours, BuiltInPalette(), order[i]));
        }
        EXPECT_EQ(registers, shown);
      }
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

// A palette of a file made by the test, as an emulator would save one: every even value a
// colour of its own.
Palette TestFilePalette() {
  Palette p;
  for (int v = 0; v < 256; ++v)
    p.colours[v] = Rgb((v * 37) & 0xFF, (v * 11 + 40) & 0xFF, (255 - v * 5) & 0xFF);
  return p;
}

// Out with a palette and in with the same: the same register values, in every palette and both
// modes, the picture read in the state it was written from (whose LUM hue the ink of mode 2
// does not show).
TEST(ScreenPicturePalettes, RoundTripsGiveTheRegisterValues) {
  std::mt19937 random(24);
  const Palette file = TestFilePalette();
  for (const Palette* palette : {&BuiltInPalette(), &PalPalette(), &NtscPalette(), &file})
    for (DisplayMode mode : {DisplayMode::Font, DisplayMode::Gfx})
      for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(std::to_string(palette->Of(0x24)) +
                     (mode == DisplayMode::Gfx ? " GFX" : " FONT"));
        Screen screen;
        std::set<Colour> used;
        for (int reg = kLum; reg <= kPf3; ++reg) {
          int value = 0;
          // The built-in palette repeats hue 1 as hue F and $A0 as $C0: values of twins are
          // the lower ones.
          do value = static_cast<int>(random() % 256) & 0xFE;
          while (used.count(palette->Of(value)) != 0 ||
                 palette->Nearest(palette->Of(value)) != value);
          used.insert(palette->Of(value));
          screen.colours[reg] = {value, palette->Of(value)};
        }
        // Pairs of values 1, 2 and 3 in falling numbers, so the registers come back in order.
        const std::uint8_t rows[8] = {0x55, 0x56, 0xAC, 0, 0, 0, 0, 0};
        for (int y = 0; y < 8; ++y) screen.font[8 + y] = rows[y];
        screen.view.At(0, 0) = 1;
        screen.view.At(1, 0) = 0;
        const ExportRegion region{0, 0, 2, 1};
        const Bytes png =
            EncodeScreenPicture(screen, ModeOf(mode), region, 1, PictureKind::Png, *palette);
        const Result<ScreenRead> read =
            ReadScreenPicture(png, ModeOf(mode), screen.colours, *palette);
        ASSERT_TRUE(read) << read.reason();
        for (int reg = kLum; reg <= kPf3; ++reg) {
          EXPECT_EQ(read->screen.colours[reg].value, screen.colours[reg].value) << reg;
          EXPECT_EQ(read->screen.colours[reg].display, palette->Of(screen.colours[reg].value))
              << reg;
        }
        EXPECT_FALSE(read->inkHueDiffers);
      }
}

// A four-colour screen in a palette's colours of $00, $F6, $BC and $86 comes in as exactly those
// values with that palette; the built-in table, which repeats hue 1 as hue F, gives no $Fx.
TEST(ScreenPicturePalettes, FourColoursComeBackExactlyInTheirPalette) {
  const Palette palette = TestFilePalette();
  ui::PixelCanvas picture(16, 8);
  // BAK covers most, then PF0, PF1, PF2 by how many pixels each covers.
  const int values[] = {0x00, 0xF6, 0xBC, 0x86};
  const int widths[] = {7, 4, 3, 2};
  for (int x = 0, colour = 0, left = widths[0]; x < 16; ++x) {
    while (x >= left) left += widths[++colour];
    picture.FillBox(x, 0, 1, 8, palette.Of(values[colour]));
  }
  const Result<ScreenRead> read =
      ScreenFromPicture(picture, ModeOf(DisplayMode::Gfx), ColourRegisters{}, palette);
  ASSERT_TRUE(read) << read.reason();
  EXPECT_EQ(read->screen.colours[kBak].value, 0x00);
  EXPECT_EQ(read->screen.colours[kPf0].value, 0xF6);
  EXPECT_EQ(read->screen.colours[kPf1].value, 0xBC);
  EXPECT_EQ(read->screen.colours[kPf2].value, 0x86);
  const Result<ScreenRead> builtIn =
      ScreenFromPicture(picture, ModeOf(DisplayMode::Gfx), ColourRegisters{}, BuiltInPalette());
  ASSERT_TRUE(builtIn);
  EXPECT_NE(builtIn->screen.colours[kPf0].value, 0xF6);
}

// ANTIC 2 shows the ink in the paper's hue with LUM's luminance: yellow ink on blue paper is
// light blue on the screen, in the picture written, and a yellow-on-blue picture read gives
// BAK and LUM's luminance, and says the hue is lost.
TEST(ScreenPicturePalettes, TheInkOfMode2IsInThePapersHue) {
  for (const Palette* palette : {&BuiltInPalette(), &PalPalette()}) {
    Screen screen;
    screen.colours[kBak] = {0x86, palette->Of(0x86)};
    screen.colours[kLum] = {0x1C, palette->Of(0x1C)};  // yellow
    for (int y = 0; y < 8; ++y) screen.font[8 + y] = 0xF0;
    screen.view.At(0, 0) = 1;
    screen.view.At(1, 0) = 1 + kViewInverseOffset;
    const ui::PixelCanvas out =
        DrawScreenPicture(screen, ModeOf(DisplayMode::Font), {0, 0, 2, 1}, 1, *palette);
    EXPECT_EQ(out.ReadPixel(0, 0), palette->Of(0x8C));  // ink: light blue
    EXPECT_EQ(out.ReadPixel(7, 0), palette->Of(0x86));  // paper
    EXPECT_EQ(out.ReadPixel(8, 0), palette->Of(0x86));  // the inverse cell swaps them
    EXPECT_EQ(out.ReadPixel(15, 0), palette->Of(0x8C));
    // GFX shows every register as it is.
    screen.colours[kPf2] = {0x1C, palette->Of(0x1C)};
    const ui::PixelCanvas gfx =
        DrawScreenPicture(screen, ModeOf(DisplayMode::Gfx), {0, 0, 1, 1}, 1, *palette);
    EXPECT_EQ(gfx.ReadPixel(0, 0), palette->Of(0x1C));  // 11 11 00 00: PF2, then BAK

    // A picture drawn elsewhere, yellow on blue.
    ui::PixelCanvas drawn(8, 8, palette->Of(0x86));
    drawn.FillBox(2, 2, 3, 3, palette->Of(0x1C));
    ColourRegisters base;
    base[kLum] = {0x0E, palette->Of(0x0E)};
    const Result<ScreenRead> read =
        ScreenFromPicture(drawn, ModeOf(DisplayMode::Font), base, *palette);
    ASSERT_TRUE(read) << read.reason();
    EXPECT_EQ(read->screen.colours[kBak].value, 0x86);
    EXPECT_EQ(read->screen.colours[kLum].value, 0x0C);  // the ink's luminance, LUM's hue kept
    EXPECT_TRUE(read->inkHueDiffers);
    // Light blue on blue is what the machine can show.
    drawn.FillBox(2, 2, 3, 3, palette->Of(0x8C));
    const Result<ScreenRead> same =
        ScreenFromPicture(drawn, ModeOf(DisplayMode::Font), base, *palette);
    ASSERT_TRUE(same);
    EXPECT_FALSE(same->inkHueDiffers);
  }
}

}  // namespace
}  // namespace gw
