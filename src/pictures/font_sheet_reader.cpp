/*
 * Rebuilds a font from a picture of its glyph sheet. ReadFontSheet decodes the file, finds the
 * scale from the picture's size, lets SheetColours settle which colours stand for paper and ink,
 * and hands all this to FontFromSheet. That averages the box of picture pixels behind each font
 * pixel and stores the index of the nearest colour as its bits.
 */
#include "pictures/font_sheet_reader.h"

#include <array>
#include <cstddef>
#include <span>

#include "pictures/picture_decoder.h"

namespace gw {

namespace {

// The mean colour of a box of the picture, each channel rounded.
Colour MeanColour(const ui::PixelCanvas& picture, int x, int y, int w, int h) {
  int r = 0, g = 0, b = 0;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      const Colour c = picture.ReadPixel(xx, yy);
      r += Red(c);
      g += Green(c);
      b += Blue(c);
    }
  // Adding half of n before dividing rounds to the nearest: a sum of 10 over 4 pixels gives 3, not
  // 2. The box must not be empty, or n would be zero.
  const int n = w * h;
  return Rgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
}

// The squared distance is enough, since only the order of distances matters, and it stays in whole
// numbers.
int Distance(Colour a, Colour b) {
  const int dr = Red(a) - Red(b), dg = Green(a) - Green(b), db = Blue(a) - Blue(b);
  return dr * dr + dg * dg + db * db;
}

// The index of the candidate nearest to c; the first of equally near ones.
int Nearest(Colour c, std::span<const Colour> candidates) {
  // Starts from the first candidate, so the list must not be empty; the strict comparison below
  // keeps the earlier of two equals.
  std::size_t best = 0;
  for (std::size_t i = 1; i < candidates.size(); ++i)
    if (Distance(c, candidates[i]) < Distance(c, candidates[best])) best = i;
  return static_cast<int>(best);
}

}  // namespace

std::string SheetSizeRefusal(int width, int height) {
  // Joins the sizes of all scales with commas and a final "or"; the function passed in chooses
  // between whole sheets and upper halves.
  const auto sizes = [](SheetSize (*at)(int)) {
    std::string fits;
    for (int i = 0; i < kSheetScales; ++i) {
      const SheetSize size = at(i);
      if (i > 0) fits += i + 1 < kSheetScales ? ", " : " or ";
      fits += std::to_string(size.width) + "x" + std::to_string(size.height);
    }
    return fits;
  };
  return "The picture is " + std::to_string(width) + "x" + std::to_string(height) +
         " pixels; a font sheet is " + sizes(SheetSizeAt) + ", or its upper half alone " +
         sizes(UpperHalfSizeAt) + ".";
}

ColourRegisters SheetColours(const ui::PixelCanvas& sheet, int scaleIndex, const AnticMode& mode,
                             const ColourRegisters& colours) {
  // Only a mode with two pixel values can have its colours swapped for a plain pair; others keep
  // theirs.
  if (PixelValues(mode) != 2) return colours;
  const int paper = CellRegisters(mode, false)[0], ink = CellRegisters(mode, false)[1];
  // The two colours and how many pixels of the upper half each covers.
  std::array<ui::Pixel, 2> colour{};
  std::array<long, 2> count{};
  int found = 0;
  const int upperRows = UpperHalfSizeAt(scaleIndex).height;
  const std::size_t width = static_cast<std::size_t>(sheet.Width());
  // Every row is searched for a third colour, but only the upper half is counted: the inverse
  // copies below would even out paper and ink.
  for (int y = 0; y < sheet.Height(); ++y) {
    const ui::Pixel* row = sheet.Data() + static_cast<std::size_t>(y) * width;
    for (std::size_t x = 0; x < width; ++x) {
      int i = 0;
      while (i < found && colour[static_cast<std::size_t>(i)] != row[x]) ++i;
      if (i == found) {
        // A third colour means the sheet is no plain two-colour one, so the search can stop here.
        if (found == 2) return colours;
        colour[static_cast<std::size_t>(found++)] = row[x];
      }
      if (y < upperRows) ++count[static_cast<std::size_t>(i)];
    }
  }
  if (found != 2) return colours;
  const Colour first = ui::FromPixel(colour[0]), second = ui::FromPixel(colour[1]);
  const Colour lum = Opaque(colours.Display(ink)), bak = Opaque(colours.Display(paper));
  // Checked in both orders before counting decides, so a sheet in the expected colours keeps its
  // meaning even where ink covers more than paper.
  if ((first == lum && second == bak) || (first == bak && second == lum)) return colours;
  ColourRegisters read = colours;
  const bool firstIsPaper = count[0] >= count[1];
  read[paper].display = firstIsPaper ? first : second;
  read[ink].display = firstIsPaper ? second : first;
  return read;
}

RawFont FontFromSheet(const ui::PixelCanvas& sheet, int scaleIndex, const AnticMode& mode,
                      const ColourRegisters& colours) {
  RawFont font{};
  const int s = SheetFactor(scaleIndex);
  const int cell = 8 * s;
  const int bits = mode.bitsPerPixel;  // and sheet pixels across a pixel
  const std::array<Colour, 4> all = CellColours(mode, colours, false);
  const std::span<const Colour> candidates(all.data(), static_cast<std::size_t>(PixelValues(mode)));
  for (int g = 0; g < kGlyphs; ++g) {
    const int gx = (g % kSheetColumns) * cell;
    const int gy = (g / kSheetColumns) * cell;
    for (int py = 0; py < 8; ++py) {
      int byte = 0;
      for (int px = 0; px < 8; px += bits) {
        const Colour c = MeanColour(sheet, gx + px * s, gy + py * s, bits * s, s);
        // The leftmost pixel lands in the highest bits. With 2 bits a pixel the shifts are 6, 4, 2
        // and 0, so index 2 at px 2 adds 0x20.
        byte |= Nearest(c, candidates) << (8 - bits - px);
      }
      font[static_cast<std::size_t>(8 * g + py)] = static_cast<std::uint8_t>(byte);
    }
  }
  return font;
}

Result<SheetFont> ReadFontSheet(std::span<const std::uint8_t> bytes, const AnticMode& mode,
                                const ColourRegisters& colours) {
  // The decoder calls this once it knows the size and before it converts pixels; an empty string
  // accepts the picture.
  const DecodedPicture picture = DecodePicture(bytes, [](int width, int height) {
    return SheetScaleOfSize(width, height) < 0 ? SheetSizeRefusal(width, height) : std::string();
  });
  if (!picture) return Refuse(picture.reason());
  SheetFont result;
  // Cannot be negative here, because the check above has refused every size without a scale.
  result.scaleIndex = SheetScaleOfSize(picture->Width(), picture->Height());
  result.font = FontFromSheet(*picture, result.scaleIndex, mode,
                              SheetColours(*picture, result.scaleIndex, mode, colours));
  return result;
}

}  // namespace gw
