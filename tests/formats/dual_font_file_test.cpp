#include "formats/dual_font_file.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Byte i of the pattern: distinct enough that a shifted or swapped copy shows.
Bytes Pattern(std::size_t size) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + i / 256 + 1);
  return b;
}

RawFont RawFrom(const Bytes& bytes, std::size_t from) {
  RawFont raw{};
  for (std::size_t i = 0; i < raw.size() && from + i < bytes.size(); ++i) raw[i] = bytes[from + i];
  return raw;
}

TEST(DualFontBytes, TheTwoImagesOneAfterTheOther) {
  const Bytes all = Pattern(kDualFontFileSize);
  const RawFont first = RawFrom(all, 0), second = RawFrom(all, kRawFontSize);
  EXPECT_EQ(EncodeDualFontFile(first, second), all);
  Bytes swapped(all.begin() + kRawFontSize, all.end());
  swapped.insert(swapped.end(), all.begin(), all.begin() + kRawFontSize);
  EXPECT_EQ(EncodeDualFontFile(second, first), swapped);
  const DualFont back = DecodeDualFontFile(EncodeDualFontFile(first, second));
  EXPECT_EQ(back.first, first);
  EXPECT_EQ(back.second, second);
}

TEST(DualFontBytes, AnySizeIsReadAndWhatIsMissingIsEmpty) {
  struct Case {
    std::size_t size;
    std::size_t firstBytes, secondBytes;  // how many bytes of each font come from the file
  };
  const Case cases[] = {
      {0, 0, 0},       {1, 1, 0},         {1000, 1000, 0},    {1024, 1024, 0},
      {1025, 1024, 1}, {1500, 1024, 476}, {2048, 1024, 1024}, {5000, 1024, 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const Bytes file = Pattern(c.size);
    const DualFont font = DecodeDualFontFile(file);
    RawFont first{}, second{};
    for (std::size_t i = 0; i < c.firstBytes; ++i) first[i] = file[i];
    for (std::size_t i = 0; i < c.secondBytes; ++i) second[i] = file[kRawFontSize + i];
    EXPECT_EQ(font.first, first);
    EXPECT_EQ(font.second, second);
  }
  // 1500 bytes: the second font has glyphs 0-58 whole and rows 0-3 of glyph 59 (file bytes
  // 1496-1499).
  const DualFont font = DecodeDualFontFile(Pattern(1500));
  EXPECT_EQ(font.second[8 * 59 + 3], Pattern(1500)[1499]);
  EXPECT_EQ(font.second[8 * 59 + 4], 0);
}

}  // namespace
}  // namespace gw
