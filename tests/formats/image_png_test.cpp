/*
 * Writes canvases with EncodePng and reads them back through libpng, so the writer is judged by an
 * independent decoder. DecodePng pulls the bytes from memory through ReadBytes and returns the
 * stored format along with the pixels. ExpectSamePicture then compares these with the canvas that
 * was encoded.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

#include "formats/image_sheet.h"
#include "formats/png_writer.h"
#include "font/glyph_test_util.h"

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// ok turns true only after the file has been read to its end as 8-bit RGB. For another format the
// size and type are still filled in, but pixels stays empty.
struct Decoded {
  bool ok = false;
  int width = 0, height = 0, bitDepth = 0, colourType = -1;
  std::vector<Colour> pixels;
};

struct Source {
  const Bytes* bytes;
  size_t at = 0;
};

// libpng expects exactly the length it asks for. png_error does not return but jumps to the setjmp
// in DecodePng, so nothing is copied past the end.
void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* src = static_cast<Source*>(png_get_io_ptr(png));
  if (src->at + length > src->bytes->size()) png_error(png, "short file");
  std::copy_n(src->bytes->data() + src->at, length, out);
  src->at += length;
}

// Reads the file back with libpng as it is stored, without conversions.
Decoded DecodePng(const Bytes& bytes) {
  Decoded d;
  // This looks at the signature without advancing the source, so png_read_info still finds it at
  // position 0.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return d;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  Source src{&bytes};
  // Declared ahead of setjmp, so that a jump back on an error does not skip its destructor.
  std::vector<png_byte> row;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    // Returns a fresh result because locals changed after setjmp have no dependable value once
    // libpng has jumped back.
    return Decoded{};
  }
  png_set_read_fn(png, &src, ReadBytes);
  png_read_info(png, info);
  d.width = static_cast<int>(png_get_image_width(png, info));
  d.height = static_cast<int>(png_get_image_height(png, info));
  d.bitDepth = png_get_bit_depth(png, info);
  d.colourType = png_get_color_type(png, info);
  if (d.bitDepth == 8 && d.colourType == PNG_COLOR_TYPE_RGB) {
    row.resize(png_get_rowbytes(png, info));
    for (int y = 0; y < d.height; ++y) {
      png_read_row(png, row.data(), nullptr);
      for (int x = 0; x < d.width; ++x)
        d.pixels.push_back(Rgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
    }
    // Reading through to the end chunk makes a file cut off after its pixels fail too.
    png_read_end(png, nullptr);
    d.ok = true;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return d;
}

void ExpectSamePicture(const Decoded& d, const ui::PixelCanvas& c) {
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.bitDepth, 8);
  EXPECT_EQ(d.colourType, PNG_COLOR_TYPE_RGB);  // no alpha, no palette
  // The sizes must agree before the loop, which indexes pixels by the canvas's coordinates.
  ASSERT_EQ(d.width, c.Width());
  ASSERT_EQ(d.height, c.Height());
  // Counting gives one failure with a total instead of one for each wrong pixel.
  int wrong = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) wrong += d.pixels[y * d.width + x] != c.ReadPixel(x, y);
  EXPECT_EQ(wrong, 0);
}

TEST(PngWriter, SmallPictureReadsBackPixelForPixel) {
  // The formulas stay within 0-255, ending at (200, 200, 35) for pixel (4, 2), and give each pixel
  // its own colour, so swapped rows or channels show.
  ui::PixelCanvas c(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) c.Plot(x, y, Rgb(50 * x, 100 * y, 255 - 40 * x - 30 * y));
  ExpectSamePicture(DecodePng(EncodePng(c)), c);
}

TEST(PngWriter, FontSheetsReadBackAtEveryScale) {
  AppState st;
  testing::UseTestPalette(st);
  st.displayMode = DisplayMode::Gfx;
  for (int g = 0; g < kGlyphs; ++g) st.fonts.Glyph(1, g) = testing::FromRows({g, 3 * g, 0x1B});
  for (int index = 0; index < kSheetScales; ++index) {
    SCOPED_TRACE(index);
    // The canvas size and the drawing must use the same scale index.
    const SheetSize size = SheetSizeAt(index);
    ui::PixelCanvas c(size.width, size.height);
    DrawFontSheet(c, st.fonts, st.currentSlot, ModeOf(st.displayMode), st.colours, index);
    ExpectSamePicture(DecodePng(EncodePng(c)), c);
  }
}

TEST(PngWriter, EmptyPictureGivesNoBytes) {
  EXPECT_TRUE(EncodePng(ui::PixelCanvas()).empty());
}

}  // namespace
}  // namespace gw
