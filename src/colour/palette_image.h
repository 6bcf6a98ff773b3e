#pragma once

#include "stores/palette.h"
#include "ui/pixel_canvas.h"

namespace gw {

// Geometry of the palette picture: 16-pixel cells with a one-pixel grid line on their top and
// left, eight luminance columns and sixteen hue rows after a 16-pixel heading strip.
constexpr int kPaletteImageWidth = 161;
constexpr int kPaletteImageHeight = 289;
constexpr int kPaletteCell = 16;
constexpr Colour kPaletteBackground = Rgb(240, 240, 240);
constexpr Colour kPaletteGridLine = Rgb(1, 1, 1);

// PaletteImage: the built-in palette as the picker shows it, 161 x 289, with its grid and black
// headings. Drawn on first use and kept for the run.
const ui::PixelCanvas& PaletteImage();
// The same picture of any palette, its cells the palette's colours of their values.
ui::PixelCanvas PaletteImageOf(const Palette& palette);

// The Atari colour value of the cell that holds picture point (x, y), grid lines included;
// -1 in the heading strips, in the margins and outside the picture.
int PaletteValueAt(int x, int y);
// True on the grid lines between the cells.
bool OnPaletteGridLine(int x, int y);

}  // namespace gw
