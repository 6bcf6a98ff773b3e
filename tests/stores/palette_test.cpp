#include "stores/palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "stores/atari_palette.h"

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;

double Luma(Colour c) {
  return 0.299 * Red(c) + 0.587 * Green(c) + 0.114 * Blue(c);
}

// Degrees round the U-V circle of a colour (U = B - Y at 0, V = R - Y at 90).
double HueAngle(Colour c) {
  const double y = Luma(c);
  return std::atan2(0.877 * (Red(c) - y), 0.492 * (Blue(c) - y)) * 180 / std::numbers::pi;
}

// a - b folded into -180..180.
double AngleApart(double a, double b) {
  return std::remainder(a - b, 360.0);
}

long Distance(Colour a, Colour b) {
  const long dr = Red(a) - Red(b), dg = Green(a) - Green(b), db = Blue(a) - Blue(b);
  return dr * dr + dg * dg + db * db;
}

struct Machine {
  const char* name;
  const Palette& palette;
};

TEST(MachinePalettes, HaveTheColourModelsProperties) {
  for (const Machine& m : {Machine{"PAL", PalPalette()}, Machine{"NTSC", NtscPalette()}}) {
    const Palette& p = m.palette;
    for (int lum = 0; lum < 16; lum += 2) {
      const Colour grey = p.Of(lum);
      EXPECT_TRUE(Red(grey) == Green(grey) && Green(grey) == Blue(grey)) << m.name << " " << lum;
    }
    EXPECT_EQ(p.Of(0x00), Rgb(0, 0, 0)) << m.name;
    for (int hue = 0; hue < 16; ++hue)
      for (int lum = 2; lum < 16; lum += 2)
        EXPECT_GT(Luma(p.Of(hue * 16 + lum)), Luma(p.Of(hue * 16 + lum - 2)) + 10)
            << m.name << " hue " << hue << " luminance " << lum;
    // Every even value a colour of its own, so each comes back from its colour.
    for (int v = 0; v < 256; v += 2) EXPECT_EQ(p.Nearest(p.Of(v)), v) << m.name << " " << v;
    // Hue by hue round the circle in the built-in table's order, each near the built-in hue
    // of its number, one clockwise step of 15-35 degrees after another.
    for (int hue = 1; hue <= 14; ++hue) {
      const double angle = HueAngle(p.Of(hue * 16 + 8));
      EXPECT_LT(std::abs(AngleApart(angle, HueAngle(AtariColour(hue * 16 + 8)))), 30)
          << m.name << " hue " << hue;
      const double step = AngleApart(angle, HueAngle(p.Of(hue * 16 + 24)));
      EXPECT_TRUE(step > 15 && step < 35) << m.name << " hue " << hue << " step " << step;
    }
  }
}

TEST(MachinePalettes, PalAndNtscApartWhereTheMachinesDiffer) {
  const Palette& pal = PalPalette();
  const Palette& ntsc = NtscPalette();
  for (int lum = 0; lum < 16; lum += 2) {
    EXPECT_EQ(pal.Of(lum), ntsc.Of(lum)) << "the greys are one luminance scale";
    // PAL brings hue 15 back almost onto hue 1; NTSC's lies a whole step away.
    EXPECT_LT(Distance(pal.Of(0xF0 + lum), pal.Of(0x10 + lum)), 12 * 12) << lum;
    EXPECT_NE(pal.Of(0xF0 + lum), pal.Of(0x10 + lum)) << lum;
    EXPECT_GT(Distance(ntsc.Of(0xF0 + lum), ntsc.Of(0x10 + lum)), 20 * 20) << lum;
  }
  // The PAL step is longer, so from hue 10 on the two machines' hues part.
  for (int hue = 10; hue <= 15; ++hue)
    EXPECT_GT(Distance(pal.Of(hue * 16 + 8), ntsc.Of(hue * 16 + 8)), 5 * 5) << hue;
}

TEST(BuiltInPalette, IsTheTableWithTheLowerOfTwinsNearest) {
  for (int v = 0; v < 256; ++v) EXPECT_EQ(BuiltInPalette().Of(v), AtariColour(v)) << v;
  EXPECT_EQ(BuiltInPalette().Nearest(AtariColour(0xF6)), 0x16);  // hue F repeats hue 1
  EXPECT_EQ(BuiltInPalette().Nearest(Rgb(44, 119, 208)), 0x86);
}

TEST(Palette, OddValuesShowTheEvenBelowAndTiesGoToTheLowerValue) {
  Palette p;
  for (int v = 0; v < 256; ++v) p.colours[v] = Rgb(v, 255 - v, 100);
  EXPECT_EQ(p.Of(0x87), Rgb(0x86, 255 - 0x86, 100));
  EXPECT_EQ(p.Of(0x86), p.Of(0x87));
  EXPECT_EQ(p.Nearest(Rgb(0x87, 255 - 0x87, 100)), 0x86);  // odd entries are never matched
  p.colours[0x40] = Rgb(10, 10, 10);
  p.colours[0x20] = Rgb(30, 30, 30);
  p.colours[0x60] = Rgb(10, 10, 10);
  EXPECT_EQ(p.Nearest(Rgb(20, 20, 20)), 0x20);
  EXPECT_EQ(p.Nearest(Rgb(10, 10, 10)), 0x40);
}

Bytes FileBytes(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  return bytes;
}

TEST(PaletteFile, ReadsTheTriplesOf768Or772Bytes) {
  for (std::size_t size : {std::size_t{768}, std::size_t{772}}) {
    const Bytes bytes = FileBytes(size);
    const Result<Palette> p = DecodePaletteFile(bytes);
    ASSERT_TRUE(p) << size;
    EXPECT_EQ(p->colours[0], Rgb(bytes[0], bytes[1], bytes[2]));
    EXPECT_EQ(p->colours[0x87], Rgb(bytes[3 * 0x87], bytes[3 * 0x87 + 1], bytes[3 * 0x87 + 2]));
    EXPECT_EQ(p->Of(0x87), p->colours[0x86]);
    EXPECT_EQ(p->colours[255], Rgb(bytes[765], bytes[766], bytes[767]));
    EXPECT_EQ(EncodePaletteFile(*p), Bytes(bytes.begin(), bytes.begin() + 768));
  }
}

TEST(PaletteFile, RefusesEveryOtherSizeNamingIt) {
  for (std::size_t size : {0u, 3u, 767u, 769u, 771u, 773u, 1536u}) {
    const Result<Palette> p = DecodePaletteFile(FileBytes(size));
    ASSERT_FALSE(p) << size;
    EXPECT_NE(p.reason().find("is " + std::to_string(size) + " bytes"), std::string::npos)
        << p.reason();
  }
}

TEST(PaletteChoice, WordsAndColours) {
  EXPECT_EQ(PaletteKindOfWord("builtin"), PaletteKind::BuiltIn);
  EXPECT_EQ(PaletteKindOfWord("pal"), PaletteKind::Pal);
  EXPECT_EQ(PaletteKindOfWord("ntsc"), PaletteKind::Ntsc);
  EXPECT_EQ(PaletteKindOfWord("PAL"), std::nullopt);
  EXPECT_EQ(PaletteKindOfWord("file"), std::nullopt);
  PaletteChoice choice;
  EXPECT_EQ(&choice.Colours(), &BuiltInPalette());
  choice.kind = PaletteKind::Ntsc;
  EXPECT_EQ(&choice.Colours(), &NtscPalette());
  choice.kind = PaletteKind::File;
  choice.file.colours[4] = Rgb(1, 2, 3);
  EXPECT_EQ(choice.Colours().Of(5), Rgb(1, 2, 3));
}

}  // namespace
}  // namespace gw
