#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/result.h"
#include "stores/colour_registers.h"
#include "stores/display_mode.h"
#include "stores/font_store.h"
#include "stores/palette.h"
#include "stores/view_map.h"
#include "ui/pixel_canvas.h"

namespace gw {

// A screen as a picture of it shows it: the font its cells are drawn with, the map of cells and
// the colour registers. The screen picture is written from one and read back into one.
// A screen of several fonts names one for each row of the map: 0 is `font`, k is moreFonts[k - 1].
struct Screen {
  RawFont font{};
  ViewMap view;
  ColourRegisters colours;
  std::vector<RawFont> moreFonts;
  std::array<std::uint8_t, kViewRows> rowFont{};
};

// The font the screen's row `row` is drawn with.
inline const RawFont& FontOfRow(const Screen& screen, int row) {
  if (row < 0 || row >= kViewRows) return screen.font;
  const std::size_t k = screen.rowFont[static_cast<std::size_t>(row)];
  return k >= 1 && k <= screen.moreFonts.size() ? screen.moreFonts[k - 1] : screen.font;
}

// A screen picture is at most the whole map at the largest scale: 60 x 40 cells of the mode's
// size (8 x 8 pixels in ANTIC 2, 16 x 16 in 7) drawn 4 x 4 picture pixels each.
constexpr int kScreenScales = 4;
constexpr int ScreenMaxWidth(const AnticMode& mode) {
  return kViewColumns * 8 / mode.bitsPerPixel * mode.pixelWidth * kScreenScales;
}
constexpr int ScreenMaxHeight(const AnticMode& mode) {
  return kViewRows * mode.glyphHeight * kScreenScales;
}
// Room for the largest screen as a 32-bit BMP, and for any metadata around a PNG of it.
constexpr std::size_t kMaxScreenFileSize = 64u * 1024u * 1024u;

// A screen read from a picture.
struct ScreenRead {
  Screen screen;
  int columns = 0;  // the picture's cells across and down
  int rows = 0;
  int scale = 0;            // 1-4: picture pixels per screen pixel down
  bool wholePixel = false;  // one picture pixel per wide pixel: cells of 4 x 8 in GFX
  int glyphs = 0;           // glyphs the cells took, from code 0 on (of several fonts, the most one takes)
  // In a mode whose ink the machine shows in the paper's hue (ANTIC 2): the picture's ink is
  // of another hue, which the machine cannot show.
  bool inkHueDiffers = false;
};

// The screen a picture shows in the ANTIC mode. A cell is 8 x 8 screen pixels (8 x 16 in 5,
// 16 x 8 in 6, 16 x 16 in 7), each a square of scale x scale picture pixels; the scale is the
// largest (up to 4) at which the picture is whole cells and every glyph pixel of a scale-wide
// column is one colour. In 5 and 7 the scan lines of a glyph row must be equal. In GFX a wide pixel
// is two screen pixels across, or one when some wide pixel is split in two colours (a picture drawn
// at the wide pixels' own width, cells of 4 x 8). The colour covering most pixels is BAK (of equal
// ones the first met, row by row); the others, by how many pixels they cover, LUM in FONT, PF0, PF1
// and PF2 in GFX. Each takes the value and display colour of the palette's nearest entry; the
// registers the picture does not use keep those of `base`. In a mode whose ink the machine
// shows in the paper's hue (ANTIC 2), the ink gives LUM only its luminance, LUM keeping the hue
// of `base`, so that a picture this program wrote of a state reads back as it. Equal cells
// share a glyph, coded in
// the order cells are first met from 0; in FONT a cell that is the inverse of a glyph found
// before (but glyph 0, as 127 is no inverse cell) is that glyph's inverse cell. The cells fill
// the map from the top-left, the rest of it empty; unused glyphs are clear. Refused, with the
// reason: a size of no whole cells, more than 60 x 40 cells, more than 2 (FONT) or 4 (GFX)
// colours, more than 128 glyphs. In 6 and 7 a cell has one ink beside BAK: the inks, by how many
// pixels they cover, become PF0-PF3, equal shapes share a glyph whatever their ink, the blank
// shape is glyph 0 when a cell has it, and a shape that would need screen byte $80 (glyph 0 in
// PF2, which no map cell holds) takes a glyph of its own; refused: two inks in a cell, more than
// 5 colours, more than 64 glyphs.
Result<ScreenRead> ScreenFromPicture(const ui::PixelCanvas& picture, const AnticMode& mode,
                                     const ColourRegisters& base, const Palette& palette);

// The same from a PNG or BMP file, decoded as a font sheet's picture is; a picture larger than
// any screen is refused before its pixels are decoded.
Result<ScreenRead> ReadScreenPicture(std::span<const std::uint8_t> bytes, const AnticMode& mode,
                                     const ColourRegisters& base, const Palette& palette);

}  // namespace gw
