#pragma once

// PNG files of every storage kind, written by the tests themselves with libpng, as pictures
// made by other programs come: palette, grey, with alpha, 16-bit, interlaced.

#include <png.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace gw::testing {

using PngBytes = std::vector<std::uint8_t>;

struct PngLayout {
  int width = 0, height = 0, colourType = PNG_COLOR_TYPE_RGB, depth = 8;
  bool interlaced = false;
  std::vector<PngBytes> rows;  // packed as the colour type and depth store them
  std::vector<png_color> palette;
  PngBytes paletteAlpha;  // a tRNS chunk for the palette
};

inline void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<PngBytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
inline void NoFlush(png_structp) {}

inline PngBytes WritePng(PngLayout layout) {
  PngBytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  for (PngBytes& r : layout.rows) rows.push_back(r.data());
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, Append, NoFlush);
  png_set_IHDR(png, info, layout.width, layout.height, layout.depth, layout.colourType,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!layout.palette.empty())
    png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
  if (!layout.paletteAlpha.empty())
    png_set_tRNS(png, info, layout.paletteAlpha.data(),
                 static_cast<int>(layout.paletteAlpha.size()), nullptr);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace gw::testing
