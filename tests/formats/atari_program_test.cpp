#include "formats/atari_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>
#include <utility>

#include "formats/atari_host.h"
#include "formats/file_input.h"
#include "formats/png_writer.h"

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;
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

// Slot s's font: every byte s * 17 + its index, so each slot's bytes differ from the others'.
void FillSlots(FontStore& store) {
  for (int slot = 1; slot <= kSlots; ++slot) {
    RawFont f{};
    for (int i = 0; i < kRawFontSize; ++i) f[i] = static_cast<std::uint8_t>(slot * 17 + i * 5);
    UnpackFont(store, slot, f);
  }
}

// The font ANTIC used for each row, by the bytes at its CHBASE (its low bits ignored as ANTIC
// ignores them), against the row's slot; every frame alike. Why not, or "".
std::string RowsShowTheirSlots(const AtariHost& atari, const FontStore& store,
                               const std::vector<int>& slotOfRow, const AnticMode& mode) {
  if (atari.frames.size() < 3) return "fewer than 3 frames";
  const int size = mode.glyphs * 8;
  for (std::size_t f = 0; f < atari.frames.size(); ++f) {
    const std::vector<test::ShownRow>& rows = atari.frames[f];
    if (rows.size() != slotOfRow.size()) return "frame " + std::to_string(f) + ": rows shown " +
                                                std::to_string(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const std::string where = "frame " + std::to_string(f) + " row " + std::to_string(r);
      if (rows[r].chbase < 0) return where + ": CHBASE changed within the row";
      const int at = (rows[r].chbase & (size == 512 ? 0xFE : 0xFC)) << 8;
      RawFont expected{};
      PackFont(store, slotOfRow[r], slotOfRow[r], expected);
      for (int i = 0; i < size; ++i)
        if (atari.cpu.Read(at + i) != expected[static_cast<std::size_t>(i)])
          return where + ": not slot " + std::to_string(slotOfRow[r]) + "'s font";
    }
  }
  return "";
}

// The program's bytes with the one run of `from` replaced by `to`.
std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> bytes,
                                  const std::vector<std::uint8_t>& from,
                                  const std::vector<std::uint8_t>& to) {
  const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  EXPECT_NE(at, bytes.end());
  if (at == bytes.end()) return bytes;
  EXPECT_EQ(std::search(at + 1, bytes.end(), from.begin(), from.end()), bytes.end());
  std::copy(to.begin(), to.end(), at);
  return bytes;
}

struct RowCase {
  const char* what;
  int antic;
  ExportRegion region;
  std::vector<std::pair<int, int>> rowSlots;  // map row, slot
  int dlis;                                   // interrupts a frame
};

const RowCase kRowCases[] = {
    {"FONT, three fonts down the screen", 2, {0, 0, 40, 24}, {{3, 2}, {4, 2}, {10, 7}, {11, 1}}, 4},
    {"GFX, the current slot changed back", 4, {0, 0, 40, 24}, {{0, 5}, {1, 1}, {2, 5}}, 3},
    {"ANTIC 5, rows twice as tall", 5, {0, 2, 40, 12}, {{2, 3}, {3, 4}, {13, 9}}, 3},
    {"ANTIC 6, 512-byte fonts", 6, {0, 0, 20, 24}, {{5, 10}, {23, 6}}, 3},
    {"ANTIC 7", 7, {0, 0, 20, 12}, {{1, 8}, {11, 2}}, 3},
    {"the first row alone", 2, {0, 0, 40, 24}, {{0, 4}}, 1},
    {"the last row alone, the region short of the screen", 4, {0, 0, 40, 10}, {{9, 3}}, 1},
    {"every row a different slot from the one above", 2, {0, 0, 40, 24}, {}, 23},
};

// Each row shows its slot's font over several frames, switched by display-list interrupts on the
// line before each change; the DLI table starts again every frame.
TEST(AtariProgram, AFontPerRowByDisplayListInterrupts) {
  FontStore store;
  FillSlots(store);
  ViewMap view;
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x) view.At(x, y) = PatternCell(x, y);
  for (const RowCase& c : kRowCases) {
    SCOPED_TRACE(c.what);
    const AnticMode& mode = Antic(c.antic);
    RowFonts rows{};
    if (c.rowSlots.empty())
      for (int y = 0; y < kViewRows; ++y) rows[y] = static_cast<std::uint8_t>(y % kSlots + 1);
    for (const auto& [row, slot] : c.rowSlots) rows[row] = static_cast<std::uint8_t>(slot);
    const AtariFonts fonts = AtariFontsOfRows(store, rows, 1, c.region);
    const AtariProgram program = EncodeAtariProgram(fonts, view, c.region, mode, Colours());
    ASSERT_EQ(program.reason(), "");

    AtariHost atari;
    ASSERT_TRUE(atari.LoadAndRun(*program)) << atari.error;
    ASSERT_TRUE(atari.RunFrames(3)) << atari.error;
    std::vector<int> slotOfRow;
    for (int r = 0; r < ScreenRows(mode); ++r)
      slotOfRow.push_back(RowSlot(rows, c.region.startY + std::min(r, c.region.height - 1), 1));
    EXPECT_EQ(RowsShowTheirSlots(atari, store, slotOfRow, mode), "");
    // An interrupt on the line before each change, and no other.
    const AnticFrame frame = test::WalkDisplayList(atari.cpu, atari.cpu.Word(test::kSdlstl));
    const auto dliLines = std::count_if(frame.lines.begin(), frame.lines.end(),
                                        [](const test::AnticLine& l) { return l.instruction & 0x80; });
    EXPECT_EQ(dliLines, c.dlis);
    EXPECT_GE(atari.dlis, 3 * c.dlis);
    EXPECT_EQ(atari.cpu.Read(test::kNmien), 0xC0);
    EXPECT_EQ(atari.cpu.Read(test::kSdmctl), 0x22);
    // Everything below $8000, each font on its mode's boundary.
    ASSERT_GE(atari.segments.size(), 2u);
    EXPECT_LT(atari.segments.front().end, 0x8000);
    EXPECT_EQ(atari.cpu.Read(test::kChbas), 0x20);

    // The three wrong programs the model must catch: no WSYNC, the counter never started again,
    // the interrupt never enabled.
    const std::vector<std::uint8_t> kNops = {0xEA, 0xEA, 0xEA};
    const struct {
      const char* what;
      std::vector<std::uint8_t> from, to;
    } wrong[] = {
        {"no STA WSYNC", {0x8D, 0x0A, 0xD4}, kNops},
        {"no SETVBV, so no reset", {0x20, 0x5C, 0xE4}, kNops},
        {"NMIEN left at $40", {0xA9, 0xC0, 0x8D, 0x0E, 0xD4}, {0xA9, 0x40, 0x8D, 0x0E, 0xD4}},
    };
    for (const auto& w : wrong) {
      SCOPED_TRACE(w.what);
      AtariHost bad;
      ASSERT_TRUE(bad.LoadAndRun(Patched(*program, w.from, w.to))) << bad.error;
      ASSERT_TRUE(bad.RunFrames(3)) << bad.error;
      EXPECT_NE(RowsShowTheirSlots(bad, store, slotOfRow, mode), "");
    }
  }
}

// A font for every row, but the same one: no interrupt at all, the one-font program of that slot.
TEST(AtariProgram, RowsOfOneSlotAreTheOneFontProgram) {
  FontStore store;
  FillSlots(store);
  ViewMap view;
  RowFonts rows{};
  rows.fill(6);
  for (const AnticMode& mode : kAnticModes) {
    const ExportRegion region{0, 0, 10, 5};
    RawFont six{};
    PackFont(store, 6, 6, six);
    const AtariProgram several =
        EncodeAtariProgram(AtariFontsOfRows(store, rows, 1, region), view, region, mode, Colours());
    const AtariProgram one = EncodeAtariProgram(six, view, region, mode, Colours());
    ASSERT_TRUE(several && one);
    EXPECT_EQ(*several, *one) << mode.name;
    // Rows outside the region name other slots: they do not count.
    RowFonts outside = rows;
    outside[5] = 2;
    EXPECT_EQ(*EncodeAtariProgram(AtariFontsOfRows(store, outside, 1, region), view, region, mode,
                                  Colours()),
              *one);
  }
  AtariFonts none{{}, {}};
  EXPECT_FALSE(EncodeAtariProgram(none, view, {0, 0, 1, 1}, Antic(2), Colours()));
}

// A picture of 320 different cells (8 rows of 40) comes in as three fonts over bands of three,
// three and two rows, from the current slot on, and its Atari program shows each band in its
// font; from slot 9 it would need slots 9-11 and is refused before anything changes.
TEST(AtariProgram, APictureOfMoreGlyphsThanAFontComesInAsBandsAndRuns) {
  ui::PixelCanvas picture(320, 64);
  picture.FillBox(0, 0, 320, 64, Rgb(0, 0, 0));
  for (int n = 0; n < 320; ++n) {
    // Row 0 of cell n holds n's low seven bits, row 1 the rest: the top-left pixel is never
    // set, so no cell is another's inverse.
    const int bits[2] = {n & 0x7F, n >> 7};
    for (int py = 0; py < 2; ++py)
      for (int px = 0; px < 8; ++px)
        if (bits[py] & (0x80 >> px)) picture.Plot(8 * (n % 40) + px, 8 * (n / 40) + py, Rgb(255, 255, 255));
  }
  const Bytes png = EncodePng(picture);
  AppState st;
  st.currentSlot = 2;
  InputPlace place;
  place.path = "title.png";
  place.slot = 2;
  const Result<InputChange> change = DecodeInput(FileKind::ScreenPicture, png, place);
  ASSERT_TRUE(change) << change.reason();
  EXPECT_EQ(change->fonts, 3);
  (*change)(st);
  const std::vector<int> slots = {2, 2, 2, 3, 3, 3, 4, 4};
  for (int row = 0; row < 8; ++row) EXPECT_EQ(st.rowFonts[row], slots[row]) << row;
  EXPECT_EQ(st.rowFonts[8], kNoRowFont);
  // Every cell shows its own bits in its row's slot.
  for (int n = 0; n < 320; ++n) {
    const int x = n % 40, y = n / 40;
    const GlyphGrid& g = st.fonts.Glyph(slots[y], st.view.At(x, y));
    int row0 = 0, row1 = 0;
    for (int px = 0; px < 8; ++px) {
      row0 = row0 << 1 | g.Get(px, 0);
      row1 = row1 << 1 | g.Get(px, 1);
    }
    ASSERT_EQ(row0, n & 0x7F) << n;
    ASSERT_EQ(row1, n >> 7) << n;
  }

  const ExportRegion region{0, 0, 40, 8};
  const AtariProgram program =
      EncodeAtariProgram(AtariFontsOfRows(st.fonts, st.rowFonts, st.currentSlot, region), st.view,
                         region, Antic(2), st.colours);
  ASSERT_TRUE(program) << program.reason();
  AtariHost atari;
  ASSERT_TRUE(atari.LoadAndRun(*program)) << atari.error;
  ASSERT_TRUE(atari.RunFrames(3)) << atari.error;
  std::vector<int> slotOfRow(24, 4);
  std::copy(slots.begin(), slots.end(), slotOfRow.begin());
  EXPECT_EQ(RowsShowTheirSlots(atari, st.fonts, slotOfRow, Antic(2)), "");

  place.slot = 9;
  const Result<InputChange> refused = DecodeInput(FileKind::ScreenPicture, png, place);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.reason(), "The picture needs 3 fonts, a band of rows each; slots 9-10 are 2.");
}

}  // namespace
}  // namespace gw
