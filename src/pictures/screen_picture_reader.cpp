#include "pictures/screen_picture_reader.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "pictures/picture_decoder.h"

namespace gw {

namespace {

constexpr int kCell = 8;         // glyph rows of a cell; glyph pixels across at one bit a pixel
constexpr int kMostColours = 4;  // pixel values of a cell
constexpr std::uint64_t kAllSet = ~std::uint64_t{0};

std::string Size(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// Glyph pixels across a cell.
int CellPixels(const AnticMode& mode) {
  return kCell / mode.bitsPerPixel;
}
// A cell at scale 1: its screen pixels across and its scan lines down.
int CellWidth(const AnticMode& mode) {
  return CellPixels(mode) * mode.pixelWidth;
}
int CellHeight(const AnticMode& mode) {
  return mode.glyphHeight;
}
// The narrowest cell at scale 1: a cell's width, or, in a mode of wide pixels, one picture
// pixel per glyph pixel (GFX: 4).
int NarrowestCell(const AnticMode& mode) {
  return CellPixels(mode);
}

// What refuses a picture by its size alone, before its pixels are looked at; empty when a
// screen may be that size.
std::string SizeRefusal(int width, int height, const AnticMode& mode) {
  if (width > ScreenMaxWidth(mode) || height > ScreenMaxHeight(mode))
    return "The picture is " + Size(width, height) + " pixels; a screen picture is at most " +
           Size(kViewColumns, kViewRows) + " cells, " +
           Size(ScreenMaxWidth(mode), ScreenMaxHeight(mode)) + " pixels at scale " +
           std::to_string(kScreenScales) + ".";
  const int cellWidth = CellWidth(mode), cellHeight = CellHeight(mode);
  if (width % NarrowestCell(mode) == 0 && height % cellHeight == 0) return "";
  const std::string cell = Size(cellWidth, cellHeight);
  std::string why =
      "The picture is " + Size(width, height) + " pixels, not whole cells of " + cell +
      (NarrowestCell(mode) != cellWidth ? " or " + Size(NarrowestCell(mode), cellHeight)
                                        : std::string()) +
      " pixels; ";
  const int fitWidth = std::min(width - width % cellWidth, kViewColumns * cellWidth);
  const int fitHeight = std::min(height - height % cellHeight, kViewRows * cellHeight);
  if (fitWidth == 0 || fitHeight == 0) return why + "a cell is " + cell + " pixels.";
  return why + "the largest screen picture within it is " + Size(fitWidth, fitHeight) + ".";
}

// True when every box of w x h pixels, the boxes laid from the top-left corner, is one colour.
bool BoxesOneColour(const ui::PixelCanvas& picture, int w, int h) {
  const int width = picture.Width();
  const ui::Pixel* data = picture.Data();
  for (int y = 0; y < picture.Height(); ++y) {
    const ui::Pixel* row = data + static_cast<std::size_t>(y) * width;
    const ui::Pixel* top = data + static_cast<std::size_t>(y - y % h) * width;
    for (int x = 0; x < width; ++x)
      if (row[x] != top[x - x % w]) return false;
  }
  return true;
}

// A colour of the picture, how many pixels it covers and where it is first met.
struct PictureColour {
  ui::Pixel pixel = 0;
  std::size_t count = 0;
  std::size_t first = 0;
};

// The picture's colours, most pixels first, of equal counts the first met first; when there
// are more than `most`, only how many there are (`count`).
struct Colours {
  std::vector<PictureColour> byCount;
  std::size_t count = 0;
};

Colours ColoursByCount(const ui::PixelCanvas& picture, int most) {
  Colours colours;
  std::vector<PictureColour>& found = colours.byCount;
  const std::size_t pixels =
      static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height());
  const ui::Pixel* data = picture.Data();
  std::size_t last = 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    if (i == 0 || data[i] != found[last].pixel) {
      last = 0;
      while (last < found.size() && found[last].pixel != data[i]) ++last;
      if (last == found.size()) {
        if (static_cast<int>(found.size()) == most) {
          // Too many: count them all, as the refusal names how many.
          std::vector<ui::Pixel> all(data, data + pixels);
          std::sort(all.begin(), all.end());
          colours.count =
              static_cast<std::size_t>(std::unique(all.begin(), all.end()) - all.begin());
          found.clear();
          return colours;
        }
        found.push_back({data[i], 0, i});
      }
    }
    ++found[last].count;
  }
  std::stable_sort(found.begin(), found.end(), [](const PictureColour& a, const PictureColour& b) {
    return a.count > b.count;
  });
  colours.count = found.size();
  return colours;
}

// True in a mode whose screen byte's top bits choose a cell's ink (ANTIC 6 and 7).
bool InkPerCell(const AnticMode& mode) {
  return mode.registers[0] != mode.registers[1];
}

// The colours a picture may have in the mode: its pixel values, or BAK and four inks.
int MostColours(const AnticMode& mode) {
  return InkPerCell(mode) ? 5 : PixelValues(mode);
}

// The first picture line that differs from the one above it in the same glyph row of `lines`
// lines, or -1.
int FirstUnequalLine(const ui::PixelCanvas& picture, int lines) {
  const auto width = static_cast<std::size_t>(picture.Width());
  const ui::Pixel* data = picture.Data();
  for (int y = 0; y < picture.Height(); ++y) {
    if (y % lines == 0) continue;
    const ui::Pixel* row = data + static_cast<std::size_t>(y) * width;
    if (!std::equal(row, row + width, row - width)) return y;
  }
  return -1;
}

// The rows split from the top into bands of as many rows as one font of `limit` glyphs holds:
// `glyphs(r0, r1)` counts the glyphs rows r0 to r1 - 1 need in one font. The first row of each
// band, or none when a single row needs more than a font (the row in `tooMany`).
template <typename Glyphs>
std::vector<int> Bands(int rows, int limit, Glyphs glyphs, int& tooMany) {
  std::vector<int> starts;
  for (int b = 0; b < rows;) {
    if (glyphs(b, b + 1) > limit) {
      tooMany = b;
      return {};
    }
    int e = b + 1;
    while (e < rows && glyphs(b, e + 1) <= limit) ++e;
    starts.push_back(b);
    b = e;
  }
  if (starts.empty()) starts.push_back(0);
  return starts;
}

// The font of band k of the screen: `font`, then moreFonts.
RawFont& BandFont(Screen& screen, int k) {
  if (k == 0) return screen.font;
  while (static_cast<int>(screen.moreFonts.size()) < k) screen.moreFonts.emplace_back();
  return screen.moreFonts[static_cast<std::size_t>(k - 1)];
}

// The cells of a picture in a mode of one ink a cell, into the screen: `inkOf` gives a picture
// colour's ink, 0 for BAK and 1-4 for PF0-PF3. `pixelAt` the picture pixel of a glyph pixel.
template <typename PixelAt>
std::string ReadInkCells(ScreenRead& read, Screen& screen, const AnticMode& mode,
                         const std::vector<PictureColour>& colours, PixelAt pixelAt) {
  const auto inkOf = [&](ui::Pixel p) {
    for (std::size_t v = 1; v < colours.size(); ++v)
      if (colours[v].pixel == p) return static_cast<int>(v);
    return 0;
  };
  struct Cell {
    std::uint64_t bits = 0;
    int ink = 0;  // 0 when blank
  };
  std::vector<Cell> cells(static_cast<std::size_t>(read.columns * read.rows));
  bool blank = false;
  for (int row = 0; row < read.rows; ++row)
    for (int column = 0; column < read.columns; ++column) {
      Cell& cell = cells[static_cast<std::size_t>(row * read.columns + column)];
      for (int py = 0; py < kCell; ++py)
        for (int px = 0; px < kCell; ++px) {
          const int ink = inkOf(pixelAt(column, row, px, py));
          cell.bits = cell.bits << 1 | (ink != 0 ? 1 : 0);
          if (ink == 0) continue;
          if (cell.ink != 0 && cell.ink != ink)
            return "The cell at column " + std::to_string(column) + ", row " + std::to_string(row) +
                   " has two colours beside the background; a cell in " + mode.name + " has one.";
          cell.ink = ink;
        }
      blank = blank || cell.bits == 0;
    }
  (void)blank;
  // Glyphs by shape, within rows r0 to r1 - 1, into `font` when given (and their cells into the
  // map); a shape shown in PF2 while it is glyph 0 takes a second glyph. The glyphs they need.
  const auto code = [&](int r0, int r1, RawFont* font) {
  int glyphs = 0;
  bool bandBlank = false;
  for (int row = r0; row < r1; ++row)
    for (int column = 0; column < read.columns; ++column)
      bandBlank = bandBlank || cells[static_cast<std::size_t>(row * read.columns + column)].bits == 0;
  std::unordered_map<std::uint64_t, int> codes, secondCodes;
  const auto newGlyph = [&](std::uint64_t bits) {
    const int code = glyphs++;
    if (font && code < mode.glyphs)
      for (int py = 0; py < kCell; ++py)
        (*font)[static_cast<std::size_t>(kCell * code + py)] =
            static_cast<std::uint8_t>(bits >> (8 * (kCell - 1 - py)));
    return code;
  };
  if (bandBlank) codes.emplace(0, newGlyph(0));
  for (int row = r0; row < r1; ++row)
    for (int column = 0; column < read.columns; ++column) {
      const Cell& cell = cells[static_cast<std::size_t>(row * read.columns + column)];
      const int top = cell.ink == 0 ? 0 : cell.ink - 1;  // PF0-PF3 as the byte's top two bits
      auto found = codes.find(cell.bits);
      if (found == codes.end()) found = codes.emplace(cell.bits, newGlyph(cell.bits)).first;
      int glyph = found->second;
      if (glyph == 0 && top == 2) {
        auto second = secondCodes.find(cell.bits);
        if (second == secondCodes.end())
          second = secondCodes.emplace(cell.bits, newGlyph(cell.bits)).first;
        glyph = second->second;
      }
      const int byte = top << 6 | (glyph & (mode.glyphs - 1));
      if (font)
        screen.view.At(column, row) = byte < 0x80 ? byte : (byte & 0x7F) + kViewInverseOffset;
    }
  return glyphs;
  };
  read.glyphs = code(0, read.rows, nullptr);
  if (read.glyphs <= mode.glyphs) {
    code(0, read.rows, &screen.font);
    return "";
  }
  int tooMany = -1;
  const std::vector<int> starts =
      Bands(read.rows, mode.glyphs, [&](int r0, int r1) { return code(r0, r1, nullptr); }, tooMany);
  if (starts.empty())
    return "Row " + std::to_string(tooMany) + " of the picture's cells needs " +
           std::to_string(code(tooMany, tooMany + 1, nullptr)) + " glyphs; a font in " +
           mode.name + " has " + std::to_string(mode.glyphs) + ".";
  read.glyphs = 0;  // the most a band's font takes
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const int end = k + 1 < starts.size() ? starts[k + 1] : read.rows;
    read.glyphs = std::max(read.glyphs, code(starts[k], end, &BandFont(screen, static_cast<int>(k))));
    for (int row = starts[k]; row < end; ++row)
      screen.rowFont[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(k);
  }
  return "";
}

}  // namespace

Result<ScreenRead> ScreenFromPicture(const ui::PixelCanvas& picture, const AnticMode& mode,
                                     const ColourRegisters& base, const Palette& palette) {
  const int width = picture.Width(), height = picture.Height();
  if (width <= 0 || height <= 0) return Refuse("The picture has no pixels.");
  if (std::string why = SizeRefusal(width, height, mode); !why.empty())
    return Refuse(std::move(why));

  const int most = MostColours(mode);
  const Colours found = ColoursByCount(picture, most);
  const std::vector<PictureColour>& colours = found.byCount;
  if (static_cast<int>(found.count) > most)
    return Refuse("The picture has " + std::to_string(found.count) + " colours; a screen in " +
                  mode.name + " mode has at most " + std::to_string(most) + ".");

  ScreenRead read;
  const int cellHeight = CellHeight(mode);
  const int rowLines = cellHeight / kCell;  // scan lines of a glyph row at scale 1
  for (int s = kScreenScales; s >= 1; --s)
    if (height % (cellHeight * s) == 0 && width % (NarrowestCell(mode) * s) == 0 &&
        (s == 1 || BoxesOneColour(picture, s, rowLines * s))) {
      read.scale = s;
      break;
    }
  const int s = read.scale;
  if (rowLines > 1)
    if (const int line = FirstUnequalLine(picture, rowLines * s); line >= 0)
      return Refuse("Scan lines " + std::to_string(line - 1) + " and " + std::to_string(line) +
                    " of the picture differ, in cell row " +
                    std::to_string(line / (cellHeight * s)) + "; in " + mode.name +
                    " each glyph row is " + std::to_string(rowLines) + " equal scan lines.");
  // A wide pixel is its screen pixels across when every one is whole and the cells fit (GFX:
  // two).
  read.wholePixel = mode.pixelWidth > 1 && !(width % (CellWidth(mode) * s) == 0 &&
                                             BoxesOneColour(picture, mode.pixelWidth * s, s));
  const int cellWidth = (read.wholePixel ? NarrowestCell(mode) : CellWidth(mode)) * s;
  read.columns = width / cellWidth;
  read.rows = height / (cellHeight * s);
  if (read.columns > kViewColumns || read.rows > kViewRows) {
    const char* reading =
        read.wholePixel
            ? ", each picture pixel a wide pixel, as some wide pixels are split in two colours"
            : "";
    return Refuse("The picture is " + Size(read.columns, read.rows) + " cells (" +
                  Size(width, height) + " pixels at scale " + std::to_string(s) + reading +
                  "); a screen has at most " + Size(kViewColumns, kViewRows) + " cells, " +
                  Size(kViewColumns * cellWidth, kViewRows * cellHeight * s) + " pixels so read.");
  }

  // Registers by pixel count, as the mode draws the values of a normal cell: BAK, then LUM
  // (FONT) or PF0, PF1, PF2 (GFX); BAK, then PF0-PF3 in a mode of one ink a cell.
  Screen screen;
  screen.colours = base;
  const int step = (read.wholePixel ? 1 : mode.pixelWidth) * s;  // picture pixels a glyph pixel
  const int lineStep = rowLines * s;                             // picture rows a glyph row
  if (InkPerCell(mode)) {
    for (std::size_t i = 0; i < colours.size(); ++i) {
      const int reg = i == 0 ? kBak : ByteRegisters(mode, static_cast<int>(i - 1) << 6)[1];
      const int value = palette.Nearest(ui::FromPixel(colours[i].pixel));
      screen.colours[reg] = {value, palette.Of(value)};
    }
    const auto pixelAt = [&](int column, int row, int px, int py) {
      const int x = column * cellWidth + px * step, y = (row * kCell + py) * lineStep;
      return picture.Data()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)];
    };
    if (std::string why = ReadInkCells(read, screen, mode, colours, pixelAt); !why.empty())
      return Refuse(std::move(why));
    read.screen = std::move(screen);
    return read;
  }
  const std::array<int, 4>& registers = CellRegisters(mode, false);
  std::array<ui::Pixel, kMostColours> pixelOf{};  // by pixel value
  int inkValue = -1;  // the nearest value of the ink the machine shows in another's hue
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const int reg = registers[i];
    int value = palette.Nearest(ui::FromPixel(colours[i].pixel));
    if (reg == mode.inkRegister && mode.inkHueRegister != 0) {
      // The machine shows this register in another's hue: the picture gives its luminance.
      inkValue = value;
      value = (base[reg].value & 0xF0) | (value & 0x0F);
    }
    screen.colours[reg] = {value, palette.Of(value)};
    pixelOf[i] = colours[i].pixel;
  }
  read.inkHueDiffers =
      inkValue >= 0 && (inkValue & 0xF0) != (screen.colours[mode.inkHueRegister].value & 0xF0);
  const auto valueOf = [&](ui::Pixel p) {
    for (std::size_t v = 1; v < colours.size(); ++v)
      if (pixelOf[v] == p) return static_cast<int>(v);
    return 0;
  };

  // One cell's eight row bytes, row 0 in the top byte, from the first picture pixel of each
  // glyph pixel.
  const auto cellBits = [&](int column, int row) {
    std::uint64_t bits = 0;
    const int left = column * cellWidth, top = row * cellHeight * s;
    for (int py = 0; py < kCell; ++py) {
      const ui::Pixel* line = picture.Data() + static_cast<std::size_t>(top + py * lineStep) *
                                                   static_cast<std::size_t>(width);
      int byte = 0;
      for (int px = 0; px < CellPixels(mode); ++px)
        byte = byte << mode.bitsPerPixel | valueOf(line[left + px * step]);
      bits = bits << 8 | static_cast<std::uint64_t>(byte);
    }
    return bits;
  };

  // The cells of rows r0 to r1 - 1 coded in one font, into `font` when given (and the map);
  // the glyphs they need.
  const auto code = [&](int r0, int r1, RawFont* font) {
  int glyphs = 0;
  std::unordered_map<std::uint64_t, int> codes;  // a glyph's bits to its code
  for (int row = r0; row < r1; ++row)
    for (int column = 0; column < read.columns; ++column) {
      const std::uint64_t bits = cellBits(column, row);
      int cell = 0;
      if (const auto same = codes.find(bits); same != codes.end()) {
        cell = same->second;
      } else if (const auto inverse =
                     InverseFlipsPixels(mode) ? codes.find(bits ^ kAllSet) : codes.end();
                 inverse != codes.end() && inverse->second != 0) {
        cell = inverse->second + kViewInverseOffset;
      } else {
        cell = glyphs++;
        codes.emplace(bits, cell);
        if (font && cell < kGlyphs)
          for (int py = 0; py < kCell; ++py)
            (*font)[static_cast<std::size_t>(kCell * cell + py)] =
                static_cast<std::uint8_t>(bits >> (8 * (kCell - 1 - py)));
      }
      if (font) screen.view.At(column, row) = cell;
    }
  return glyphs;
  };
  read.glyphs = code(0, read.rows, nullptr);
  if (read.glyphs <= kGlyphs) {
    code(0, read.rows, &screen.font);
  } else {
    // More glyphs than a font holds: bands of rows from the top, a font each.
    int tooMany = -1;
    const std::vector<int> starts =
        Bands(read.rows, kGlyphs, [&](int r0, int r1) { return code(r0, r1, nullptr); }, tooMany);
    if (starts.empty())
      return Refuse("Row " + std::to_string(tooMany) + " of the picture's cells needs " +
                    std::to_string(code(tooMany, tooMany + 1, nullptr)) + " glyphs; a font has " +
                    std::to_string(kGlyphs) + ".");
    read.glyphs = 0;  // the most a band's font takes
    for (std::size_t k = 0; k < starts.size(); ++k) {
      const int end = k + 1 < starts.size() ? starts[k + 1] : read.rows;
      read.glyphs =
          std::max(read.glyphs, code(starts[k], end, &BandFont(screen, static_cast<int>(k))));
      for (int row = starts[k]; row < end; ++row)
        screen.rowFont[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(k);
    }
  }
  read.screen = std::move(screen);
  return read;
}

Result<ScreenRead> ReadScreenPicture(std::span<const std::uint8_t> bytes, const AnticMode& mode,
                                     const ColourRegisters& base, const Palette& palette) {
  const DecodedPicture picture = DecodePicture(
      bytes, [&mode](int width, int height) { return SizeRefusal(width, height, mode); });
  if (!picture) return Refuse(picture.reason());
  return ScreenFromPicture(*picture, mode, base, palette);
}

}  // namespace gw
