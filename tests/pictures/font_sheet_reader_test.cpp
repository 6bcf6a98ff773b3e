#include "pictures/font_sheet_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "font/glyph_test_util.h"
#include "formats/bmp_writer.h"
#include "formats/image_sheet.h"
#include "formats/png_writer.h"

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A font in which every byte value occurs, four times, in no simple order.
RawFont MixedFont() {
  RawFont font{};
  for (int i = 0; i < kRawFontSize; ++i) font[i] = static_cast<std::uint8_t>(i * 167 + 13);
  return font;
}

// The state the image export draws from: the font in slot 2, the test palette, the mode.
AppState SheetState(const RawFont& font, DisplayMode mode) {
  AppState st;
  st.currentSlot = 2;
  UnpackFont(st.fonts, 2, font);
  testing::UseTestPalette(st);
  st.displayMode = mode;
  return st;
}

ui::PixelCanvas Sheet(const AppState& st, int scaleIndex) {
  const SheetSize size = SheetSizeAt(scaleIndex);
  ui::PixelCanvas sheet(size.width, size.height);
  DrawFontSheet(sheet, st.fonts, st.currentSlot, ModeOf(st.displayMode), st.colours, scaleIndex);
  return sheet;
}

// What the image export saves, read back: both modes, every scale, both file kinds.
TEST(ReadFontSheet, ExportedSheetsGiveBackTheFont) {
  const RawFont font = MixedFont();
  for (DisplayMode mode : {DisplayMode::Font, DisplayMode::Gfx}) {
    const AppState st = SheetState(font, mode);
    for (int scale = 0; scale < kSheetScales; ++scale) {
      const ui::PixelCanvas sheet = Sheet(st, scale);
      for (const Bytes& file : {EncodePng(sheet), EncodeBmp(sheet)}) {
        SCOPED_TRACE("mode " + std::to_string(int(mode)) + " scale x" + std::to_string(scale + 1) +
                     (file[0] == 'B' ? " bmp" : " png"));
        const Result<SheetFont> read = ReadFontSheet(file, ModeOf(mode), st.colours);
        ASSERT_TRUE(read) << read.reason();
        EXPECT_EQ(read->scaleIndex, scale);
        EXPECT_TRUE(read->font == font);
      }
    }
  }
}

// Colours a little off, as a picture program may leave them, still read as their register;
// each sheet pixel is read from its whole square, so one stray picture pixel in it does not
// decide it. The lower half is not read.
TEST(FontFromSheet, NearestColourOverTheWholeSquare) {
  const RawFont font = MixedFont();
  for (DisplayMode mode : {DisplayMode::Font, DisplayMode::Gfx}) {
    SCOPED_TRACE(int(mode));
    const AppState st = SheetState(font, mode);
    ui::PixelCanvas sheet = Sheet(st, 2);  // x3
    for (int y = 0; y < sheet.Height(); ++y)
      for (int x = 0; x < sheet.Width(); ++x) {
        const Colour c = sheet.ReadPixel(x, y);
        const int d = (x * 7 + y * 3) % 41 - 20;  // -20..20
        const auto shift = [d](int v) { return v + d < 0 ? 0 : v + d > 255 ? 255 : v + d; };
        sheet.Plot(x, y, Rgb(shift(Red(c)), shift(Green(c)), shift(Blue(c))));
      }
    // The top-left picture pixel of every square the other way round.
    for (int y = 0; y < 96; y += 3)
      for (int x = 0; x < sheet.Width(); x += 3)
        sheet.Plot(x, y, sheet.ReadPixel(x, y) == Rgb(0, 0, 0) ? Rgb(255, 255, 255) : Rgb(0, 0, 0));
    sheet.FillBox(0, 96, sheet.Width(), 96, Rgb(123, 45, 67));
    EXPECT_TRUE(FontFromSheet(sheet, 2, ModeOf(mode), st.colours) == font);
  }
}

// A colour halfway between two registers reads as the lower value: 0 between LUM and BAK,
// and in GFX the lower pair value.
TEST(FontFromSheet, TiesGoToTheLowerValue) {
  ColourRegisters colours;
  colours[kLum].display = Rgb(200, 0, 0);
  colours[kBak].display = Rgb(0, 0, 0);
  colours[kPf0].display = Rgb(0, 100, 0);
  colours[kPf1].display = Rgb(0, 0, 100);
  colours[kPf2].display = Rgb(0, 100, 100);
  ui::PixelCanvas sheet(256, 64, Rgb(100, 0, 0));  // as near LUM as BAK
  EXPECT_EQ(FontFromSheet(sheet, 0, ModeOf(DisplayMode::Font), colours)[0], 0);
  sheet.FillBox(0, 0, 8, 1, Rgb(0, 50, 50));   // PF0, PF1, BAK and PF2 equally near
  sheet.FillBox(2, 0, 2, 1, Rgb(0, 50, 100));  // PF1 and PF2
  sheet.FillBox(4, 0, 2, 1, Rgb(0, 100, 50));  // PF0 and PF2
  EXPECT_EQ(FontFromSheet(sheet, 0, ModeOf(DisplayMode::Gfx), colours)[0], 0b00'10'01'00);
  sheet.FillBox(0, 0, 8, 1, Rgb(110, 0, 0));  // nearer LUM
  EXPECT_EQ(FontFromSheet(sheet, 0, ModeOf(DisplayMode::Font), colours)[0], 0xFF);
}

// Sheets as other tools publish them: the upper half alone (glyphs 0-127) at any scale, and two
// colours that are not LUM's and BAK's, the one covering more of the upper half the paper. A
// sheet in exactly LUM's and BAK's colours reads as the image export wrote it, even when LUM
// covers more.
TEST(ReadFontSheet, SheetsFromElsewhere) {
  const RawFont font = MixedFont();
  RawFont heavy{};  // mostly set pixels, so LUM covers more than BAK
  for (int i = 0; i < kRawFontSize; ++i)
    heavy[i] = static_cast<std::uint8_t>(0xFF ^ (1 << (i % 8)));
  const auto upperHalf = [](const ui::PixelCanvas& sheet) {
    ui::PixelCanvas half(sheet.Width(), sheet.Height() / 2);
    half.DrawPicture(sheet, 0, 0);
    return half;
  };
  const auto recoloured = [](const ui::PixelCanvas& sheet, Colour from, Colour to, Colour otherTo) {
    ui::PixelCanvas out = sheet;
    for (int y = 0; y < out.Height(); ++y)
      for (int x = 0; x < out.Width(); ++x)
        out.Plot(x, y, sheet.ReadPixel(x, y) == from ? to : otherTo);
    return out;
  };
  RawFont light = font;  // a quarter of the pixels set, so the paper covers more
  for (auto& byte : light) byte &= 0x3C;
  const AppState st = SheetState(font, DisplayMode::Font);
  const AppState lightSt = SheetState(light, DisplayMode::Font);
  const AppState heavySt = SheetState(heavy, DisplayMode::Font);
  const Colour lum = st.colours.Display(kLum);
  struct Case {
    const char* name;
    ui::PixelCanvas picture;
    int scaleIndex;
    const RawFont& expected;
  };
  const std::vector<Case> cases = {
      {"upper half x1", upperHalf(Sheet(st, 0)), 0, font},
      {"upper half x2", upperHalf(Sheet(st, 1)), 1, font},
      // Black ink on white paper, the inverse half cut away as another tool would.
      {"black on white",
       recoloured(upperHalf(Sheet(lightSt, 0)), lum, Rgb(0, 0, 0), Rgb(255, 255, 255)), 0, light},
      {"black on white, whole sheet x2",
       recoloured(Sheet(lightSt, 1), lum, Rgb(0, 0, 0), Rgb(255, 255, 255)), 1, light},
      {"the export's own colours, LUM covering more", Sheet(heavySt, 0), 0, heavy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<SheetFont> read =
        ReadFontSheet(EncodePng(c.picture), ModeOf(DisplayMode::Font), st.colours);
    ASSERT_TRUE(read) << read.reason();
    EXPECT_EQ(read->scaleIndex, c.scaleIndex);
    EXPECT_TRUE(read->font == c.expected);
  }
}

TEST(ReadFontSheet, RefusesSizesNoSheetHasAndNamesThoseThatFit) {
  const ColourRegisters colours;
  for (const auto& [w, h] :
       std::vector<std::pair<int, int>>{{256, 65}, {255, 64}, {512, 96}, {128, 32}, {2048, 512}}) {
    const Result<SheetFont> read =
        ReadFontSheet(EncodePng(ui::PixelCanvas(w, h)), ModeOf(DisplayMode::Font), colours);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.reason(), "The picture is " + std::to_string(w) + "x" + std::to_string(h) +
                              " pixels; a font sheet is 256x64, 512x128, 768x192 or 1024x256, or "
                              "its upper half alone 256x32, 512x64, 768x96 or 1024x128.");
  }
  const Result<SheetFont> notPicture = ReadFontSheet(Bytes(1024, 0), ModeOf(DisplayMode::Font), colours);
  EXPECT_FALSE(notPicture);
  EXPECT_EQ(notPicture.reason(), "This file is not a PNG or BMP picture.");
}

}  // namespace
}  // namespace gw
