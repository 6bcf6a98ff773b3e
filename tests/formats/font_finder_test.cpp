/*
 * Checks the search for character sets in raw dumps and in Atari programs. Test data is seeded
 * noise with fonts planted at known places, or small binary-load files put together by Segment.
 * FontSourceOf turns such bytes into a source, FindFonts ranks its windows of 1024 bytes, and
 * FontWindow and FontWindowScore recompute single windows for comparison. For programs, LoadXex
 * and CharacterBasePage are also tested directly, since a character base found in the code puts
 * its window first.
 */
#include "formats/font_finder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "formats/atari_program.h"
#include "stores/colour_registers.h"
#include "stores/display_mode.h"
#include "stores/font_store.h"
#include "stores/view_map.h"

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The same seed gives the same bytes on each run, because the standard fixes the output of
// mt19937. The score limits in the tests rely on this, so a changed seed may need them measured
// again.
Bytes Random(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes b(size);
  for (auto& x : b) x = static_cast<std::uint8_t>(random());
  return b;
}

// Overwrites in place without growing the buffer, so the whole font must fit between the offset
// and the end.
void Plant(Bytes& into, std::size_t at, const RawFont& font) {
  std::copy(font.begin(), font.end(), into.begin() + static_cast<std::ptrdiff_t>(at));
}

// A binary-load segment.
void Segment(Bytes& xex, int start, const Bytes& data) {
  // The $FF $FF marker is written only ahead of the first segment. Addresses are low byte first
  // and the end is inclusive: 6 bytes at $3000 give 00 30 05 30. Data must not be empty, or the
  // end would lie before the start.
  if (xex.empty()) xex = {0xFF, 0xFF};
  const int end = start + static_cast<int>(data.size()) - 1;
  xex.insert(xex.end(), {static_cast<std::uint8_t>(start), static_cast<std::uint8_t>(start >> 8),
                         static_cast<std::uint8_t>(end), static_cast<std::uint8_t>(end >> 8)});
  xex.insert(xex.end(), data.begin(), data.end());
}

TEST(FontFinder, AFontPlantedAtAnOddOffsetInRandomBytesComesFirst) {
  // None of these is a multiple of 8, so a search stepping by whole glyphs would miss them. The
  // last one leaves just 3 bytes after the font, which tests the end of the range.
  const std::size_t offsets[] = {12345, 777, 40001, 65536 - 1024 - 3};
  unsigned seed = 1;
  for (std::size_t at : offsets) {
    SCOPED_TRACE(at);
    Bytes dump = Random(65536, seed++);
    Plant(dump, at, kDefaultAtariFont);
    const auto found = FindFonts(FontSourceOf(dump), 10);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].offset, at);
    EXPECT_FALSE(found[0].shownByProgram);
    // The gap between the two limits keeps the planted font clearly apart from the best window of
    // noise.
    EXPECT_GT(found[0].score, 75);
    EXPECT_LT(found[1].score, 65);
    EXPECT_EQ(FontWindow(dump, found[0].offset), kDefaultAtariFont);
  }
}

TEST(FontFinder, TheListedScoresAreTheWindowsScoresBestFirstAndApart) {
  Bytes dump = Random(20000, 9);
  // A long empty stretch, which must not outrank the fonts.
  std::fill(dump.begin() + 3000, dump.begin() + 6000, 0);
  Plant(dump, 8000, kDefaultAtariFont);
  // Reversing the bits of each row, so that $03 becomes $C0, gives a second font-like block that
  // must rank just below the real one.
  RawFont mirrored = kDefaultAtariFont;
  for (auto& row : mirrored) {
    std::uint8_t m = 0;
    for (int bit = 0; bit < 8; ++bit) m |= ((row >> bit) & 1) << (7 - bit);
    row = m;
  }
  Plant(dump, 14001, mirrored);
  const auto found = FindFonts(FontSourceOf(dump), 50);
  // No two within 1024 bytes: at most one a block of 1024 of the 18977 offsets.
  ASSERT_GE(found.size(), 5u);
  // 20000 - 1024 + 1 = 18977 offsets make 18.5 blocks of 1024, rounded up to 19.
  ASSERT_LE(found.size(), 19u);
  EXPECT_EQ(found[0].offset, 8000u);
  EXPECT_EQ(found[1].offset, 14001u);
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_DOUBLE_EQ(found[i].score, FontWindowScore(dump, found[i].offset)) << found[i].offset;
    if (i > 0) EXPECT_LE(found[i].score, found[i - 1].score);
    // The list is ordered by score, so neighbours in it may lie anywhere in the file and every
    // pair has to be compared.
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_GE(found[i].offset > found[j].offset ? found[i].offset - found[j].offset
                                                  : found[j].offset - found[i].offset,
                1024u);
  }
  EXPECT_EQ(FindFonts(FontSourceOf(dump), 3).size(), 3u);

  // A file shorter than a font is one window, its missing bytes zero.
  const Bytes tiny = {0, 0, 0, 0, 0, 0, 0, 0, 0x18, 0x18};
  const auto one = FindFonts(FontSourceOf(tiny), 10);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].offset, 0u);
  EXPECT_EQ(FontWindow(tiny, 0)[9], 0x18);
  EXPECT_EQ(FontWindow(tiny, 0)[10], 0);
  // Byte 4 of the window at 5 is file byte 9, the last one there is.
  EXPECT_EQ(FontWindow(tiny, 5)[4], 0x18);
}

TEST(FontFinder, TheScoreRewardsWhatFontsHave) {
  const Bytes font(kDefaultAtariFont.begin(), kDefaultAtariFont.end());
  // Eight empty rows in front keep the font on a glyph boundary at offset 8. The window at 1
  // instead starts 7 rows early, so glyphs straddle two cells, which must cost between 5 and 15
  // points.
  Bytes shifted(8, 0);
  shifted.insert(shifted.end(), font.begin(), font.end());
  const double real = FontWindowScore(font, 0);
  EXPECT_GT(real, 85);
  EXPECT_DOUBLE_EQ(FontWindowScore(shifted, 8), real);  // the same, aligned
  EXPECT_NEAR(FontWindowScore(shifted, 1), real - 10, 5);  // not aligned
  EXPECT_LT(FontWindowScore(Bytes(1024, 0), 0), 35);     // empty
  EXPECT_LT(FontWindowScore(Random(1024, 3), 0), 60);    // noise
  EXPECT_LT(FontWindowScore(Bytes(1024, 0xFF), 0), 40);  // solid
}

TEST(FontFinder, AProgramIsSearchedAtItsLoadAddressesAndItsCharacterBaseComesFirst) {
  ViewMap view;
  const AtariProgram saved = EncodeAtariProgram(kDefaultAtariFont, view, ExportRegion{0, 0, 40, 24},
                                                ModeOf(DisplayMode::Font), ColourRegisters{});
  ASSERT_TRUE(saved);
  const FontSource source = FontSourceOf(*saved);
  EXPECT_TRUE(source.program);
  // Offsets in a program source are memory addresses, not positions in the file, so the base
  // compares directly with the font's load address.
  ASSERT_TRUE(source.characterBase);
  EXPECT_EQ(*source.characterBase, static_cast<std::size_t>(kAtariFontAddress));
  const auto found = FindFonts(source, 5);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found[0].offset, static_cast<std::size_t>(kAtariFontAddress));
  EXPECT_TRUE(found[0].shownByProgram);
  EXPECT_EQ(FontWindow(source.bytes, found[0].offset), kDefaultAtariFont);
  // Only windows the program loads whole: its 2 KB hold two at most.
  for (const auto& c : found) {
    EXPECT_GE(c.offset, static_cast<std::size_t>(kAtariFontAddress));
    EXPECT_LE(c.offset + 1024, static_cast<std::size_t>(AtariCodeAddress(ModeOf(DisplayMode::Font)) + 64));
  }
}

TEST(FontFinder, TheCharacterBaseIsTracedFromTheEntryPoints) {
  const Bytes font(kDefaultAtariFont.begin(), kDefaultAtariFont.end());
  struct Case {
    const char* what;
    Bytes code;  // at $3000
    bool init;   // entered through INITAD, else RUNAD
    std::optional<int> page;
  };
  // The branch case sets Y to 0 so that BEQ is taken, skips the zero byte at $3004, and reaches
  // LDA at $3008 through the JMP at $3005. In the subroutine case A is unknown at the STA, so the
  // page comes from the STX inside the routine. The last case jumps to itself at $3005, so the
  // trace has to end on code that never returns.
  const Case cases[] = {
      {"LDA #, STA CHBAS", {0xA9, 0x40, 0x8D, 0xF4, 0x02, 0x60}, false, 0x40},
      {"LDX #, STX CHBASE in an init routine", {0xA2, 0x44, 0x8E, 0x09, 0xD4, 0x60}, true, 0x44},
      {"LDA #, TAY, STY CHBAS", {0xA9, 0x48, 0xA8, 0x8C, 0xF4, 0x02, 0x60}, false, 0x48},
      {"through a JMP and a branch",
       {0xA0, 0x00, 0xF0, 0x01, 0x00, 0x4C, 0x08, 0x30, 0xA9, 0x4C, 0x8D, 0xF4, 0x02, 0x60}, false, 0x4C},
      {"in a subroutine, before the store after it",
       {0x20, 0x07, 0x30, 0x8D, 0xF4, 0x02, 0x60, 0xA2, 0x50, 0x8E, 0xF4, 0x02, 0x60}, false, 0x50},
      {"a value from memory is not known", {0xAD, 0x00, 0x40, 0x8D, 0xF4, 0x02, 0x60}, false, std::nullopt},
      {"a register changed in between", {0xA9, 0x40, 0x69, 0x01, 0x8D, 0xF4, 0x02, 0x60}, false, std::nullopt},
      {"no store", {0xA9, 0x40, 0x8D, 0xC6, 0x02, 0x4C, 0x05, 0x30}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes xex;
    // The font stays at $4000 in every case while the expected pages run up to $50, so the page
    // must come from the code and not from where a font lies.
    Segment(xex, 0x4000, font);
    Segment(xex, 0x3000, c.code);
    // The entry address is itself loaded as a two-byte segment, $02E2 for INITAD or $02E0 for
    // RUNAD, which makes three segments in all.
    Segment(xex, c.init ? 0x02E2 : 0x02E0, {0x00, 0x30});
    const auto program = LoadXex(xex);
    ASSERT_TRUE(program) << program.reason();
    EXPECT_EQ(program->segments, 3);
    EXPECT_EQ(program->entries, std::vector<int>{0x3000});
    EXPECT_EQ(CharacterBasePage(*program), c.page);
  }
}

TEST(FontFinder, FilesThatAreNotProgramsAreSearchedAsBytes) {
  struct Case {
    Bytes bytes;
    std::string reason;
  };
  // The fourth case promises $2000-$2001 but brings one byte. In the last, a complete first
  // segment does not rescue the file.
  const Case cases[] = {
      {{0x00, 0x20}, "it is not an Atari binary-load file (it does not start with $FF $FF)"},
      {{0xFF, 0xFF}, "it holds no segment"},
      {{0xFF, 0xFF, 0x00, 0x20, 0x03}, "segment 1 is cut short"},
      {{0xFF, 0xFF, 0x00, 0x20, 0x01, 0x20, 0xAA}, "segment 1 is cut short"},
      {{0xFF, 0xFF, 0x00, 0x20, 0xFF, 0x1F}, "segment 1 ends before it starts"},
      {{0xFF, 0xFF, 0x00, 0x20, 0x00, 0x20, 0xAA, 0xFF, 0xFF, 0x00}, "segment 2 is cut short"},
  };
  for (const Case& c : cases) {
    const auto program = LoadXex(c.bytes);
    ASSERT_FALSE(program);
    EXPECT_EQ(program.reason(), c.reason);
    const FontSource source = FontSourceOf(c.bytes);
    EXPECT_FALSE(source.program);
    // A refused program falls back to its raw bytes, headers included, so offsets are then file
    // positions.
    EXPECT_EQ(source.bytes, c.bytes);
  }
  EXPECT_EQ(FontOffsetText(8192), "8192 ($2000)");
}

}  // namespace
}  // namespace gw
