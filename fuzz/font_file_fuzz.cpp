// Decoding a .fnt file: any input is a font, its first 1024 bytes zero-filled; saving it gives
// those bytes back, and so does a slot it was unpacked into, every pixel 0 or 1 and set exactly
// where its row byte has the bit (bit 7 the leftmost column).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "file_bytes_model.h"
#include "font/font_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gw;
  const std::span<const std::uint8_t> bytes(data, size);
  const RawFont font = DecodeFontFile(bytes);
  fuzz::CheckFontImage(font, bytes, 0);

  std::vector<std::uint8_t> canonical;
  fuzz::PutBytesOrZero(canonical, bytes, 0, kRawFontSize);
  fuzz::CheckSameBytes(EncodeFontFile(font), canonical);

  // The load unpacks the image into the current slot; the other slots must not change.
  static FontStore fonts;
  constexpr int kSlot = 7;
  UnpackFont(fonts, kSlot, font);
  const GlyphGrid empty{};
  for (int g = 0; g < kGlyphs; ++g) {
    GW_FUZZ_CHECK(fonts.Glyph(kSlot, g) == fuzz::ModelGlyph(font, g));
    GW_FUZZ_CHECK(fonts.Glyph(kSlot - 1, g) == empty && fonts.Glyph(kSlot + 1, g) == empty);
  }
  RawFont packed{};
  PackFont(fonts, -1, kSlot, packed);
  GW_FUZZ_CHECK(packed == font);
  return 0;
}
