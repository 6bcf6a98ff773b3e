#include "pictures/screen_picture_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formats/bmp_writer.h"
#include "formats/png_writer.h"
#include "pictures/png_test_util.h"
#include "stores/atari_palette.h"

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Glyph = std::array<std::uint8_t, 8>;
// A picture as colour numbers, one a picture pixel, rows top first.
using Indexed = std::vector<std::vector<int>>;

// How the test itself draws a screen, as another program would: each cell from a glyph's row
// bytes, each screen pixel `scale` picture pixels square. FONT: bit 1 is colour 1, bit 0
// colour 0. GFX: a pair's value is its colour, two screen pixels across, or one picture pixel
// per wide pixel with `narrow`.
Indexed Draw(const std::vector<std::vector<Glyph>>& cells, DisplayMode mode, int scale,
             bool narrow = false) {
  const bool gfx = mode == DisplayMode::Gfx;
  const int cellWidth = (narrow ? 4 : 8) * scale;
  Indexed out(cells.size() * 8 * scale,
              std::vector<int>(cells.empty() ? 0 : cells[0].size() * cellWidth, 0));
  for (std::size_t row = 0; row < cells.size(); ++row)
    for (std::size_t column = 0; column < cells[row].size(); ++column)
      for (int py = 0; py < 8 * scale; ++py)
        for (int px = 0; px < cellWidth; ++px) {
          const int byte = cells[row][column][py / scale];
          const int x = px / scale;  // screen pixel, or wide pixel with `narrow`
          const int colour = !gfx     ? (byte >> (7 - x)) & 1
                             : narrow ? (byte >> (6 - 2 * x)) & 3
                                      : (byte >> (6 - 2 * (x / 2))) & 3;
          out[row * 8 * scale + py][column * cellWidth + px] = colour;
        }
  return out;
}

ui::PixelCanvas Canvas(const Indexed& picture, const std::vector<Colour>& colours) {
  ui::PixelCanvas c(static_cast<int>(picture[0].size()), static_cast<int>(picture.size()));
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.Plot(x, y, colours[picture[y][x]]);
  return c;
}

// The picture as a PNG of the colour type, each colour number stored by `put`.
template <typename Put>
Bytes Png(const Indexed& picture, int colourType, Put put, std::vector<png_color> palette = {}) {
  testing::PngLayout layout;
  layout.width = static_cast<int>(picture[0].size());
  layout.height = static_cast<int>(picture.size());
  layout.colourType = colourType;
  layout.palette = std::move(palette);
  for (const auto& row : picture) {
    layout.rows.emplace_back();
    for (int v : row) put(layout.rows.back(), v);
  }
  return testing::WritePng(layout);
}

Bytes PalettePng(const Indexed& picture, const std::vector<Colour>& colours) {
  std::vector<png_color> palette;
  for (Colour c : colours)
    palette.push_back({png_byte(Red(c)), png_byte(Green(c)), png_byte(Blue(c))});
  return Png(
      picture, PNG_COLOR_TYPE_PALETTE,
      [](Bytes& row, int v) { row.push_back(static_cast<std::uint8_t>(v)); }, palette);
}

Bytes GreyPng(const Indexed& picture, const std::vector<int>& greys) {
  return Png(picture, PNG_COLOR_TYPE_GRAY,
             [&](Bytes& row, int v) { row.push_back(static_cast<std::uint8_t>(greys[v])); });
}

Bytes RgbaPng(const Indexed& picture, const std::vector<Colour>& colours) {
  return Png(picture, PNG_COLOR_TYPE_RGBA, [&](Bytes& row, int v) {
    for (int channel : {Red(colours[v]), Green(colours[v]), Blue(colours[v]), 255})
      row.push_back(static_cast<std::uint8_t>(channel));
  });
}

Glyph GlyphAt(const RawFont& font, int code) {
  Glyph g{};
  for (int y = 0; y < 8; ++y) g[y] = font[8 * code + y];
  return g;
}

constexpr Glyph kSpace{};
constexpr Glyph kA{0x00, 0x18, 0x3C, 0x66, 0x66, 0x7E, 0x66, 0x00};
constexpr Glyph kB{0x00, 0x7C, 0x66, 0x7C, 0x66, 0x66, 0x7C, 0x00};
constexpr Glyph kBar{0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00};
// GFX glyphs: pairs of all four values.
constexpr Glyph kStripes{0x1B, 0x1B, 0xE4, 0xE4, 0x00, 0x55, 0xAA, 0xFF};
constexpr Glyph kDot{0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00};

// Pictures drawn by the test itself from glyph bytes, stored as other programs store them,
// come in as the glyphs that drew them, coded as they are first met; the colours become the
// registers by how many pixels they cover, as the nearest palette entries.
TEST(ReadScreenPicture, PicturesMadeElsewhereComeInAsTheirGlyphs) {
  const ColourRegisters base;
  struct Case {
    const char* name;
    DisplayMode mode;
    std::vector<std::vector<Glyph>> cells;
    int scale;
    bool narrow;
    Bytes file;
    std::vector<Glyph> glyphs;                   // expected, by code
    std::vector<int> view;                       // the cells, row by row
    std::vector<std::pair<int, int>> registers;  // register, value
  };
  const std::vector<std::vector<Glyph>> text = {{kA, kB, kSpace}, {kSpace, kA, kBar}};
  // Black ink on white paper: white covers more, so it is BAK.
  const std::vector<Colour> paper = {Rgb(255, 255, 255), Rgb(0, 0, 0)};
  const std::vector<std::vector<Glyph>> gfx = {{kStripes, kDot}, {kDot, kDot}};
  std::vector<Case> cases = {
      {"palette PNG, FONT x1",
       DisplayMode::Font,
       text,
       1,
       false,
       {},
       {kA, kB, kSpace, kBar},
       {0, 1, 2, 2, 0, 3},
       {{kBak, 0x0E}, {kLum, 0x00}}},
      {"grey PNG, GFX x2",
       DisplayMode::Gfx,
       gfx,
       2,
       false,
       {},
       {kStripes, kDot},
       {0, 1, 1, 1},
       {{kBak, 0x00}, {kPf0, 0x04}, {kPf1, 0x08}, {kPf2, 0x0E}}},
      {"RGBA PNG, GFX drawn at the wide pixels' width",
       DisplayMode::Gfx,
       gfx,
       1,
       true,
       {},
       {kStripes, kDot},
       {0, 1, 1, 1},
       {{kBak, 0x86}, {kPf0, 0x18}, {kPf1, 0xB8}, {kPf2, 0x44}}},
  };
  cases[0].file = PalettePng(Draw(text, DisplayMode::Font, 1), paper);
  // Greys 0, 70, 130, 240 for BAK and the pairs 01, 10, 11: the zeros of kDot keep 0 the most.
  cases[1].file = GreyPng(Draw(gfx, DisplayMode::Gfx, 2), {0, 70, 131, 238});
  // Colours a little off the palette: BAK a blue, then orange, green and purple.
  cases[2].file =
      RgbaPng(Draw(gfx, DisplayMode::Gfx, 1, true),
              {Rgb(40, 120, 200), Rgb(190, 120, 30), Rgb(70, 180, 30), Rgb(150, 20, 120)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.file.empty());
    const Result<ScreenRead> read =
        ReadScreenPicture(c.file, ModeOf(c.mode), base, BuiltInPalette());
    ASSERT_TRUE(read) << read.reason();
    EXPECT_EQ(read->scale, c.scale);
    EXPECT_EQ(read->wholePixel, c.narrow);
    EXPECT_EQ(read->columns, static_cast<int>(c.cells[0].size()));
    EXPECT_EQ(read->rows, static_cast<int>(c.cells.size()));
    EXPECT_EQ(read->glyphs, static_cast<int>(c.glyphs.size()));
    for (int g = 0; g < kGlyphs; ++g)
      EXPECT_EQ(GlyphAt(read->screen.font, g), g < read->glyphs ? c.glyphs[g] : kSpace) << g;
    for (int y = 0; y < kViewRows; ++y)
      for (int x = 0; x < kViewColumns; ++x) {
        const bool inside = x < read->columns && y < read->rows;
        EXPECT_EQ(read->screen.view.At(x, y),
                  inside ? c.view[static_cast<std::size_t>(y * read->columns + x)] : kViewEmpty)
            << x << "," << y;
      }
    for (const auto& [reg, value] : c.registers) {
      EXPECT_EQ(read->screen.colours[reg].value, value) << reg;
      EXPECT_EQ(read->screen.colours[reg].display, AtariColour(value)) << reg;
    }
    // Registers the picture does not use keep the base's.
    for (int reg : c.mode == DisplayMode::Font ? std::vector<int>{kPf0, kPf1, kPf2, kPf3}
                                               : std::vector<int>{kLum, kPf3}) {
      EXPECT_EQ(read->screen.colours[reg].value, base[reg].value);
      EXPECT_EQ(read->screen.colours[reg].display, base[reg].display);
    }
  }
}

// FONT: a cell that is the inverse of a glyph met before is its inverse cell (glyph + 127),
// but the inverse of glyph 0, which the map cannot hold, is a glyph of its own; GFX has no
// inverse cells, so there the inverse is a new glyph.
TEST(ScreenFromPicture, InverseCellsInFontModeOnly) {
  const Glyph inverseA = {0xFF, 0xE7, 0xC3, 0x99, 0x99, 0x81, 0x99, 0xFF};
  const Glyph full = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const std::vector<std::vector<Glyph>> cells = {{kSpace, kA, inverseA, full, kA, full, kSpace}};
  const ColourRegisters base;
  const std::vector<Colour> colours = {Rgb(0, 0, 0), Rgb(238, 238, 238), Rgb(255, 0, 0),
                                       Rgb(0, 255, 0)};
  const Result<ScreenRead> font =
      ScreenFromPicture(Canvas(Draw(cells, DisplayMode::Font, 1), colours),
                        ModeOf(DisplayMode::Font), base, BuiltInPalette());
  ASSERT_TRUE(font) << font.reason();
  EXPECT_EQ(font->glyphs, 3);
  const std::vector<int> fontCells = {0, 1, 128, 2, 1, 2, 0};
  for (int x = 0; x < 7; ++x) EXPECT_EQ(font->screen.view.At(x, 0), fontCells[x]) << x;
  EXPECT_EQ(GlyphAt(font->screen.font, 2), full);

  const Result<ScreenRead> gfx =
      ScreenFromPicture(Canvas(Draw(cells, DisplayMode::Gfx, 1), colours), ModeOf(DisplayMode::Gfx),
                        base, BuiltInPalette());
  ASSERT_TRUE(gfx) << gfx.reason();
  EXPECT_EQ(gfx->glyphs, 4);
  const std::vector<int> gfxCells = {0, 1, 2, 3, 1, 3, 0};
  for (int x = 0; x < 7; ++x) EXPECT_EQ(gfx->screen.view.At(x, 0), gfxCells[x]) << x;
}

// The scale is the largest at which the picture is whole cells and every square one colour;
// a plain picture is therefore as few cells as its size allows.
TEST(ScreenFromPicture, ScaleIsTheLargestOfOneColourSquares) {
  const ColourRegisters base;
  const std::vector<Colour> colours = {Rgb(0, 0, 0), Rgb(238, 238, 238)};
  for (int scale = 1; scale <= 4; ++scale) {
    const Result<ScreenRead> read =
        ScreenFromPicture(Canvas(Draw({{kA, kB}}, DisplayMode::Font, scale), colours),
                          ModeOf(DisplayMode::Font), base, BuiltInPalette());
    ASSERT_TRUE(read) << read.reason();
    EXPECT_EQ(read->scale, scale);
    EXPECT_EQ(read->columns, 2);
  }
  const Result<ScreenRead> plain =
      ScreenFromPicture(ui::PixelCanvas(48, 24), ModeOf(DisplayMode::Font), base, BuiltInPalette());
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->scale, 3);
  EXPECT_EQ(plain->columns, 2);
  EXPECT_EQ(plain->rows, 1);
  EXPECT_EQ(plain->glyphs, 1);
}

// A cell of ANTIC 6 or 7 as another program draws it: the glyph's bits in one ink (1-4, 0 for a
// blank cell) on colour 0, a glyph pixel two picture pixels across (one with `narrow`) and one
// scan line down, or two in 7.
struct InkCell {
  Glyph glyph;
  int ink;
};
Indexed DrawInks(const std::vector<std::vector<InkCell>>& cells, int antic, bool narrow = false) {
  const int across = narrow ? 1 : 2, down = antic == 7 ? 2 : 1;
  Indexed out(cells.size() * 8 * down, std::vector<int>(cells[0].size() * 8 * across, 0));
  for (std::size_t row = 0; row < cells.size(); ++row)
    for (std::size_t column = 0; column < cells[row].size(); ++column)
      for (int py = 0; py < 8 * down; ++py)
        for (int px = 0; px < 8 * across; ++px) {
          const InkCell& cell = cells[row][column];
          const bool on = (cell.glyph[py / down] >> (7 - px / across)) & 1;
          out[row * 8 * down + py][column * 8 * across + px] = on ? cell.ink : 0;
        }
  return out;
}

// Titles in ANTIC 6 and 7 in four inks: equal shapes share a glyph whatever their ink, the inks
// become PF0-PF3 by how many pixels they cover, the blank shape is glyph 0, and a shape that
// would be screen byte $80 takes a glyph of its own.
TEST(ScreenFromPicture, TitlesInFourInks) {
  const ColourRegisters base;
  const std::vector<Colour> colours = {Rgb(0, 0, 0), Rgb(200, 0, 0), Rgb(0, 200, 0), Rgb(0, 0, 200),
                                       Rgb(200, 200, 0)};
  const InkCell blank{kSpace, 0};
  // Ink 2 covers most pixels, then 1, 4 and 3.
  const std::vector<std::vector<InkCell>> title = {
      {{kA, 2}, {kA, 2}, {kA, 2}, {kA, 2}, {kA, 1}, {kA, 1}, {kB, 1}, blank},
      {{kA, 3}, blank, {kA, 4}, {kA, 4}, {kA, 4}, blank, blank, blank}};
  for (int antic : {6, 7})
    for (bool narrow : {false, true}) {
      SCOPED_TRACE(std::to_string(antic) + (narrow ? " narrow" : ""));
      const AnticMode& mode = *AnticModeOfNumber(antic);
      const Result<ScreenRead> read = ScreenFromPicture(
          Canvas(DrawInks(title, antic, narrow), colours), mode, base, BuiltInPalette());
      ASSERT_TRUE(read) << read.reason();
      EXPECT_EQ(read->wholePixel, narrow);
      EXPECT_EQ(read->glyphs, 3);  // blank, A, B
      EXPECT_EQ(GlyphAt(read->screen.font, 0), kSpace);
      EXPECT_EQ(GlyphAt(read->screen.font, 1), kA);
      EXPECT_EQ(GlyphAt(read->screen.font, 2), kB);
      // A in PF0 ($01), PF1 ($41), PF3 ($C1) and PF2 ($81); B in PF1 ($42).
      const std::vector<std::vector<int>> cells = {{1, 1, 1, 1, 65, 65, 66, 0},
                                                   {192, 0, 128, 128, 128, 0, 0, 0}};
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(read->screen.view.At(x, y), cells[y][x]) << x;
      const int registers[] = {kBak, kPf1, kPf0, kPf3, kPf2};  // of colours 0-4
      for (int i = 0; i < 5; ++i)
        EXPECT_EQ(read->screen.colours[registers[i]].display,
                  AtariColour(NearestAtariValue(colours[static_cast<std::size_t>(i)])))
            << i;
    }
  // No blank cell: A is glyph 0, and A in PF2 takes glyph 1, as no cell holds byte $80.
  const Result<ScreenRead> noBlank =
      ScreenFromPicture(Canvas(DrawInks({{{kA, 1}, {kA, 1}, {kA, 2}, {kA, 3}}}, 6), colours),
                        *AnticModeOfNumber(6), base, BuiltInPalette());
  ASSERT_TRUE(noBlank) << noBlank.reason();
  EXPECT_EQ(noBlank->glyphs, 2);
  EXPECT_EQ(GlyphAt(noBlank->screen.font, 1), kA);
  for (int x = 0; x < 4; ++x)
    EXPECT_EQ(noBlank->screen.view.At(x, 0), (std::array{0, 0, 64, 128})[x]) << x;
}

// What the modes of tall rows and of one ink a cell refuse.
TEST(ScreenFromPicture, RefusalsOfTheOtherModes) {
  const ColourRegisters base;
  const std::vector<Colour> colours = {Rgb(0, 0, 0), Rgb(200, 0, 0), Rgb(0, 200, 0), Rgb(0, 0, 200),
                                       Rgb(200, 200, 0)};
  Indexed twoInks = DrawInks({{{kA, 1}, {kB, 2}}}, 6);
  twoInks[3][20] = twoInks[3][21] = 1;  // a pixel of B in A's ink
  std::vector<std::vector<InkCell>> many(4, std::vector<InkCell>(20, {kSpace, 1}));
  // 64 shapes and the blank one.
  for (int i = 0; i < 64; ++i) many[i / 20][i % 20].glyph[0] = static_cast<std::uint8_t>(i + 1);
  // ANTIC 5: each scan line twice, but for one pixel of line 5.
  Indexed tall;
  for (const auto& line : Draw({{kStripes, kA}}, DisplayMode::Gfx, 1)) {
    tall.push_back(line);
    tall.push_back(line);
  }
  tall[5][9] = 3;
  const struct {
    const char* name;
    int antic;
    ui::PixelCanvas picture;
    std::string error;
  } cases[] = {
      {"two inks in a cell", 6, Canvas(twoInks, colours),
       "The cell at column 1, row 0 has two colours beside the background; a cell in ANTIC 6 "
       "has one."},
      {"unequal scan lines", 5, Canvas(tall, colours),
       "Scan lines 4 and 5 of the picture differ, in cell row 0; in ANTIC 5 each glyph row is 2 "
       "equal scan lines."},
      {"unequal scan lines in 7", 7, Canvas(DrawInks({{{kA, 1}}, {{kB, 1}}}, 6), colours),
       "Scan lines 0 and 1 of the picture differ, in cell row 0; in ANTIC 7 each glyph row is 2 "
       "equal scan lines."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<ScreenRead> read =
        ScreenFromPicture(c.picture, *AnticModeOfNumber(c.antic), base, BuiltInPalette());
    EXPECT_FALSE(read);
    EXPECT_EQ(read.reason(), c.error);
  }
  // 65 shapes are two fonts: the first three rows (60 shapes and the blank), then the last.
  const Result<ScreenRead> banded =
      ScreenFromPicture(Canvas(DrawInks(many, 6), colours), *AnticModeOfNumber(6), base,
                        BuiltInPalette());
  ASSERT_TRUE(banded) << banded.reason();
  EXPECT_EQ(banded->screen.moreFonts.size(), 1u);
  EXPECT_EQ(std::vector<int>(banded->screen.rowFont.begin(), banded->screen.rowFont.begin() + 4),
            std::vector<int>({0, 0, 0, 1}));
}

// One refusal each, with its reason; a picture larger than any screen is refused by its size.
TEST(ReadScreenPicture, RefusalsNameWhatIsWrong) {
  const ColourRegisters base;
  const std::vector<Colour> four = {Rgb(0, 0, 0), Rgb(200, 0, 0), Rgb(0, 200, 0), Rgb(0, 0, 200)};
  // 129 different cells, none the inverse of another: the code in row 0, the rest clear.
  std::vector<std::vector<Glyph>> many(3, std::vector<Glyph>(43));
  for (int i = 0; i < 129; ++i) many[i / 43][i % 43][0] = static_cast<std::uint8_t>(i * 2 + 1);
  many[0][0][0] = 0;
  // A row of 60 GFX cells with one wide pixel split: read one picture pixel a wide pixel, 120.
  Indexed split = Draw({std::vector<Glyph>(60, kStripes)}, DisplayMode::Gfx, 1);
  split[0][1] = 2;
  Indexed fiveColours = Draw({{kStripes}}, DisplayMode::Gfx, 1);
  fiveColours[7][7] = 4;
  std::vector<Colour> five = four;
  five.push_back(Rgb(255, 255, 255));
  Indexed threeColours = Draw({{kA, kB}}, DisplayMode::Font, 1);
  threeColours[0][0] = 2;
  Indexed wide = Draw({std::vector<Glyph>(61, kA)}, DisplayMode::Font, 1);

  struct Case {
    const char* name;
    DisplayMode mode;
    Bytes file;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"not whole cells", DisplayMode::Font, EncodePng(ui::PixelCanvas(483, 321)),
       "The picture is 483x321 pixels, not whole cells of 8x8 pixels; the largest screen "
       "picture within it is 480x320."},
      {"smaller than a cell", DisplayMode::Gfx, EncodeBmp(ui::PixelCanvas(6, 8)),
       "The picture is 6x8 pixels, not whole cells of 8x8 or 4x8 pixels; a cell is 8x8 pixels."},
      {"61 cells wide", DisplayMode::Font, EncodePng(Canvas(wide, four)),
       "The picture is 61x1 cells (488x8 pixels at scale 1); a screen has at most 60x40 cells, "
       "480x320 pixels so read."},
      {"larger than any screen", DisplayMode::Font, EncodePng(ui::PixelCanvas(1928, 8)),
       "The picture is 1928x8 pixels; a screen picture is at most 60x40 cells, 1920x1280 pixels "
       "at scale 4."},
      {"3 colours in FONT", DisplayMode::Font, EncodeBmp(Canvas(threeColours, four)),
       "The picture has 3 colours; a screen in FONT mode has at most 2."},
      {"5 colours in GFX", DisplayMode::Gfx, EncodePng(Canvas(fiveColours, five)),
       "The picture has 5 colours; a screen in GFX mode has at most 4."},
      {"GFX wide pixels split", DisplayMode::Gfx, EncodePng(Canvas(split, four)),
       "The picture is 120x1 cells (480x8 pixels at scale 1, each picture pixel a wide pixel, "
       "as some wide pixels are split in two colours); a screen has at most 60x40 cells, "
       "240x320 pixels so read."},
      {"no picture", DisplayMode::Font, Bytes(100, 7), "This file is not a PNG or BMP picture."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<ScreenRead> read =
        ReadScreenPicture(c.file, ModeOf(c.mode), base, BuiltInPalette());
    EXPECT_FALSE(read);
    EXPECT_EQ(read.reason(), c.error);
  }
  // 129 different cells are two fonts of bands of rows: no refusal here.
  const Result<ScreenRead> banded = ReadScreenPicture(
      EncodePng(Canvas(Draw(many, DisplayMode::Font, 1), four)), ModeOf(DisplayMode::Font), base,
      BuiltInPalette());
  ASSERT_TRUE(banded) << banded.reason();
  EXPECT_EQ(banded->screen.moreFonts.size(), 1u);
}

}  // namespace
}  // namespace gw
