/*
 * Feeds PNG and BMP bytes to DecodePicture and checks that it gives the right RGB pixels or
 * refuses with a reason. Good files come from EncodePng, EncodeBmp and WritePng, while WriteBmp
 * lays out BMP headers by hand, so that a single field can be made wrong. Pixels flattens the
 * decoded canvas for comparison with a list of colours. The tests share no state; each builds its
 * own bytes, and some patch them afterwards at fixed header offsets.
 */
#include "pictures/picture_decoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formats/bmp_writer.h"
#include "formats/png_writer.h"
#include "pictures/png_test_util.h"

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::PngLayout;
using testing::WritePng;

// ---- building test files -------------------------------------------------------------------

PngLayout Layout(int type, int depth, bool interlaced, std::vector<Bytes> rows,
                 std::vector<png_color> palette = {}, Bytes paletteAlpha = {}) {
  // The size is fixed at 3 x 2, so callers pass two rows, each packed for three pixels at the
  // given depth.
  return {
      3, 2, type, depth, interlaced, std::move(rows), std::move(palette), std::move(paletteAlpha)};
}

// Low byte first, as BMP stores its fields: 4000 becomes A0 0F 00 00. The buffer must already
// reach at + 3, as nothing grows here.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A BMP of the given header size, bits per pixel, compression and row order, with `pixels`
// (already laid out with padding) after the headers and, for masks, the masks after a 40-byte
// header or inside a longer one.
Bytes WriteBmp(int width, int height, int bits, std::uint32_t compression, const Bytes& pixels,
               std::uint32_t headerSize = 40, std::vector<std::uint32_t> masks = {}) {
  // Only a 40-byte header needs extra room for masks: three add 12 bytes. A 124-byte header
  // already contains their place, so nothing is added.
  const std::size_t maskBytes = headerSize == 40 ? 4 * masks.size() : 0;
  // The floor of 54 keeps the fixed-offset writes below in range when headerSize is 12: 14 + 12 is
  // only 26, but the compression field ends at 34.
  Bytes b(std::max<std::size_t>(14 + headerSize, 54) + maskBytes, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(b.size() + pixels.size()));
  // The pixel offset is the buffer's size before the pixels are appended, so this must run ahead
  // of the insert.
  Put32(b, 10, static_cast<std::uint32_t>(b.size()));
  Put32(b, 14, headerSize);
  Put32(b, 18, static_cast<std::uint32_t>(width));
  // A negative height, which marks rows stored top-down, survives the cast as two's complement: -2
  // is written as 0xFFFFFFFE.
  Put32(b, 22, static_cast<std::uint32_t>(height));
  Put16(b, 26, 1);
  Put16(b, 28, static_cast<std::uint16_t>(bits));
  Put32(b, 30, compression);
  // Offset 54 serves both layouts: it is just past a 40-byte header (14 + 40) and is also where
  // the mask fields lie inside a longer one.
  for (std::size_t i = 0; i < masks.size(); ++i) Put32(b, 54 + 4 * i, masks[i]);
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

// Goes row by row from the top left, so expected lists read in picture order whatever row order
// the file used.
std::vector<Colour> Pixels(const ui::PixelCanvas& c) {
  std::vector<Colour> out;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) out.push_back(c.ReadPixel(x, y));
  return out;
}

// ---- PNG -----------------------------------------------------------------------------------

// One 3 x 2 picture in the storage kinds of PNG; each must come out as the same 8-bit RGB.
TEST(DecodePng, EveryColourTypeAndDepthComesOutAsRgb) {
  const std::vector<Colour> colours = {Rgb(255, 0, 0),   Rgb(0, 255, 0), Rgb(0, 0, 255),
                                       Rgb(255, 255, 0), Rgb(0, 0, 0),   Rgb(255, 255, 255)};
  // Matches the packed 1-bit rows: 0x40 starts with bits 010, black white black, and 0xC0 with
  // 110, white white black.
  const std::vector<Colour> greys = {Rgb(0, 0, 0),       Rgb(255, 255, 255), Rgb(0, 0, 0),
                                     Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(0, 0, 0)};
  std::vector<png_color> palette;
  for (Colour c : colours)
    palette.push_back({png_byte(Red(c)), png_byte(Green(c)), png_byte(Blue(c))});
  struct Case {
    const char* name;
    PngLayout layout;
    std::vector<Colour> expected;
  };
  // Alpha is expected to be dropped, not blended: red with alpha 0 stays full red, and the
  // palette's tRNS entries change nothing. Of a 16-bit sample only the high byte counts, so 255, 1
  // gives 255. In the 4-bit palette rows, 0x01 0x20 holds indices 0, 1, 2 and a padding nibble.
  const std::vector<Case> cases = {
      {"rgb 8",
       Layout(PNG_COLOR_TYPE_RGB, 8, false,
              {{255, 0, 0, 0, 255, 0, 0, 0, 255}, {255, 255, 0, 0, 0, 0, 255, 255, 255}}),
       colours},
      {"rgb 16",
       Layout(PNG_COLOR_TYPE_RGB, 16, false,
              {{255, 1, 0, 0, 0, 0, 0, 0, 255, 2, 0, 0, 0, 0, 0, 0, 255, 3},
               {255, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 255, 0}}),
       colours},
      {"rgba 8",
       Layout(PNG_COLOR_TYPE_RGBA, 8, false,
              {{255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255},
               {255, 255, 0, 9, 0, 0, 0, 0, 255, 255, 255, 255}}),
       colours},
      {"palette 4 with tRNS",
       Layout(PNG_COLOR_TYPE_PALETTE, 4, false, {{0x01, 0x20}, {0x34, 0x50}}, palette, {0, 128}),
       colours},
      {"palette 8 interlaced",
       Layout(PNG_COLOR_TYPE_PALETTE, 8, true, {{0, 1, 2}, {3, 4, 5}}, palette, {}), colours},
      {"grey 1", Layout(PNG_COLOR_TYPE_GRAY, 1, false, {{0x40}, {0xC0}}), greys},
      {"grey 8 interlaced", Layout(PNG_COLOR_TYPE_GRAY, 8, true, {{0, 255, 0}, {255, 255, 0}}),
       greys},
      {"grey+alpha 16",
       Layout(PNG_COLOR_TYPE_GRAY_ALPHA, 16, false,
              {{0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 1, 0},
               {255, 255, 7, 7, 255, 255, 0, 0, 0, 0, 0, 0}}),
       greys},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = WritePng(c.layout);
    // An empty buffer means the test's own file was not built, so it stops here before the decoder
    // gets the blame.
    ASSERT_FALSE(file.empty());
    const DecodedPicture d = DecodePicture(file);
    // Must be an ASSERT: the lines below dereference the result, which holds no picture after a
    // refusal.
    ASSERT_TRUE(d) << d.reason();
    EXPECT_EQ(d->Width(), 3);
    EXPECT_EQ(d->Height(), 2);
    EXPECT_EQ(Pixels(*d), c.expected);
  }
}

TEST(DecodePng, ReadsBackWhatThePngWriterWrote) {
  ui::PixelCanvas c(17, 5);
  // Each channel follows a different formula, so swapped channels, rows or columns would show. The
  // products x * 15 and y * 50 peak at 240 and 200, within a byte.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 17; ++x) c.Plot(x, y, Rgb(x * 15, y * 50, (x * y) & 0xFF));
  const DecodedPicture d = DecodePicture(EncodePng(c));
  ASSERT_TRUE(d) << d.reason();
  EXPECT_EQ(Pixels(*d), Pixels(c));
}

// The header's size reaches the check before any pixel is decoded; its answer refuses.
TEST(DecodePng, SizeCheckSeesTheHeaderAndCanRefuse) {
  // Width and height differ, so a callback given them in the wrong order would be noticed.
  const Bytes file = EncodePng(ui::PixelCanvas(7, 3));
  int seenW = 0, seenH = 0;
  const DecodedPicture d = DecodePicture(file, [&](int w, int h) {
    seenW = w;
    seenH = h;
    // Text returned by the check refuses the picture and must come back unchanged as the reason.
    return std::string("not this size");
  });
  EXPECT_EQ(seenW, 7);
  EXPECT_EQ(seenH, 3);
  EXPECT_FALSE(d);
  EXPECT_EQ(d.reason(), "not this size");
}

// A header that claims a huge picture, with a good checksum, is refused from the header.
TEST(DecodePng, HugeClaimedSizeIsRefusedBeforeDecoding) {
  Bytes file = EncodePng(ui::PixelCanvas(2, 2));
  // IHDR's data starts at 16: width, height, big-endian; its CRC covers type and data.
  const auto big = [&](std::size_t at, std::uint32_t v) {
    // PNG stores numbers high byte first, the reverse of Put32, so the shifts run 24, 16, 8, 0.
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
  };
  big(16, 100000);
  big(20, 100000);
  // Needs the new width and height in place first. The 17 bytes from offset 12 are the 4-byte
  // chunk type and 13 bytes of data, ending at 29, where the checksum is stored.
  big(29, static_cast<std::uint32_t>(crc32(0, file.data() + 12, 17)));
  bool asked = false;
  const DecodedPicture d = DecodePicture(file, [&](int, int) {
    asked = true;
    return std::string();
  });
  EXPECT_FALSE(d);
  // The caller's size check must not even be asked; the decoder refuses 100000 x 100000 by itself.
  EXPECT_FALSE(asked);
  EXPECT_NE(d.reason().find("damaged"), std::string::npos) << d.reason();
}

// Every cut of a file and a flipped byte in each place give an error or the right picture,
// never a crash (the address sanitizer build watches the reads).
TEST(DecodePng, CutOrFlippedFilesNeverCrash) {
  ui::PixelCanvas c(9, 4);
  for (int i = 0; i < 36; ++i) c.Plot(i % 9, i / 9, Rgb(i * 7, 255 - i, i * 3));
  const Bytes file = EncodePng(c);
  for (std::size_t n = 0; n < file.size(); ++n) {
    // A cut file may still be accepted, but then its pixels must all be right; n = 0 also covers
    // empty input.
    const DecodedPicture d = DecodePicture(std::span(file.data(), n));
    if (d) {
      EXPECT_EQ(Pixels(*d), Pixels(c)) << "cut at " << n;
    }
    Bytes flipped = file;
    // XOR with a nonzero value changes the byte whatever it was. Since an accepted file may have
    // altered pixels, only its size is checked.
    flipped[n] ^= 0x5A;
    const DecodedPicture f = DecodePicture(flipped);
    if (f) {
      EXPECT_EQ(f->Width(), 9) << "flipped at " << n;
      EXPECT_EQ(f->Height(), 4) << "flipped at " << n;
    }
  }
  // Signature and IHDR take 33 bytes, so 40 ends inside the next chunk's start: recognised as a
  // PNG, yet incomplete.
  EXPECT_NE(DecodePicture(std::span(file.data(), 40)).reason().find("damaged"), std::string::npos);
}

// ---- BMP -----------------------------------------------------------------------------------

TEST(DecodeBmp, ReadsBackWhatTheBmpWriterWrote) {
  ui::PixelCanvas c(5, 3);  // 15 bytes a row: one byte of padding
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) c.Plot(x, y, Rgb(x * 50, y * 100, 7));
  const DecodedPicture d = DecodePicture(EncodeBmp(c));
  ASSERT_TRUE(d) << d.reason();
  EXPECT_EQ(d->Width(), 5);
  EXPECT_EQ(Pixels(*d), Pixels(c));
}

// A 2 x 2 picture: red, green on the top row; blue, white below.
TEST(DecodeBmp, RowOrdersAnd32BitLayouts) {
  const std::vector<Colour> expected = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255),
                                        Rgb(255, 255, 255)};
  struct Case {
    const char* name;
    Bytes file;
  };
  // Positive heights store the bottom row first, so those cases begin with blue and white, while
  // -2 begins with red and green. In the masks after the header, green's full value 0x1F must
  // widen to 255, and the white pixel's second byte, 0xFF, lies under no mask and must not matter.
  const std::vector<Case> cases = {
      {"24-bit top-down",
       WriteBmp(2, -2, 24, 0, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0})},
      {"32-bit plain, fourth byte ignored",
       WriteBmp(2, 2, 32, 0, {255, 0, 0, 9, 255, 255, 255, 9, 0, 0, 255, 9, 0, 255, 0, 9})},
      // Red in the low byte, blue in the high one, and a 5-bit green.
      // Red in the low byte, a 5-bit green, blue in the high byte.
      {"32-bit masks after the header",
       WriteBmp(2, 2, 32, 3, {0, 0, 0, 0xFF, 0xFF, 0, 0x1F, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0x1F, 0}, 40,
                {0x000000FF, 0x001F0000, 0xFF000000})},
      {"32-bit masks in a V5 header",
       WriteBmp(2, 2, 32, 3, {255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0}, 124,
                {0x00FF0000, 0x0000FF00, 0x000000FF})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedPicture d = DecodePicture(c.file);
    ASSERT_TRUE(d) << d.reason();
    EXPECT_EQ(Pixels(*d), expected);
  }
}

TEST(DecodeBmp, RefusesWhatItCannotRead) {
  // Two 24-bit pixels and two padding bytes, a complete 2 x 1 row, so cases built on it fail for
  // their changed field.
  const Bytes row2x1 = {1, 2, 3, 4, 5, 6, 0, 0};
  Bytes v5 = WriteBmp(2, 1, 32, 3, Bytes(8, 0), 124, {0, 0, 0});
  Bytes pastEnd = WriteBmp(2, 1, 24, 0, row2x1);
  // Points far past the end of a 62-byte file (54 of headers, 8 of pixels).
  Put32(pastEnd, 10, 4000);
  Bytes intoHeader = WriteBmp(2, 1, 24, 0, row2x1);
  // Offset 20 lies inside the headers, which end at 54.
  Put32(intoHeader, 10, 20);
  struct Case {
    const char* name;
    Bytes file;
    std::string error;
  };
  // The expected reasons also fix the order of checks: the oversized cases carry only 8 pixel
  // bytes, yet must report their size, not missing pixels. 20000 x 1 is refused for its side
  // alone, and 8192 x 8192 for its 67,108,864 pixels though each side is shorter. INT_MIN is its
  // own case because its negation does not fit in an int.
  const std::vector<Case> cases = {
      {"empty", {}, "This file is not a PNG or BMP picture."},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "This file is not a PNG or BMP picture."},
      {"headers cut", {'B', 'M', 0, 0, 0, 0}, "The BMP file is too short."},
      {"core header", WriteBmp(2, 1, 24, 0, row2x1, 12),
       "This kind of BMP header is not supported."},
      {"16-bit", WriteBmp(2, 1, 16, 0, row2x1),
       "Only 24-bit and 32-bit BMP pictures can be read; this one has 16 bits per pixel."},
      {"8-bit", WriteBmp(2, 1, 8, 0, row2x1),
       "Only 24-bit and 32-bit BMP pictures can be read; this one has 8 bits per pixel."},
      {"run-length", WriteBmp(2, 1, 24, 1, row2x1), "Only uncompressed BMP pictures can be read."},
      {"24-bit with masks", WriteBmp(2, 1, 24, 3, row2x1),
       "Only uncompressed BMP pictures can be read."},
      {"zero mask", v5, "The BMP picture's colour masks are damaged."},
      {"no width", WriteBmp(0, 1, 24, 0, row2x1), "The picture has no pixels."},
      {"no height", WriteBmp(2, 0, 24, 0, row2x1), "The picture has no pixels."},
      {"negative width", WriteBmp(-2, 1, 24, 0, row2x1), "The picture has no pixels."},
      {"most negative height", WriteBmp(2, INT_MIN, 24, 0, row2x1),
       "The BMP picture has no valid size."},
      {"too wide", WriteBmp(20000, 1, 24, 0, row2x1),
       "The picture is 20000x1 pixels, too large to read."},
      {"too many pixels", WriteBmp(8192, 8192, 24, 0, row2x1),
       "The picture is 8192x8192 pixels, too large to read."},
      {"rows missing", WriteBmp(2, 3, 24, 0, row2x1), "The BMP file ends before its pixels do."},
      {"pixels after the end", pastEnd, "The BMP file ends before its pixels do."},
      {"pixels inside the headers", intoHeader, "The BMP file ends before its pixels do."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedPicture d = DecodePicture(c.file);
    EXPECT_FALSE(d);
    // Compares the whole text, so rewording a message in the decoder means changing it here too.
    EXPECT_EQ(d.reason(), c.error);
  }
}

// The last row may lack its padding; one byte fewer is refused.
TEST(DecodeBmp, LastRowWithoutPadding) {
  // Each row is 3 bytes of colour plus 1 of padding; the last omits its padding, so 4 + 3 = 7
  // bytes are enough.
  Bytes file = WriteBmp(1, 2, 24, 0, {1, 2, 3, 0, 4, 5, 6});
  EXPECT_TRUE(DecodePicture(file));
  // Removes a colour byte of the last pixel, leaving 6 of the 7 needed.
  file.pop_back();
  EXPECT_FALSE(DecodePicture(file));
}

}  // namespace
}  // namespace gw
