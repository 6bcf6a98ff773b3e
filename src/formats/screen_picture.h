#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "context/app_state.h"
#include "pictures/screen_picture_reader.h"
#include "stores/display_mode.h"
#include "ui/pixel_canvas.h"

namespace gw {

// The whole 60 x 40 map as a region; a region of the view export never reaches its last column
// and row, a screen picture may.
constexpr ExportRegion kWholeMap{0, 0, kViewColumns, kViewRows};

enum class PictureKind { Bmp, Png };

// The cells of a region of the map as the machine shows them in the mode, scale x scale picture
// pixels a screen pixel (1-4) and a scan line, a glyph pixel the mode's pixel width across and
// its glyph height / 8 scan lines down: ANTIC 2 a cell of 8 x 8, bit 1 in the ink the machine
// shows (the palette's colour of BAK's hue and LUM's luminance, MachineColour) and 0 in BAK's
// display colour, an inverse cell the other way round; 4 each bit pair two screen pixels across
// in its register's display colour, PF3 for 11 in an inverse cell, 5 the same 8 x 16; 6 a cell
// of 16 x 8, glyph (screen byte & 63) in the ink of the byte's top two bits (PF0-PF3) on BAK, 7
// the same 16 x 16. Each row in its own font (FontOfRow). An empty cell, or one the map may not hold, is all BAK. The part of the region
// outside the map is left out.
ui::PixelCanvas DrawScreenPicture(const Screen& screen, const AnticMode& mode,
                                  const ExportRegion& region, int scale, const Palette& palette);

// The current slot's font, the map, the colours and the fonts of the rows that name another slot,
// as the view editor shows them.
Screen ScreenOf(const AppState& st);

// Puts a screen read from a picture into the state: its font replaces the current slot's 128
// glyphs, its map the view, its registers the colours, which become the slot's own too. A
// screen of several fonts puts the others into the slots after it (as far as slot 10), and each
// row names its font's slot; a screen of one font leaves every row in the current slot.
void ApplyScreen(AppState& st, const Screen& screen);

// The picture above as a PNG or 24-bit BMP file, as the image export writes them; no bytes when
// the region is empty.
std::vector<std::uint8_t> EncodeScreenPicture(const Screen& screen, const AnticMode& mode,
                                              const ExportRegion& region, int scale,
                                              PictureKind kind, const Palette& palette);

// The kind a name's ending chooses (.png or .bmp in any case), or none.
std::optional<PictureKind> PictureKindOfName(const std::string& name);

}  // namespace gw
