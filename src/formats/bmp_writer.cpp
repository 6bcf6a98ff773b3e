/*
 * Builds a BMP in memory, headers first and pixels after. EncodeBmp works out the sizes in 64 bits
 * before it writes anything, because the headers quote them and a picture may be too large for
 * their fields; such a picture, like an empty one, gives no bytes.
 */
#include "formats/bmp_writer.h"

#include <cstddef>

namespace gw {

namespace {

constexpr std::uint32_t kHeadersSize = 14 + 40;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

// Low byte first, whatever the machine's own byte order; bits above the lowest 16 are dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFFu);
  Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const ui::PixelCanvas& picture) {
  const int width = picture.Width(), height = picture.Height();
  if (width <= 0 || height <= 0) return {};
  // Rounds 3 bytes a pixel up to a multiple of 4: a width of 5 gives 15 + 3 = 18, cut to 16, so
  // each row ends in one pad byte.
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * 3u + 3u) & ~std::uint64_t{3};
  // The header's size fields are 32 bits wide.
  if (rowBytes * static_cast<std::uint64_t>(height) > 0xFFFFFFFFu - kHeadersSize) return {};
  const auto imageBytes = static_cast<std::uint32_t>(rowBytes * static_cast<std::uint64_t>(height));

  std::vector<std::uint8_t> out;
  out.reserve(kHeadersSize + imageBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, kHeadersSize + imageBytes);  // file size
  Put32(out, 0);                          // reserved
  Put32(out, kHeadersSize);               // offset of the pixels
  Put32(out, 40);                         // info header size
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));  // positive: bottom row first
  Put16(out, 1);                                   // planes
  Put16(out, 24);                                  // bits per pixel
  Put32(out, 0);                                   // no compression
  Put32(out, imageBytes);
  Put32(out, kPixelsPerMetre);
  Put32(out, kPixelsPerMetre);
  Put32(out, 0);  // colours used: none, there is no palette
  Put32(out, 0);  // important colours

  // The positive height in the header promises this order; from the top down the picture would
  // stand on its head.
  for (int y = height - 1; y >= 0; --y) {
    const ui::Pixel* row =
        picture.Data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      const Colour c = ui::FromPixel(row[x]);
      out.push_back(static_cast<std::uint8_t>(Blue(c)));
      out.push_back(static_cast<std::uint8_t>(Green(c)));
      out.push_back(static_cast<std::uint8_t>(Red(c)));
    }
    for (std::uint64_t pad = static_cast<std::uint64_t>(width) * 3u; pad < rowBytes; ++pad)
      out.push_back(0);
  }
  return out;
}

}  // namespace gw
