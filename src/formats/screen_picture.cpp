#include "formats/screen_picture.h"

#include <algorithm>
#include <array>

#include "files/file_name.h"
#include "formats/bmp_writer.h"
#include "formats/png_writer.h"

namespace gw {

namespace {

// The region's part inside the map.
ExportRegion InsideMap(const ExportRegion& r) {
  const int x0 = std::clamp(r.startX, 0, kViewColumns), y0 = std::clamp(r.startY, 0, kViewRows);
  const int x1 = std::clamp(r.startX + std::max(r.width, 0), x0, kViewColumns);
  const int y1 = std::clamp(r.startY + std::max(r.height, 0), y0, kViewRows);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

ui::PixelCanvas DrawScreenPicture(const Screen& screen, DisplayMode mode,
                                  const ExportRegion& region, int scale) {
  const ExportRegion r = InsideMap(region);
  const int s = std::clamp(scale, 1, kScreenScales);
  const int cell = 8 * s;
  ui::PixelCanvas picture(r.width * cell, r.height * cell);
  const bool gfx = mode == DisplayMode::Gfx;
  // Colours by FONT bit (0/1) or GFX pair value (0-3), for normal and inverse cells.
  std::array<std::array<Colour, 4>, 2> colour{};
  for (int inverse = 0; inverse < 2; ++inverse)
    for (int v = 0; v < 4; ++v)
      colour[inverse][v] = Opaque(screen.colours.Display(gfx ? PairRegister(v, inverse == 1)
                                                             : PixelRegister(v & 1, inverse == 1)));
  for (int row = 0; row < r.height; ++row)
    for (int column = 0; column < r.width; ++column) {
      const int value = screen.view.At(r.startX + column, r.startY + row);
      const int x = column * cell, y = row * cell;
      if (value == kViewEmpty || !IsViewValue(value)) {
        picture.FillBox(x, y, cell, cell, colour[0][0]);
        continue;
      }
      const int inverse = IsInverseViewValue(value) ? 1 : 0;
      const int glyph = ViewGlyph(value);
      for (int py = 0; py < 8; ++py) {
        const int byte = screen.font[static_cast<std::size_t>(8 * glyph + py)];
        if (gfx) {
          for (int pair = 0; pair < 4; ++pair)
            picture.FillBox(x + 2 * pair * s, y + py * s, 2 * s, s,
                            colour[inverse][(byte >> (6 - 2 * pair)) & 3]);
        } else {
          for (int px = 0; px < 8; ++px)
            picture.FillBox(x + px * s, y + py * s, s, s, colour[inverse][(byte >> (7 - px)) & 1]);
        }
      }
    }
  return picture;
}

Screen ScreenOf(const AppState& st) {
  Screen screen;
  PackFont(st.fonts, -1, st.currentSlot, screen.font);
  screen.view = st.view;
  screen.colours = st.colours;
  return screen;
}

void ApplyScreen(AppState& st, const Screen& screen) {
  st.rawFont = screen.font;
  UnpackFont(st.fonts, st.currentSlot, st.rawFont);
  st.view = screen.view;
  st.colours = screen.colours;
  StoreSlotColours(st);
}

std::vector<std::uint8_t> EncodeScreenPicture(const Screen& screen, DisplayMode mode,
                                              const ExportRegion& region, int scale,
                                              PictureKind kind) {
  const ui::PixelCanvas picture = DrawScreenPicture(screen, mode, region, scale);
  if (picture.Width() == 0 || picture.Height() == 0) return {};
  return kind == PictureKind::Bmp ? EncodeBmp(picture) : EncodePng(picture);
}

std::optional<PictureKind> PictureKindOfName(const std::string& name) {
  if (EndsWithNoCase(name, ".png")) return PictureKind::Png;
  if (EndsWithNoCase(name, ".bmp")) return PictureKind::Bmp;
  return std::nullopt;
}

}  // namespace gw
