// Reading any bytes as a screen picture (PNG or BMP), in both display modes and in the built-in
// and the PAL palette: refused with a reason or read into at most 60 x 40 cells of at most 128
// glyphs, never a crash; a picture it accepts, written again from what was read at the scale
// found, is itself with each colour taken to its nearest palette entry, in FONT in the paper's
// hue as the machine shows the ink (and, read one picture pixel per wide pixel, each pixel
// doubled across, as the program writes wide pixels).
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/screen_picture.h"
#include "fuzz_check.h"
#include "pictures/picture_decoder.h"
#include "pictures/screen_picture_reader.h"
#include "stores/palette.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gw;
  const std::span<const std::uint8_t> bytes(data, size);
  ColourRegisters base;
  for (int reg = kLum; reg <= kPf3; ++reg) base[reg] = {reg, Rgb(reg, reg, reg)};
  for (const Palette* palette : {&BuiltInPalette(), &PalPalette()})
    for (DisplayMode mode : {DisplayMode::Font, DisplayMode::Gfx}) {
      const Result<ScreenRead> found = ReadScreenPicture(bytes, ModeOf(mode), base, *palette);
      if (!found) {
        GW_FUZZ_CHECK(!found.reason().empty());
        continue;
      }
      GW_FUZZ_CHECK(found.reason().empty());
      const ScreenRead& read = *found;
      GW_FUZZ_CHECK(read.columns >= 1 && read.columns <= kViewColumns);
      GW_FUZZ_CHECK(read.rows >= 1 && read.rows <= kViewRows);
      GW_FUZZ_CHECK(read.scale >= 1 && read.scale <= kScreenScales);
      GW_FUZZ_CHECK(read.glyphs >= 1 && read.glyphs <= kGlyphs);
      GW_FUZZ_CHECK(!read.wholePixel || mode == DisplayMode::Gfx);
      const Screen& screen = read.screen;
      for (int y = 0; y < kViewRows; ++y)
        for (int x = 0; x < kViewColumns; ++x) {
          const int cell = screen.view.At(x, y);
          if (x >= read.columns || y >= read.rows) {
            GW_FUZZ_CHECK(cell == kViewEmpty);
          } else {
            GW_FUZZ_CHECK(IsViewValue(cell) && cell != kViewEmpty && ViewGlyph(cell) < read.glyphs);
            GW_FUZZ_CHECK(mode == DisplayMode::Font || !IsInverseViewValue(cell));
          }
        }
      for (int reg = kLum; reg <= kPf3; ++reg)
        GW_FUZZ_CHECK(screen.colours[reg].display == base[reg].display ||
                      screen.colours[reg].display == palette->Of(screen.colours[reg].value));

      const DecodedPicture picture = DecodePicture(bytes);
      GW_FUZZ_CHECK(picture);
      const ui::PixelCanvas again = DrawScreenPicture(
          screen, ModeOf(mode), {0, 0, read.columns, read.rows}, read.scale, *palette);
      const int paperHue = mode == DisplayMode::Font ? screen.colours[kBak].value & 0xF0 : -1;
      const int across = read.wholePixel ? 2 : 1;
      GW_FUZZ_CHECK(again.Width() == across * picture->Width());
      GW_FUZZ_CHECK(again.Height() == picture->Height());
      for (int y = 0; y < again.Height(); ++y)
        for (int x = 0; x < again.Width(); ++x) {
          const int nearest = palette->Nearest(picture->ReadPixel(x / across, y));
          GW_FUZZ_CHECK(again.ReadPixel(x, y) ==
                        palette->Of(paperHue < 0 ? nearest : paperHue | (nearest & 0x0F)));
        }
    }
  return 0;
}
