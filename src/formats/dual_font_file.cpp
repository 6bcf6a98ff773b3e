/*
 * Joins two fonts into one headerless block, and splits such a block again purely by position.
 */
#include "formats/dual_font_file.h"

#include <algorithm>

#include "files/byte_writer.h"

namespace gw {

std::vector<std::uint8_t> EncodeDualFontFile(const RawFont& first, const RawFont& second) {
  ByteWriter out;
  out.PutBytes(first);
  out.PutBytes(second);
  return out.Take();
}

DualFont DecodeDualFontFile(std::span<const std::uint8_t> bytes) {
  DualFont font;
  auto fill = [&bytes](RawFont& raw, std::size_t from) {
    // Returns before the subtraction below can wrap. A file of 1500 bytes gives the second font
    // 1500 - 1024 = 476 bytes.
    if (bytes.size() <= from) return;
    const std::size_t n = std::min<std::size_t>(bytes.size() - from, raw.size());
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), n, raw.begin());
  };
  fill(font.first, 0);
  fill(font.second, kRawFontSize);
  return font;
}

}  // namespace gw
