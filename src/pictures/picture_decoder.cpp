#include "pictures/picture_decoder.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "files/byte_reader.h"

namespace gw {

namespace {

Refusal Refused(std::string why) {
  return Refuse(why.empty() ? std::string("The picture cannot be read.") : std::move(why));
}

// The size check every picture passes: sides of 1 to kMaxPictureSide, at most
// kMaxPicturePixels, then the caller's own.
std::string CheckSize(int width, int height, const PictureSizeCheck& check) {
  if (width <= 0 || height <= 0) return "The picture has no pixels.";
  if (width > kMaxPictureSide || height > kMaxPictureSide ||
      static_cast<long long>(width) * height > kMaxPicturePixels)
    return "The picture is " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels, too large to read.";
  return check ? check(width, height) : std::string();
}

// ---- PNG through libpng ------------------------------------------------------------------
//
// libpng reports an error by a long jump back to the setjmp of the function that called it.
// The two functions that hold a setjmp own nothing with a destructor, so the jump skips no
// C++ clean-up; the reader below frees libpng's structures, and the caller owns the pixels.

struct PngSource {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t at = 0;
  std::array<char, 160> message{};  // libpng's text for the error that ended the read
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (length > source->size - source->at) png_error(png, "the file ends early");
  std::memcpy(out, source->data + source->at, length);
  source->at += length;
}

// libpng's own handler prints to stderr first; the program keeps the text for its message.
void OnPngError(png_structp png, png_const_charp text) {
  auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
  std::snprintf(source->message.data(), source->message.size(), "%s", text ? text : "");
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngReader() {
    if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  }
};

// Reads the header and sets the reading up for 8-bit RGB rows. False on a damaged header.
bool ReadPngHeader(PngReader& r, png_uint_32& width, png_uint_32& height) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_set_user_limits(r.png, kMaxPictureSide, kMaxPictureSide);
  png_read_info(r.png, r.info);
  const int colourType = png_get_color_type(r.png, r.info);
  const int depth = png_get_bit_depth(r.png, r.info);
  if (depth == 16) png_set_strip_16(r.png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
  if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(r.png);
  if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(r.png);
  // Transparency, from an alpha channel or from a tRNS chunk the expansion turned into one.
  png_set_strip_alpha(r.png);
  png_set_interlace_handling(r.png);
  png_read_update_info(r.png, r.info);
  width = png_get_image_width(r.png, r.info);
  height = png_get_image_height(r.png, r.info);
  return png_get_channels(r.png, r.info) == 3 && png_get_bit_depth(r.png, r.info) == 8 &&
         png_get_rowbytes(r.png, r.info) == static_cast<std::size_t>(width) * 3u;
}

bool ReadPngRows(PngReader& r, png_bytepp rows) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_read_image(r.png, rows);
  return true;
}

std::string PngDamaged(const PngSource& source) {
  std::string why = "The PNG picture is damaged";
  if (source.message[0] != '\0') why += std::string(" (") + source.message.data() + ")";
  return why + ".";
}

// ---- BMP -----------------------------------------------------------------------------------

constexpr std::uint32_t kBmpPlain = 0;       // BI_RGB
constexpr std::uint32_t kBmpMasks = 3;       // BI_BITFIELDS
constexpr std::uint32_t kBmpAlphaMasks = 6;  // BI_ALPHABITFIELDS
constexpr std::size_t kBmpFileHeader = 14;

// One colour channel of a masked pixel: its bits, scaled to 0-255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;

  explicit Channel(std::uint32_t m) : mask(m) {
    while (mask != 0 && ((mask >> shift) & 1u) == 0) ++shift;
  }
  int Of(std::uint32_t pixel) const {
    const std::uint64_t top = mask >> shift;
    return static_cast<int>(std::uint64_t{(pixel & mask) >> shift} * 255u / top);
  }
};

}  // namespace

DecodedPicture DecodePng(std::span<const std::uint8_t> bytes, const PictureSizeCheck& check) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
    return Refused("This file is not a PNG picture.");
  PngSource source{bytes.data(), bytes.size()};
  PngReader r;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnPngError, OnPngWarning);
  if (r.png == nullptr) return Refused("");
  r.info = png_create_info_struct(r.png);
  if (r.info == nullptr) return Refused("");
  png_set_read_fn(r.png, &source, ReadPngBytes);

  png_uint_32 width = 0, height = 0;
  if (!ReadPngHeader(r, width, height)) return Refused(PngDamaged(source));
  // libpng's user limits already hold the sides to kMaxPictureSide, so they fit an int.
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  if (std::string why = CheckSize(w, h, check); !why.empty()) return Refused(std::move(why));

  const std::size_t rowBytes = static_cast<std::size_t>(w) * 3u;
  std::vector<png_byte> rgb(rowBytes * static_cast<std::size_t>(h));
  std::vector<png_bytep> rows(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) rows[static_cast<std::size_t>(y)] = rgb.data() + rowBytes * y;
  if (!ReadPngRows(r, rows.data())) return Refused(PngDamaged(source));

  ui::PixelCanvas pixels(w, h);
  ui::Pixel* out = pixels.Data();
  for (std::size_t i = 0; i < rgb.size(); i += 3)
    *out++ = ui::ToPixel(Rgb(rgb[i], rgb[i + 1], rgb[i + 2]));
  return pixels;
}

DecodedPicture DecodeBmp(std::span<const std::uint8_t> bytes, const PictureSizeCheck& check) {
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
    return Refused("This file is not a BMP picture.");
  ByteReader in(bytes);
  in.Skip(10);
  const std::uint32_t pixelsAt = in.U32();
  const std::uint32_t headerSize = in.U32();
  const std::int32_t width = in.S32();
  const std::int32_t signedHeight = in.S32();
  const std::uint16_t planes = in.U16();
  const std::uint16_t bits = in.U16();
  const std::uint32_t compression = in.U32();
  if (in.Overran()) return Refused("The BMP file is too short.");
  if (headerSize < 40) return Refused("This kind of BMP header is not supported.");
  if (bits != 24 && bits != 32)
    return Refused("Only 24-bit and 32-bit BMP pictures can be read; this one has " +
                   std::to_string(bits) + " bits per pixel.");
  const bool masked = compression == kBmpMasks || compression == kBmpAlphaMasks;
  if (planes != 1 || !(compression == kBmpPlain || (masked && bits == 32)))
    return Refused("Only uncompressed BMP pictures can be read.");
  // A negative height stores the rows from the top down; the most negative one has no size.
  if (signedHeight == INT32_MIN) return Refused("The BMP picture has no valid size.");
  const bool topDown = signedHeight < 0;
  const int height = topDown ? -signedHeight : signedHeight;
  if (std::string why = CheckSize(width, height, check); !why.empty())
    return Refused(std::move(why));

  // Masks follow a 40-byte header, or sit in a longer one at the same place.
  std::array<Channel, 3> channel{Channel(0x00FF0000u), Channel(0x0000FF00u), Channel(0x000000FFu)};
  if (masked) {
    ByteReader m(bytes);
    m.Skip(kBmpFileHeader + 40);
    for (Channel& c : channel) c = Channel(m.U32());
    if (m.Overran()) return Refused("The BMP file is too short.");
    for (const Channel& c : channel)
      if (c.mask == 0) return Refused("The BMP picture's colour masks are damaged.");
  }

  const std::uint64_t pixelBytes = bits / 8u;
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31u) / 32u * 4u;
  // The last row may go without its padding.
  const std::uint64_t end = std::uint64_t{pixelsAt} +
                            stride * static_cast<std::uint64_t>(height - 1) +
                            pixelBytes * static_cast<std::uint64_t>(width);
  if (pixelsAt < kBmpFileHeader + headerSize || end > bytes.size())
    return Refused("The BMP file ends before its pixels do.");

  ui::PixelCanvas pixels(width, height);
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* p = bytes.data() + pixelsAt + stride * static_cast<std::uint64_t>(row);
    ui::Pixel* out =
        pixels.Data() + static_cast<std::size_t>(topDown ? row : height - 1 - row) *
                            static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x, p += pixelBytes) {
      if (bits == 24 || !masked) {
        out[x] = ui::ToPixel(Rgb(p[2], p[1], p[0]));
      } else {
        const std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
        out[x] = ui::ToPixel(Rgb(channel[0].Of(v), channel[1].Of(v), channel[2].Of(v)));
      }
    }
  }
  return pixels;
}

const char* UnreadPictureKind(std::span<const std::uint8_t> bytes) {
  const auto startsWith = [&](std::size_t at, std::string_view text) {
    return bytes.size() >= at + text.size() &&
           std::memcmp(bytes.data() + at, text.data(), text.size()) == 0;
  };
  if (startsWith(0, "GIF87a") || startsWith(0, "GIF89a")) return "GIF";
  // Start of image, then the first marker.
  if (bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF &&
      bytes[3] >= 0xC0 && bytes[3] != 0xFF)
    return "JPEG";
  if (startsWith(0, "RIFF") && startsWith(8, "WEBP")) return "WebP";
  return nullptr;
}

DecodedPicture DecodePicture(std::span<const std::uint8_t> bytes, const PictureSizeCheck& check) {
  if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return DecodePng(bytes, check);
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes, check);
  return Refused("This file is not a PNG or BMP picture.");
}

}  // namespace gw
