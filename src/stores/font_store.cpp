#include "stores/font_store.h"

#include <bit>
#include <cstring>

namespace gw {

// Both take a glyph row of eight one-byte pixels as one 64-bit number, pixel x in byte x of
// memory: far fewer accesses to the store, each of which the sanitizer builds check.
namespace {

constexpr int ByteShift(int x) {
  return std::endian::native == std::endian::little ? 8 * x : 8 * (7 - x);
}

}  // namespace

void PackFont(const FontStore& fonts, int slot, int currentSlot, RawFont& buffer) {
  const int s = slot == -1 ? currentSlot : slot;
  auto out = buffer.begin();
  for (int g = 0; g < kGlyphs; ++g)
    for (const auto& row : fonts.Glyph(s, g).px) {
      std::uint64_t pixels;
      std::memcpy(&pixels, row.data(), sizeof pixels);
      unsigned b = 0;
      for (int x = 0; x < 8; ++x) b = (b << 1) | (((pixels >> ByteShift(x)) & 0xFFu) == 1 ? 1u : 0u);
      *out++ = static_cast<std::uint8_t>(b);
    }
}

void UnpackFont(FontStore& fonts, int slot, const RawFont& buffer) {
  auto in = buffer.begin();
  for (int g = 0; g < kGlyphs; ++g)
    for (auto& row : fonts.Glyph(slot, g).px) {
      const std::uint64_t b = *in++;
      std::uint64_t pixels = 0;
      for (int x = 0; x < 8; ++x) pixels |= ((b >> (7 - x)) & 1u) << ByteShift(x);
      std::memcpy(row.data(), &pixels, sizeof pixels);
    }
}

void LoadDefaultFont(RawFont& buffer) {
  buffer = kDefaultAtariFont;
}

}  // namespace gw
