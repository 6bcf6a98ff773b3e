/*
 * Renders a region of a Screen cell by cell into a canvas, which EncodeScreenPicture passes to the
 * BMP or PNG writer. ScreenOf gathers a Screen from the program's state and ApplyScreen puts one
 * back. Both number the fonts of rows alike: 0 is the current slot's font, and k is entry k - 1 of
 * moreFonts.
 */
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
  // The end is clamped from x0 up, so a region wholly outside gets width 0, not a negative one.
  // Start -5 with width 10 ends at 5 and keeps columns 0 to 4.
  const int x1 = std::clamp(r.startX + std::max(r.width, 0), x0, kViewColumns);
  const int y1 = std::clamp(r.startY + std::max(r.height, 0), y0, kViewRows);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

ui::PixelCanvas DrawScreenPicture(const Screen& screen, const AnticMode& mode,
                                  const ExportRegion& region, int scale, const Palette& palette) {
  const ExportRegion r = InsideMap(region);
  const int s = std::clamp(scale, 1, kScreenScales);
  const int bitsPer = mode.bitsPerPixel;
  const int pixels = 8 / bitsPer;  // glyph pixels across a cell
  // The division comes before the scale: a glyph height of 16 at scale 3 gives 16 / 8 * 3 = 6
  // picture lines for each glyph line.
  const int pixelWidth = mode.pixelWidth * s, lineHeight = mode.glyphHeight / 8 * s;
  const int cellWidth = pixels * pixelWidth, cellHeight = 8 * lineHeight;
  ui::PixelCanvas picture(r.width * cellWidth, r.height * cellHeight);
  // Colours by pixel value, by the top two bits of the cell's screen byte.
  std::array<std::array<Colour, 4>, 4> colour{};
  for (int top = 0; top < 4; ++top) {
    colour[static_cast<std::size_t>(top)] =
        MachineByteColours(mode, screen.colours, palette, top << 6);
    for (Colour& c : colour[static_cast<std::size_t>(top)]) c = Opaque(c);
  }
  // The number of pixel values is a power of two, so one less masks a single pixel's bits: 4
  // values give mask 3.
  const int valueMask = PixelValues(mode) - 1;
  for (int row = 0; row < r.height; ++row)
    for (int column = 0; column < r.width; ++column) {
      const int value = screen.view.At(r.startX + column, r.startY + row);
      const int x = column * cellWidth, y = row * cellHeight;
      // Checked before the value becomes a screen byte, so a value the map may not hold never
      // reaches the font index.
      if (value == kViewEmpty || !IsViewValue(value)) {
        picture.FillBox(x, y, cellWidth, cellHeight, colour[0][0]);
        continue;
      }
      const int byte = ScreenByteOfCell(value);
      const std::array<Colour, 4>& ink = colour[static_cast<std::size_t>(byte >> 6)];
      const int glyph = GlyphOfScreenByte(mode, byte);
      // The font belongs to the map's row, not the picture's, hence the region's start is added.
      const RawFont& font = FontOfRow(screen, r.startY + row);
      for (int py = 0; py < 8; ++py) {
        const int bits = font[static_cast<std::size_t>(8 * glyph + py)];
        // The leftmost pixel sits in the highest bits. With 2 bits a pixel, px 0 shifts by 6 and
        // px 3 by 0.
        for (int px = 0; px < pixels; ++px)
          picture.FillBox(
              x + px * pixelWidth, y + py * lineHeight, pixelWidth, lineHeight,
              ink[static_cast<std::size_t>((bits >> (8 - bitsPer * (px + 1))) & valueMask)]);
      }
    }
  return picture;
}

Screen ScreenOf(const AppState& st) {
  Screen screen;
  PackFont(st.fonts, -1, st.currentSlot, screen.font);
  screen.view = st.view;
  screen.colours = st.colours;
  // Each other slot the rows name once, in the order they are first met.
  std::array<int, kSlots + 1> fontOfSlot{};
  // With slot 3 current, rows naming slots 5, 3, 2 and 5 get fonts 1, none, 2 and 1; skipped rows
  // keep the rowFont a new Screen starts with.
  for (int row = 0; row < kViewRows; ++row) {
    const int slot = RowSlot(st, row);
    if (slot == st.currentSlot || slot < 1 || slot > kSlots) continue;
    int& k = fontOfSlot[static_cast<std::size_t>(slot)];
    if (k == 0) {
      PackFont(st.fonts, slot, slot, screen.moreFonts.emplace_back());
      // Taken after the font is added, so the number starts at 1 and 0 can mean that the slot has
      // not been met.
      k = static_cast<int>(screen.moreFonts.size());
    }
    screen.rowFont[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(k);
  }
  return screen;
}

void ApplyScreen(AppState& st, const Screen& screen) {
  // Further fonts go into the slots after the current one, and the rows name their bands' slots.
  st.rowFonts = {};
  // Row numbers and the font loop below must agree: with slot 3 current, a row of font 2 names
  // slot 5, where moreFonts[1] is unpacked. The minimum keeps a row from naming a slot past the
  // last.
  if (!screen.moreFonts.empty())
    for (int row = 0; row < kViewRows; ++row)  // the picture's rows: no cell of them is empty
      if (screen.view.At(0, row) != kViewEmpty)
        st.rowFonts[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(
            std::min(kSlots, st.currentSlot + screen.rowFont[static_cast<std::size_t>(row)]));
  for (std::size_t k = 0; k < screen.moreFonts.size(); ++k)
    if (const int slot = st.currentSlot + 1 + static_cast<int>(k); slot <= kSlots)
      UnpackFont(st.fonts, slot, screen.moreFonts[k]);
  st.rawFont = screen.font;
  UnpackFont(st.fonts, st.currentSlot, st.rawFont);
  st.view = screen.view;
  st.colours = screen.colours;
  // Comes after the colours are replaced, because it stores the state's current colours as the
  // slot's own.
  StoreSlotColours(st);
}

std::vector<std::uint8_t> EncodeScreenPicture(const Screen& screen, const AnticMode& mode,
                                              const ExportRegion& region, int scale,
                                              PictureKind kind, const Palette& palette) {
  const ui::PixelCanvas picture = DrawScreenPicture(screen, mode, region, scale, palette);
  // A region outside the map clips to a canvas without width or height, which ends here before
  // either writer sees it.
  if (picture.Width() == 0 || picture.Height() == 0) return {};
  return kind == PictureKind::Bmp ? EncodeBmp(picture) : EncodePng(picture);
}

std::optional<PictureKind> PictureKindOfName(const std::string& name) {
  if (EndsWithNoCase(name, ".png")) return PictureKind::Png;
  if (EndsWithNoCase(name, ".bmp")) return PictureKind::Bmp;
  return std::nullopt;
}

}  // namespace gw
