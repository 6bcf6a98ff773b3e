#include "stores/font_store.h"

namespace gw {

void PackFont(const FontStore& fonts, int slot, int currentSlot, RawFont& buffer) {
  const int s = slot == -1 ? currentSlot : slot;
  buffer.fill(0);
  for (int g = 0; g < kGlyphs; ++g) {
    const GlyphGrid& grid = fonts.Glyph(s, g);
    for (int y = 0; y < 8; ++y) {
      std::uint8_t b = 0;
      for (int x = 0; x < 8; ++x)
        if (grid.Get(x, y) == 1) b |= static_cast<std::uint8_t>(0x80u >> x);
      buffer[8 * g + y] = b;
    }
  }
}

void UnpackFont(FontStore& fonts, int slot, const RawFont& buffer) {
  for (int g = 0; g < kGlyphs; ++g) {
    GlyphGrid& grid = fonts.Glyph(slot, g);
    for (int y = 0; y < 8; ++y) {
      const std::uint8_t b = buffer[8 * g + y];
      for (int x = 0; x < 8; ++x) grid.Set(x, y, (b & (0x80u >> x)) != 0 ? 1 : 0);
    }
  }
}

void LoadDefaultFont(RawFont& buffer) {
  buffer = kDefaultAtariFont;
}

}  // namespace gw
