// Decoding a picture (PNG or BMP) and reading a font sheet from it: refused with a reason or
// decoded into opaque pixels of a bounded size, never a crash; a decoded picture saved as PNG
// reads back the same; a font comes out exactly when the picture has a sheet's size.
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/png_writer.h"
#include "fuzz_check.h"
#include "pictures/font_sheet_reader.h"
#include "pictures/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gw;
  const std::span<const std::uint8_t> bytes(data, size);
  const DecodedPicture picture = DecodePicture(bytes);
  const int w = picture ? picture->Width() : 0, h = picture ? picture->Height() : 0;
  if (!picture) {
    GW_FUZZ_CHECK(!picture.reason().empty());
  } else {
    GW_FUZZ_CHECK(w >= 1 && w <= kMaxPictureSide && h >= 1 && h <= kMaxPictureSide);
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    GW_FUZZ_CHECK(count <= static_cast<std::size_t>(kMaxPicturePixels));
    for (std::size_t i = 0; i < count; ++i)
      GW_FUZZ_CHECK(picture->Data()[i] ==
                    ui::ToPixel(ui::FromPixel(picture->Data()[i])));
    if (count <= 65536) {
      const DecodedPicture again = DecodePicture(EncodePng(*picture));
      GW_FUZZ_CHECK(again && again->Width() == w && again->Height() == h);
      for (std::size_t i = 0; i < count; ++i)
        GW_FUZZ_CHECK(again->Data()[i] == picture->Data()[i]);
    }
  }

  const ColourRegisters colours;
  const Result<SheetFont> sheet = ReadFontSheet(bytes, ModeOf(DisplayMode::Gfx), colours);
  const bool isSheet = picture && SheetScaleOfSize(w, h) >= 0;
  GW_FUZZ_CHECK(static_cast<bool>(sheet) == isSheet);
  GW_FUZZ_CHECK(sheet.reason().empty() == isSheet);
  if (isSheet) GW_FUZZ_CHECK(sheet->scaleIndex == SheetScaleOfSize(w, h));
  return 0;
}
