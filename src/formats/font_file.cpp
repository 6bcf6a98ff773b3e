/*
 * Copies font images to and from raw file bytes, where glyph g takes the eight bytes from 8g on.
 */
#include "formats/font_file.h"

#include <algorithm>

#include "files/byte_reader.h"

namespace gw {

namespace {

int ClampGlyph(int n) {
  return std::clamp(n, 0, kGlyphs - 1);
}

}  // namespace

RawFont DecodeFontFile(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  RawFont font{};
  for (std::uint8_t& b : font) b = in.U8();
  return font;
}

std::vector<std::uint8_t> EncodeFontFile(const RawFont& font) {
  return {font.begin(), font.end()};
}

std::vector<std::uint8_t> EncodeFontRange(const RawFont& font, int from, int to) {
  from = ClampGlyph(from);
  to = ClampGlyph(to);
  // Ends clamped but still reversed give no bytes; equal ends give one glyph's eight.
  if (to < from) return {};
  return {font.begin() + 8 * from, font.begin() + 8 * (to + 1)};
}

}  // namespace gw
