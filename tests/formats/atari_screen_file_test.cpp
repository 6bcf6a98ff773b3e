/*
 * Feeds hand-built screen files through DecodeInput and compares the outcome with values worked
 * out here. Good files yield a change that is run on a fresh AppState, after which the view,
 * screen mode, export region and colour registers are checked. Bad files must yield no change and
 * an exact reason. Both tests are tables of cases whose cell bytes come from Cells, with CellOf
 * giving the view value expected for each.
 */
#include "formats/atari_screen_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formats/file_input.h"
#include "stores/atari_palette.h"

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Screen bytes of every kind: a normal byte, an inverse one, $80, $FF, $7F.
std::uint8_t ByteAt(int i) {
  const std::uint8_t kinds[] = {0x21, 0xA1, 0x80, 0xFF, 0x7F, 0x00, 0x41, 0xC1};
  return kinds[i % 8];
}
// Expected view cell for a screen byte. $00 and $80 both become 0, and inverse bytes above $80
// move down by one: $81 gives 128, $A1 gives 160, $FF gives 254.
int CellOf(std::uint8_t b) {
  return b == 0x80 ? 0 : b < 0x80 ? b : b - 128 + 127;
}

// The added i / 7 makes the sequence repeat after 7 cells instead of 8: cell 7 takes index 8,
// which wraps to the first kind. No width above one column used here is a multiple of 7, so
// neighbouring rows differ and a wrong row stride shows. A period of 8 would make all rows of a
// 40-column screen alike.
Bytes Cells(int n) {
  Bytes b;
  for (int i = 0; i < n; ++i) b.push_back(ByteAt(i + i / 7));
  return b;
}
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Screens made here of each kind, with and without colours, come in as the view, its screen
// mode, the export region of their cells and the registers they give; the rest stays.
TEST(AtariScreenFile, EveryKindWithAndWithoutColours) {
  const Bytes colours = {0x24, 0x46, 0x88, 0xCA, 0x02};  // PF0-PF3, BAK
  // The an4 and an5 files start with the last column and last row, so 39, 23 means 40 x 24 and 960
  // cells. BAK then comes before PF0-PF3, while gr1 and gr2 files append BAK last. The same
  // register values are expected from both orders.
  const struct {
    const char* name;
    Bytes bytes;
    int antic, columns, rows;
    bool coloured;
  } cases[] = {
      {"title.gr1", Cells(480), 6, 20, 24, false},
      {"TITLE.GR1", Concat(Cells(480), colours), 6, 20, 24, true},
      {"big.gr2", Cells(240), 7, 20, 12, false},
      {"big.Gr2", Concat(Cells(240), colours), 7, 20, 12, true},
      {"field.an4", Concat({39, 23, 0x02, 0x24, 0x46, 0x88, 0xCA}, Cells(960)), 4, 40, 24, true},
      {"heart.an4", Concat({12, 12, 0x02, 0x24, 0x46, 0x88, 0xCA}, Cells(169)), 4, 13, 13, true},
      {"wide.an5", Concat({59, 39, 0x02, 0x24, 0x46, 0x88, 0xCA}, Cells(2400)), 5, 60, 40, true},
      {"one.an5", Concat({0, 0, 0x02, 0x24, 0x46, 0x88, 0xCA}, Cells(1)), 5, 1, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<InputChange> change = DecodeInput(FileKind::AtariScreen, c.bytes, {c.name});
    ASSERT_TRUE(change) << change.reason();
    AppState st;
    // A non-empty filling beforehand proves that cells outside a small screen are cleared, not
    // merely left alone.
    st.view.Fill(5);
    const ColourRegisters before = st.colours;
    (*change)(st);
    EXPECT_EQ(st.screenMode, ScreenMode{c.antic});
    // The far corner is held to the last column and row of the view, so a screen as large as the
    // map gets a region one short of its size.
    EXPECT_EQ(st.exportRegion, (ExportRegion{0, 0, std::min(c.columns, kViewColumns - 1),
                                             std::min(c.rows, kViewRows - 1)}));
    const std::size_t header = c.antic <= 5 ? 7 : 0;
    for (int y = 0; y < kViewRows; ++y)
      for (int x = 0; x < kViewColumns; ++x) {
        const int expected =
            x < c.columns && y < c.rows
                ? CellOf(c.bytes[header + static_cast<std::size_t>(y * c.columns + x)])
                : kViewEmpty;
        ASSERT_EQ(st.view.At(x, y), expected) << x << "," << y;
      }
    const int registers[] = {kPf0, kPf1, kPf2, kPf3, kBak};
    for (int i = 0; i < 5; ++i) {
      const ColourRegister& reg = st.colours[registers[i]];
      if (c.coloured) {
        EXPECT_EQ(reg.value, colours[static_cast<std::size_t>(i)]);
        EXPECT_EQ(reg.display, AtariColour(reg.value));
        EXPECT_EQ(st.slotColours[st.currentSlot][registers[i]], reg.display);
      } else {
        EXPECT_EQ(reg.value, before[registers[i]].value);
      }
    }
    EXPECT_EQ(st.colours[kLum].value, before[kLum].value);
  }
}

// A size that does not match the kind is refused, naming it, and nothing changes.
TEST(AtariScreenFile, WrongSizesAreRefused) {
  // Several sizes miss by a single byte, such as 966 where 7 + 40 * 24 = 967. The 480 bytes
  // refused as gr2 would be a valid gr1, so the ending decides. The last case has the right
  // length, 7 + 61, and fails on its width alone.
  const struct {
    const char* name;
    Bytes bytes;
    const char* error;
  } cases[] = {
      {"a.gr1", Cells(479),
       "The file is 479 bytes; a gr1 screen is 480 bytes, or 485 with its colours."},
      {"a.gr1", Cells(484),
       "The file is 484 bytes; a gr1 screen is 480 bytes, or 485 with its colours."},
      {"a.gr2", Cells(480),
       "The file is 480 bytes; a gr2 screen is 240 bytes, or 245 with its colours."},
      {"a.gr2", {}, "The file is 0 bytes; a gr2 screen is 240 bytes, or 245 with its colours."},
      {"a.an4",
       {39, 23, 0},
       "The file is 3 bytes, shorter than the 7 bytes before the cells of an an4 screen."},
      {"a.an4", Concat({39, 23, 0, 0, 0, 0, 0}, Cells(959)),
       "The file is 966 bytes; its 40 x 24 cells make 967 bytes."},
      {"a.an5", Concat({1, 1, 0, 0, 0, 0, 0}, Cells(5)),
       "The file is 12 bytes; its 2 x 2 cells make 11 bytes."},
      {"a.an5", Concat({60, 0, 0, 0, 0, 0, 0}, Cells(61)),
       "The screen is 61 x 1 cells; the map holds 60 x 40."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const Result<InputChange> change = DecodeInput(FileKind::AtariScreen, c.bytes, {c.name});
    EXPECT_FALSE(change);
    EXPECT_EQ(change.reason(), c.error);
  }
}

}  // namespace
}  // namespace gw
