/*
 * Translates between Atari colour bytes and display colours through one constant table of 16 hues
 * by 8 even luminances. One direction splits the byte into a row and a column and reads the entry;
 * the other measures the distance to each entry and rebuilds a byte from the position of the
 * closest. The trip back need not return the byte that went in: an odd luminance comes back even,
 * and a colour found twice in the table comes back as its earlier position.
 */
#include "stores/atari_palette.h"

#include <cstddef>

namespace gw {

namespace {

constexpr Colour Hex(unsigned rrggbb) {
  // The top shift has no mask, so the argument must stay within 24 bits; 0xC2771F gives 194, 119,
  // 31.
  return Rgb(static_cast<int>(rrggbb >> 16), static_cast<int>((rrggbb >> 8) & 0xFF),
             static_cast<int>(rrggbb & 0xFF));
}

}  // namespace

// clang-format off
const std::array<std::array<Colour, kLuminances>, kHues> AtariPalette = {{
  {Hex(0x000000), Hex(0x252525), Hex(0x464646), Hex(0x6B6B6B), Hex(0x838383), Hex(0xA8A8A8), Hex(0xCACACA), Hex(0xEEEEEE)},
  {Hex(0x3F0000), Hex(0x631800), Hex(0x853A00), Hex(0xA95E06), Hex(0xC2771F), Hex(0xE79C44), Hex(0xFFBD65), Hex(0xFFE28A)},
  {Hex(0x500000), Hex(0x750500), Hex(0x962716), Hex(0xBB4B3B), Hex(0xD36454), Hex(0xF88978), Hex(0xFFAA9A), Hex(0xFFCFBF)},
  {Hex(0x540003), Hex(0x790027), Hex(0x9A1B49), Hex(0xBF3F6D), Hex(0xD85886), Hex(0xFC7DAB), Hex(0xFF9ECC), Hex(0xFFC3F1)},
  {Hex(0x4F0035), Hex(0x740059), Hex(0x95147B), Hex(0xBA389F), Hex(0xD251B8), Hex(0xF776DD), Hex(0xFF97FE), Hex(0xFFBCFF)},
  {Hex(0x3D0068), Hex(0x61008D), Hex(0x8313AE), Hex(0xA738D3), Hex(0xC050EC), Hex(0xE575FF), Hex(0xFF96FF), Hex(0xFFBBFF)},
  {Hex(0x20008B), Hex(0x4500AF), Hex(0x661BD1), Hex(0x8B3FF6), Hex(0xA458FF), Hex(0xC87DFF), Hex(0xEA9EFF), Hex(0xFFC3FF)},
  {Hex(0x000089), Hex(0x021CAD), Hex(0x233DCF), Hex(0x4862F3), Hex(0x617BFF), Hex(0x859FFF), Hex(0xA7C1FF), Hex(0xCBE5FF)},
  {Hex(0x000C65), Hex(0x003189), Hex(0x0753AB), Hex(0x2C77CF), Hex(0x4590E8), Hex(0x69B4FF), Hex(0x8BD6FF), Hex(0xB0FBFF)},
  {Hex(0x001F30), Hex(0x004454), Hex(0x006676), Hex(0x1B8A9A), Hex(0x34A3B3), Hex(0x58C8D8), Hex(0x7AE9F9), Hex(0x9EFFFF)},
  {Hex(0x002B00), Hex(0x005022), Hex(0x007144), Hex(0x179668), Hex(0x2FAF81), Hex(0x54D3A5), Hex(0x76F5C7), Hex(0x9AFFEC)},
  {Hex(0x003300), Hex(0x005800), Hex(0x097900), Hex(0x2E9E02), Hex(0x47B71B), Hex(0x6BDB40), Hex(0x8DFD61), Hex(0xB2FF86)},
  {Hex(0x002B00), Hex(0x045000), Hex(0x267200), Hex(0x4A9600), Hex(0x63AF00), Hex(0x88D31D), Hex(0xA9F53F), Hex(0xCEFF63)},
  {Hex(0x011C00), Hex(0x264100), Hex(0x486300), Hex(0x6C8700), Hex(0x85A000), Hex(0xAAC412), Hex(0xCBE633), Hex(0xF0FF58)},
  {Hex(0x230900), Hex(0x482D00), Hex(0x694F00), Hex(0x8E7300), Hex(0xA68C00), Hex(0xCBB11F), Hex(0xEDD241), Hex(0xFFF765)},
  {Hex(0x3F0000), Hex(0x631800), Hex(0x853A00), Hex(0xA95E06), Hex(0xC2771F), Hex(0xE79C44), Hex(0xFFBD65), Hex(0xFFE28A)},
}};
// clang-format on

Colour AtariColour(int value) {
  // The mask also turns a negative value into 0-255, which keeps both indexes below inside the
  // table: -1 becomes 0xFF, row 15, column 7.
  const int v = value & 0xFF;
  return AtariPalette[static_cast<std::size_t>(v >> 4)][static_cast<std::size_t>((v & 0x0F) >> 1)];
}

int NearestAtariValue(Colour c) {
  int best = 0;
  // A squared distance is never negative, so -1 marks that no entry has been measured yet.
  long bestDistance = -1;
  for (int hue = 0; hue < kHues; ++hue)
    for (int lum = 0; lum < kLuminances; ++lum) {
      const Colour p = AtariPalette[static_cast<std::size_t>(hue)][static_cast<std::size_t>(lum)];
      const long dr = Red(p) - Red(c), dg = Green(p) - Green(c), db = Blue(p) - Blue(c);
      const long distance = dr * dr + dg * dg + db * db;
      // Strictly less keeps the earlier of two equal entries: 0x002B00 begins both hue 10 and hue
      // 12, and the answer for it is 160, not 192.
      if (bestDistance < 0 || distance < bestDistance) {
        bestDistance = distance;
        // Hue 11 with column 4 gives 176 + 8 = 184.
        best = hue * 16 + lum * 2;
      }
    }
  return best;
}

}  // namespace gw
