#include "formats/atari_program.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "formats/atari_host.h"

namespace gw {
namespace {

using test::AnticFrame;
using test::AtariHost;

// Every value a map cell holds, -1 to 254, spread so that neighbours differ.
int PatternCell(int x, int y) {
  return (x * 7 + y * 31) % 256 - 1;
}

const AnticMode& Antic(int n) {
  return *AnticModeOfNumber(n);
}

// What the Atari shows for a cell value, worked out apart from the encoder.
std::uint8_t ScreenByte(int v) {
  if (v == -1) return 0;
  if (v < 128) return static_cast<std::uint8_t>(v);
  return static_cast<std::uint8_t>(v - 127 + 128);
}

RawFont PatternFont() {
  RawFont f{};
  for (int i = 0; i < kRawFontSize; ++i) f[i] = static_cast<std::uint8_t>(i * 37 + i / 256);
  return f;
}

// Odd luminances and distinct values, so a swapped or masked register shows.
ColourRegisters Colours() {
  ColourRegisters c;
  const int values[] = {0, 0x1F, 0x94, 0x28, 0xB6, 0x86, 0x45};
  for (int r = 1; r <= kRegisters; ++r) c[r].value = values[r];
  return c;
}

struct Case {
  const char* what;
  int antic;
  ExportRegion region;
  bool pattern;  // the whole map filled with PatternCell, else only the cells below
  std::vector<std::pair<std::pair<int, int>, int>> cells;
  const char* error;  // nullptr when the program is made
};

const Case kCases[] = {
    {"FONT, glyphs, inverse and empty cells",
     2,
     {2, 3, 5, 2},
     false,
     {{{2, 3}, 33},
      {{3, 3}, 160},
      {{5, 3}, 0},
      {{6, 3}, 127},
      {{2, 4}, 128},
      {{3, 4}, 254},
      {{7, 3}, 65},   // right of the region
      {{2, 5}, 66}},  // below it
     nullptr},
    {"GFX, glyphs, inverse and empty cells",
     4,
     {2, 3, 5, 2},
     false,
     {{{2, 3}, 33}, {{3, 3}, 160}, {{6, 3}, 127}, {{3, 4}, 254}, {{1, 3}, 67}},
     nullptr},
    {"1 x 1 in the last cell a region may hold", 2, {58, 38, 1, 1}, true, {}, nullptr},
    {"no cells at all", 4, {10, 10, 0, 0}, true, {}, nullptr},
    {"40 x 24 at 0,0", 2, {0, 0, 40, 24}, true, {}, nullptr},
    {"40 x 24 at 19,15", 4, {19, 15, 40, 24}, true, {}, nullptr},
    {"ANTIC 5, 40 x 12 at 3,27", 5, {3, 27, 40, 12}, true, {}, nullptr},
    {"ANTIC 5, a corner", 5, {0, 0, 3, 2}, true, {}, nullptr},
    {"ANTIC 6, 20 x 24 at 39,15", 6, {39, 15, 20, 24}, true, {}, nullptr},
    {"ANTIC 6, every ink",
     6,
     {0, 0, 4, 1},
     false,
     {{{0, 0}, 5}, {{1, 0}, 69}, {{2, 0}, 133}, {{3, 0}, 197}},
     nullptr},
    {"ANTIC 7, 20 x 12 at 0,0", 7, {0, 0, 20, 12}, true, {}, nullptr},
    {"ANTIC 7, a row", 7, {7, 30, 13, 1}, true, {}, nullptr},
    {"ANTIC 5, 13 high",
     5,
     {0, 0, 40, 13},
     true,
     {},
     "An Atari screen in ANTIC 5 holds 40 x 12 cells; the region is 40 x 13"},
    {"ANTIC 6, 21 wide",
     6,
     {0, 0, 21, 2},
     true,
     {},
     "An Atari screen in ANTIC 6 holds 20 x 24 cells; the region is 21 x 2"},
    {"ANTIC 7, 13 high",
     7,
     {0, 0, 1, 13},
     true,
     {},
     "An Atari screen in ANTIC 7 holds 20 x 12 cells; the region is 1 x 13"},
    {"41 wide",
     2,
     {0, 0, 41, 2},
     true,
     {},
     "An Atari screen holds 40 x 24 cells; the region is 41 x 2"},
    {"25 high",
     4,
     {3, 0, 1, 25},
     true,
     {},
     "An Atari screen holds 40 x 24 cells; the region is 1 x 25"},
    {"past the map's last column",
     2,
     {20, 0, 40, 1},
     true,
     {},
     "The region does not fit the map: Start X + Width must stay below 60 and Start Y + Height "
     "below 40"},
};

TEST(AtariProgram, RunsAndShowsTheRegionInTheFontAndColours) {
  const RawFont font = PatternFont();
  const ColourRegisters colours = Colours();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ViewMap view;
    if (c.pattern)
      for (int y = 0; y < kViewRows; ++y)
        for (int x = 0; x < kViewColumns; ++x) view.At(x, y) = PatternCell(x, y);
    for (const auto& [at, v] : c.cells) view.At(at.first, at.second) = v;

    const AnticMode& mode = Antic(c.antic);
    const AtariProgram program = EncodeAtariProgram(font, view, c.region, mode, colours);
    if (c.error) {
      EXPECT_FALSE(program);
      EXPECT_EQ(program.reason(), c.error);
      continue;
    }
    ASSERT_EQ(program.reason(), "");

    AtariHost atari;
    ASSERT_TRUE(atari.LoadAndRun(*program)) << atari.error;
    const test::Mos6502& cpu = atari.cpu;

    // Loaded at or above $2000 and below $8000, and the last segment sets RUNAD.
    ASSERT_GE(atari.segments.size(), 2u);
    EXPECT_EQ(atari.segments.back().start, test::kRunad);
    EXPECT_EQ(atari.segments.back().end, test::kRunad + 1);
    for (std::size_t i = 0; i + 1 < atari.segments.size(); ++i) {
      EXPECT_GE(atari.segments[i].start, 0x2000);
      EXPECT_LT(atari.segments[i].end, 0x8000);
    }
    // Only the shadow registers written, never the hardware or anything else.
    std::set<int> written;
    for (const auto& [address, count] : cpu.writes) written.insert(address);
    const std::set<int> shadows = {
        test::kSdmctl, test::kSdlstl,     test::kSdlstl + 1, test::kChbas,      test::kChact,
        test::kColor0, test::kColor0 + 1, test::kColor0 + 2, test::kColor0 + 3, test::kColor0 + 4};
    EXPECT_EQ(written, shadows);
    EXPECT_EQ(cpu.Read(test::kSdmctl), 0x22);
    EXPECT_EQ(cpu.Read(test::kChact), 2);

    // Mode 2 draws its background in PF2 and takes the ink's luminance from PF1; the others
    // draw PF0-PF3 on the background.
    const bool hires = c.antic == 2;
    const int expectedColours[] = {colours[kPf0].value,
                                   hires ? colours[kLum].value : colours[kPf1].value,
                                   hires ? colours[kBak].value : colours[kPf2].value,
                                   colours[kPf3].value, colours[kBak].value};
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(cpu.Read(test::kColor0 + i), expectedColours[i]) << "COLOR" << i;

    // ANTIC takes a 1K font from CHBAS's page, its low two bits ignored, in modes 2 to 5; a
    // font of 64 glyphs, 512 bytes, in 6 and 7, the low bit ignored.
    const bool small = c.antic >= 6;
    const int fontSize = small ? 512 : 1024;
    const int chbas = cpu.Read(test::kChbas);
    EXPECT_EQ(chbas % (small ? 2 : 4), 0);
    const int fontAt = (chbas & (small ? 0xFE : 0xFC)) << 8;
    for (int i = 0; i < fontSize; ++i)
      ASSERT_EQ(cpu.Read(fontAt + i), font[i]) << "font byte " << i;

    const int dl = cpu.Word(test::kSdlstl);
    const AnticFrame frame = test::WalkDisplayList(cpu, dl);
    ASSERT_EQ(frame.error, "");
    EXPECT_EQ(frame.blankLines, 24);
    EXPECT_EQ(frame.jumpTarget, dl);
    const int antic = c.antic;
    const int columns = small ? 20 : 40;
    const int rows = antic == 5 || antic == 7 ? 12 : 24;
    ASSERT_EQ(frame.lines.size(), static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
      SCOPED_TRACE("row " + std::to_string(row));
      EXPECT_EQ(frame.lines[row].instruction, row == 0 ? 0x40 | antic : antic);
      ASSERT_EQ(frame.lines[row].cells.size(), static_cast<std::size_t>(columns));
      for (int col = 0; col < columns; ++col) {
        const bool inside = col < c.region.width && row < c.region.height;
        const std::uint8_t expected =
            inside ? ScreenByte(view.At(c.region.startX + col, c.region.startY + row)) : 0;
        ASSERT_EQ(frame.lines[row].cells[col], expected) << "column " << col;
      }
    }
    // The display list within one 1K block and the screen within one 4K block: what ANTIC
    // read above would differ otherwise, but say it plainly too.
    const int screen = frame.lines[0].address;
    const int dlSize = 3 + 3 + (rows - 1) + 3;
    EXPECT_EQ(dl >> 10, (dl + dlSize - 1) >> 10);
    EXPECT_EQ(screen >> 12, (screen + columns * rows - 1) >> 12);
    // The font, the screen and the display list are the file's own bytes.
    const auto loaded = [&](int from, int size) {
      for (const test::Segment& s : atari.segments)
        if (from >= s.start && from + size - 1 <= s.end) return true;
      return false;
    };
    EXPECT_TRUE(loaded(fontAt, fontSize));
    EXPECT_TRUE(loaded(screen, columns * rows));
    EXPECT_TRUE(loaded(dl, dlSize));
    EXPECT_EQ(atari.idleAt >= 0x2000 && atari.idleAt < 0x8000, true);
  }
}

}  // namespace
}  // namespace gw
