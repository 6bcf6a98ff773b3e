#include "stores/display_mode.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace gw {
namespace {

// Every row describes a screen the machine can show: 320 screen pixels across, 192 scan lines
// down, a font that fits below its own alignment, and colours the program has registers for.
TEST(AnticModes, EveryRowIsAScreenOfTheMachine) {
  for (const AnticMode& m : kAnticModes) {
    SCOPED_TRACE(std::string("ANTIC ") + std::to_string(m.antic));
    ASSERT_TRUE(m.bitsPerPixel == 1 || m.bitsPerPixel == 2);
    EXPECT_EQ(m.columns * (8 / m.bitsPerPixel) * m.pixelWidth, 320);
    EXPECT_EQ(ScreenRows(m) * m.glyphHeight, kScreenScanLines);
    EXPECT_LE(m.glyphs * 8, m.fontAlignment);
    EXPECT_EQ(m.fontAlignment % 256, 0);  // the font register holds a page
    for (const auto& cell : m.registers)
      for (int reg : cell) EXPECT_TRUE(reg >= kLum && reg <= kPf3) << reg;
    for (int reg : m.machineColours) EXPECT_TRUE(reg >= kLum && reg <= kPf3) << reg;
    // A mode of one bit a pixel draws values 2 and 3 as 0 and 1, so a table read by a pair of
    // bits never reaches a colour of its own.
    if (m.bitsPerPixel == 1)
      for (const auto& cell : m.registers)
        EXPECT_EQ((std::array{cell[0], cell[1]}), (std::array{cell[2], cell[3]}));
  }
}

TEST(AnticModes, RegistersPaintTheValuesTheyDraw) {
  const AnticMode& font = ModeOf(DisplayMode::Font);
  const AnticMode& gfx = ModeOf(DisplayMode::Gfx);
  const struct {
    const AnticMode& mode;
    int reg;
    int value;
  } cases[] = {
      {font, kBak, 0}, {font, kLum, 1}, {font, kPf0, -1}, {font, kPf3, -1}, {gfx, kBak, 0},
      {gfx, kPf0, 1},  {gfx, kPf1, 2},  {gfx, kPf2, 3},   {gfx, kPf3, -1},  // drawn only by inverse
                                                                            // cells
      {gfx, kLum, -1}, {gfx, 0, -1},    {gfx, 7, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ValueOfRegister(c.mode, c.reg), c.value) << c.mode.name << " register " << c.reg;
  // Only FONT's inverse cell is its glyph's picture flipped; GFX's draws 11 in PF3.
  EXPECT_TRUE(InverseFlipsPixels(font));
  EXPECT_FALSE(InverseFlipsPixels(gfx));
}

TEST(DisplayMode, StoredNumbersAndConverterWords) {
  for (DisplayMode m : {DisplayMode::Font, DisplayMode::Gfx}) {
    EXPECT_EQ(DisplayModeOfNumber(StoredNumber(m)), m);
    EXPECT_EQ(DisplayModeOfWord(ModeOf(m).word), m);
  }
  EXPECT_EQ(StoredNumber(DisplayMode::Font), 0);
  EXPECT_EQ(StoredNumber(DisplayMode::Gfx), 1);
  for (int n : {-1, 2, 255}) EXPECT_EQ(DisplayModeOfNumber(n), std::nullopt) << n;
  for (const char* word : {"", "FONT", "Gfx", "hires", "font "})
    EXPECT_EQ(DisplayModeOfWord(word), std::nullopt) << word;
}

}  // namespace
}  // namespace gw
