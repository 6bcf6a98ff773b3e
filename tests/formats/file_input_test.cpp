#include "formats/file_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "formats/colour_file.h"
#include "formats/font_file.h"

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every kind of the table is read; a kind of no row is refused without a reader.
TEST(FileInput, EveryKindOfTheTableHasAReader) {
  for (const FileKindRow& row : FileKindRows()) {
    SCOPED_TRACE(row.what);
    EXPECT_GT(InputReadSize(row.kind), 0u);
    EXPECT_EQ(FileKindOf(std::string("A") + row.ending), *row.ending ? row.kind : FileKind::Unknown);
  }
  EXPECT_EQ(InputReadSize(FileKind::Unknown), 0u);
  EXPECT_FALSE(DecodeInput(FileKind::Unknown, Bytes(1024, 1), {}));
}

// Decoding leaves the state alone: only the change, applied, puts the file there, so a caller
// may ask in between and a refused file changes nothing.
TEST(FileInput, TheStateChangesOnlyWhenTheChangeIsApplied) {
  AppState st;
  const AppState before = st;
  Bytes font(kRawFontSize, 0x5A);
  const Result<InputChange> change = DecodeInput(FileKind::Font, font, {"/fonts/title.fnt", 3});
  ASSERT_TRUE(change);
  EXPECT_EQ(st.fontNames[3].path, before.fontNames[3].path);
  (*change)(st);
  EXPECT_EQ(st.fontNames[3].shortName, "title.fnt");
  EXPECT_EQ(st.fontNames[3].path, "/fonts/title.fnt");
  RawFont packed{};
  PackFont(st.fonts, -1, 3, packed);
  EXPECT_EQ(packed, DecodeFontFile(font));

  const Result<InputChange> refused = DecodeInput(FileKind::Colours, Bytes(34, 0), {});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.reason(), "This file is not GWR color data!");
}

}  // namespace
}  // namespace gw
