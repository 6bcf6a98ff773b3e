/*
 * Draws a palette as a labelled grid of cells and maps points of that picture back to colour
 * values. Drawing and lookup share one layout: cell column and row numbers start at 1 because
 * strip 0 holds the headings, and a value is hue * 16 + luminance * 2, so each value is even. A
 * change to the cell size or the heading strips must keep both sides in step.
 */
#include "colour/palette_image.h"

#include <array>
#include <cstddef>

#include "stores/atari_palette.h"
#include "stores/palette.h"

namespace gw {

namespace {

constexpr int kDigitWidth = 6;
constexpr int kDigitHeight = 9;
using DigitRows = std::array<const char*, kDigitHeight>;

// The heading digits 0-F, one string per pixel row, '#' for ink.
// clang-format off
constexpr std::array<DigitRows, 16> kDigits = {{
  {" #### ", "##  ##", "##  ##", "## ###", "######", "### ##", "##  ##", "##  ##", " #### "},
  {"  ##  ", " ###  ", "####  ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "######"},
  {" #### ", "##  ##", "    ##", "   ## ", "  ##  ", " ##   ", "##    ", "##    ", "######"},
  {" #### ", "##  ##", "    ##", "    ##", "  ### ", "    ##", "    ##", "##  ##", " #### "},
  {"    ##", "   ###", "  ####", " ## ##", "##  ##", "######", "    ##", "    ##", "    ##"},
  {"######", "##    ", "##    ", "##### ", "    ##", "    ##", "    ##", "##  ##", " #### "},
  {"  ### ", " ##   ", "##    ", "##### ", "##  ##", "##  ##", "##  ##", "##  ##", " #### "},
  {"######", "    ##", "    ##", "   ## ", "  ##  ", "  ##  ", " ##   ", " ##   ", " ##   "},
  {" #### ", "##  ##", "##  ##", " #### ", "##  ##", "##  ##", "##  ##", "##  ##", " #### "},
  {" #### ", "##  ##", "##  ##", "##  ##", " #####", "    ##", "    ##", "   ## ", " ###  "},
  {"  ##  ", " #### ", "##  ##", "##  ##", "##  ##", "######", "##  ##", "##  ##", "##  ##"},
  {"##### ", "##  ##", "##  ##", "##  ##", "##### ", "##  ##", "##  ##", "##  ##", "##### "},
  {" #### ", "##  ##", "##    ", "##    ", "##    ", "##    ", "##    ", "##  ##", " #### "},
  {"####  ", "## ## ", "##  ##", "##  ##", "##  ##", "##  ##", "##  ##", "## ## ", "####  "},
  {"######", "##    ", "##    ", "##    ", "##### ", "##    ", "##    ", "##    ", "######"},
  {"######", "##    ", "##    ", "##    ", "##### ", "##    ", "##    ", "##    ", "##    "},
}};
// clang-format on

void DrawDigit(ui::PixelCanvas& c, int digit, int left, int top) {
  // Only ink is plotted, so the background shows through the gaps. The digit must be 0 to 15, as
  // the table is indexed without a check.
  for (int row = 0; row < kDigitHeight; ++row)
    for (int col = 0; col < kDigitWidth; ++col)
      if (kDigits[static_cast<std::size_t>(digit)][static_cast<std::size_t>(row)][col] == '#')
        c.Plot(left + col, top + row, Rgb(0, 0, 0));
}

}  // namespace

ui::PixelCanvas PaletteImageOf(const Palette& palette) {
  ui::PixelCanvas c(kPaletteImageWidth, kPaletteImageHeight, kPaletteBackground);
  constexpr int first = kPaletteCell;
  constexpr int right = kPaletteCell * (kLuminances + 1);  // 144
  constexpr int bottom = kPaletteCell * (kHues + 1);       // 272
  // Both loops include their end, which adds a closing line after the last cell: nine vertical
  // lines at x = 16 to 144 and seventeen horizontal ones at y = 16 to 272.
  for (int x = first; x <= right; x += kPaletteCell) c.Line(x, first, x, bottom, kPaletteGridLine);
  for (int y = first; y <= bottom; y += kPaletteCell) c.Line(first, y, right, y, kPaletteGridLine);
  // Each box starts one pixel past its grid lines and is 15 pixels wide and high, so it covers no
  // line. Hue 8 with luminance step 3 has value 8 * 16 + 6 = 134; its box starts at (65, 145) and
  // ends just before the line at x = 80.
  for (int hue = 0; hue < kHues; ++hue)
    for (int lum = 0; lum < kLuminances; ++lum)
      c.FillBox(kPaletteCell * (lum + 1) + 1, kPaletteCell * (hue + 1) + 1, kPaletteCell - 1,
                kPaletteCell - 1, palette.Of(hue * 16 + lum * 2));
  // Column headings sit centred over their cells within y = 3..11, row headings at x = 5..10
  // centred on their rows.
  const int centre = kPaletteCell / 2;
  // The heading is the low hexadecimal digit of the column's values, so step 3 is labelled 6 and
  // drawn from x = 64 + 8 - 3 = 69.
  for (int lum = 0; lum < kLuminances; ++lum)
    DrawDigit(c, lum * 2, kPaletteCell * (lum + 1) + centre - kDigitWidth / 2, 3);
  // The heading is the high hexadecimal digit of the row's values: hue 10 is labelled A.
  for (int hue = 0; hue < kHues; ++hue)
    DrawDigit(c, hue, 5, kPaletteCell * (hue + 1) + centre - kDigitHeight / 2);
  return c;
}

// The picture is built once, from the built-in palette only; other palettes need PaletteImageOf,
// which draws anew on each call.
const ui::PixelCanvas& PaletteImage() {
  static const ui::PixelCanvas image = PaletteImageOf(BuiltInPalette());
  return image;
}

// Inverts the cell layout by integer division. Point (70, 150) gives column 4 and row 9, hence 8 *
// 16 + 3 * 2 = 134. A cell owns its top and left lines, while x = 144 falls in column 9 and gives
// -1.
int PaletteValueAt(int x, int y) {
  if (x < 0 || y < 0) return -1;
  const int column = x / kPaletteCell;
  const int row = y / kPaletteCell;
  if (column < 1 || column > kLuminances || row < 1 || row > kHues) return -1;
  return (row - 1) * 16 + (column - 1) * 2;
}

// The closing lines at x = 144 and y = 272 belong to no cell, so this is false there.
bool OnPaletteGridLine(int x, int y) {
  return PaletteValueAt(x, y) >= 0 && (x % kPaletteCell == 0 || y % kPaletteCell == 0);
}

}  // namespace gw
