#pragma once

#include <array>
#include <cstdint>

namespace gw {

constexpr int kSlots = 10;
constexpr int kGlyphs = 128;
constexpr int kRawFontSize = 1024;

// One glyph: 8 x 8 pixels of 0 or 1, addressed [row y][column x], column 0 the leftmost.
struct GlyphGrid {
  std::array<std::array<std::uint8_t, 8>, 8> px{};

  std::uint8_t Get(int x, int y) const { return px[y][x]; }
  void Set(int x, int y, int v) { px[y][x] = v == 1 ? 1 : 0; }
  // The two-bit value of the pixel pair starting at column x (0, 2, 4, 6): left pixel high.
  int Pair(int x, int y) const { return 2 * px[y][x] + px[y][x + 1]; }
  bool operator==(const GlyphGrid&) const = default;
};

// The 1024-byte Atari character set image: byte 8g + y is row y of glyph g, bit 7 column 0.
using RawFont = std::array<std::uint8_t, kRawFontSize>;

// The ten font slots the user edits, numbered 1 to 10, of 128 glyphs each.
class FontStore {
 public:
  GlyphGrid& Glyph(int slot, int glyph) { return slots[slot - 1][glyph]; }
  const GlyphGrid& Glyph(int slot, int glyph) const { return slots[slot - 1][glyph]; }
  int Pixel(int slot, int glyph, int x, int y) const { return Glyph(slot, glyph).Get(x, y); }
  void SetPixel(int slot, int glyph, int x, int y, int v) { Glyph(slot, glyph).Set(x, y, v); }
  int Pair(int slot, int glyph, int x, int y) const { return Glyph(slot, glyph).Pair(x, y); }

 private:
  std::array<std::array<GlyphGrid, kGlyphs>, kSlots> slots{};
};

// The built-in Atari standard character set, in internal code order.
extern const RawFont kDefaultAtariFont;

// Fills the staging buffer from a slot (1-10, or -1 for the current slot).
void PackFont(const FontStore& fonts, int slot, int currentSlot, RawFont& buffer);
// Replaces every glyph of the slot (1-10) with the buffer's content.
void UnpackFont(FontStore& fonts, int slot, const RawFont& buffer);
// Copies the built-in default font into the buffer.
void LoadDefaultFont(RawFont& buffer);

}  // namespace gw
