#include "stores/font_store.h"

namespace gw {

// Both go row by row over the glyphs' pixels rather than through the pixel accessors, which
// sanitizer builds do not inline.
void PackFont(const FontStore& fonts, int slot, int currentSlot, RawFont& buffer) {
  const int s = slot == -1 ? currentSlot : slot;
  auto out = buffer.begin();
  for (int g = 0; g < kGlyphs; ++g)
    for (const auto& row : fonts.Glyph(s, g).px) {
      unsigned b = 0;
      for (const std::uint8_t pixel : row) b = (b << 1) | (pixel == 1 ? 1u : 0u);
      *out++ = static_cast<std::uint8_t>(b);
    }
}

void UnpackFont(FontStore& fonts, int slot, const RawFont& buffer) {
  auto in = buffer.begin();
  for (int g = 0; g < kGlyphs; ++g)
    for (auto& row : fonts.Glyph(slot, g).px) {
      unsigned b = *in++;
      for (auto pixel = row.rbegin(); pixel != row.rend(); ++pixel, b >>= 1)
        *pixel = static_cast<std::uint8_t>(b & 1u);
    }
}

void LoadDefaultFont(RawFont& buffer) {
  buffer = kDefaultAtariFont;
}

}  // namespace gw
