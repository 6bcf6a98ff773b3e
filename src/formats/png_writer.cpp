/*
 * Turns a canvas into an in-memory PNG: libpng pulls each converted row from EncodePng and hands
 * its output to WriteBytes, which appends it to the Sink. A libpng failure, or memory running out
 * in the sink, jumps back to the setjmp in EncodePng, which frees the structs and returns no
 * bytes.
 */
#include "formats/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <new>
#include <utility>

namespace gw {

namespace {

struct Sink {
  std::vector<std::uint8_t> bytes;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  // An exception must not unwind through libpng's C frames; its own error path is the jump.
  try {
    sink->bytes.insert(sink->bytes.end(), data, data + length);
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
}

void FlushNothing(png_structp) {}

// libpng's default error handler prints to stderr before it jumps; the program keeps quiet.
void OnError(png_structp png, png_const_charp) {
  // Must not return, since libpng relies on its error handler leaving; the jump lands in
  // EncodePng's setjmp branch.
  png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

}  // namespace

std::vector<std::uint8_t> EncodePng(const ui::PixelCanvas& picture) {
  const int width = picture.Width(), height = picture.Height();
  if (width <= 0 || height <= 0) return {};
  // The sink and the row buffer are made before setjmp, so a jump back skips neither destructor
  // and both are released on the failure return.
  Sink sink;
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3u);

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (png == nullptr) return {};
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return {};
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &sink, WriteBytes, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const ui::Pixel* line =
        picture.Data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      const Colour c = ui::FromPixel(line[x]);
      // Three bytes a pixel in R, G, B order: pixel 2 fills row bytes 6, 7 and 8.
      row[3 * static_cast<std::size_t>(x)] = static_cast<png_byte>(Red(c));
      row[3 * static_cast<std::size_t>(x) + 1] = static_cast<png_byte>(Green(c));
      row[3 * static_cast<std::size_t>(x) + 2] = static_cast<png_byte>(Blue(c));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::move(sink.bytes);
}

}  // namespace gw
