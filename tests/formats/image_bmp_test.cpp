#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "formats/bmp_writer.h"

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t U32(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(BmpWriter, TinyPictureByteForByte) {
  ui::PixelCanvas c(3, 2);
  c.Plot(0, 0, Rgb(1, 2, 3));
  c.Plot(1, 0, Rgb(4, 5, 6));
  c.Plot(2, 0, Rgb(7, 8, 9));
  c.Plot(0, 1, Rgb(10, 11, 12));
  c.Plot(1, 1, Rgb(13, 14, 15));
  c.Plot(2, 1, Rgb(16, 17, 18));
  const Bytes expected = {
      // file header: "BM", file size 78, reserved, pixels at 54
      'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
      // info header: size 40, 3 x 2, one plane, 24 bits, no compression, 24 pixel bytes,
      // 2835 pixels per metre both ways, no palette
      40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0, 0x13, 0x0B, 0, 0,
      0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      // bottom row first, blue green red, padded from 9 to 12 bytes
      12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0, 3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0};
  EXPECT_EQ(EncodeBmp(c), expected);
}

TEST(BmpWriter, RowsArePaddedToFourBytes) {
  struct Case {
    int width, rowBytes;
  };
  for (const Case k : {Case{1, 4}, Case{2, 8}, Case{3, 12}, Case{4, 12}, Case{5, 16},
                       Case{256, 768}, Case{1024, 3072}}) {
    SCOPED_TRACE(k.width);
    const ui::PixelCanvas c(k.width, 3, Rgb(255, 255, 255));
    const Bytes b = EncodeBmp(c);
    ASSERT_EQ(b.size(), 54u + 3u * k.rowBytes);
    EXPECT_EQ(U32(b, 2), b.size());
    EXPECT_EQ(U32(b, 18), static_cast<std::uint32_t>(k.width));
    EXPECT_EQ(U32(b, 22), 3u);
    EXPECT_EQ(U32(b, 34), 3u * k.rowBytes);
    // Padding bytes are zero; pixel bytes are the white.
    for (int row = 0; row < 3; ++row)
      for (int i = 0; i < k.rowBytes; ++i)
        ASSERT_EQ(b[54 + row * k.rowBytes + i], i < 3 * k.width ? 255 : 0) << row << " " << i;
  }
}

TEST(BmpWriter, EmptyPictureGivesNoBytes) {
  EXPECT_TRUE(EncodeBmp(ui::PixelCanvas()).empty());
  EXPECT_TRUE(EncodeBmp(ui::PixelCanvas(0, 5)).empty());
}

}  // namespace
}  // namespace gw
