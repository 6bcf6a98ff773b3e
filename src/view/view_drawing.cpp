#include "view/view_drawing.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cstddef>
#include <cstring>

#include "sets/set_drawing.h"
#include "stores/display_mode.h"
#include "view/screen_edit.h"

namespace gw {

namespace {

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kGridColour = Rgb(48, 48, 48);
constexpr Colour kFrameColour = Rgb(255, 255, 255);
constexpr int kScale = 2;  // canvas pixels per glyph pixel

// The colours of the pixel values 0-3 of a cell, by the top two bits of its screen byte, in
// the view's mode and the display colours.
using ColourTable = std::array<std::array<Colour, 4>, 4>;

ColourTable TableFor(const AppState& st) {
  const AnticMode& mode = ShownMode(st);
  ColourTable t{};
  for (int top = 0; top < 4; ++top) {
    const std::array<int, 4>& reg = ByteRegisters(mode, top << 6);
    for (std::size_t v = 0; v < 4; ++v) t[top][v] = Opaque(st.colours.Display(reg[v]));
  }
  return t;
}

// The pictures of the screen bytes a drawing of the view meets, each worked out once: a
// glyph row at the view's scale, 16 pixels, for each of the 8 rows.
class CellPictures {
 public:
  CellPictures(const AppState& st, const ColourTable& table, int slot)
      : st(st), table(table), slot(slot) {}
  const std::array<ui::Pixel, kViewCellSize>* Of(int byte) {
    const std::size_t b = static_cast<std::size_t>(byte & 0xFF);
    if (!made[b]) {
      Make(byte, pictures[b]);
      made[b] = true;
    }
    return pictures[b].data();
  }

 private:
  using Picture = std::array<std::array<ui::Pixel, kViewCellSize>, 8>;
  void Make(int byte, Picture& picture) const {
    const AnticMode& mode = ShownMode(st);
    const GlyphGrid& g = st.fonts.Glyph(slot, GlyphOfScreenByte(mode, byte));
    const std::array<Colour, 4>& colours = table[static_cast<std::size_t>((byte >> 6) & 3)];
    const int bitsPerPixel = mode.bitsPerPixel;
    for (int y = 0; y < 8; ++y) {
      // Each pixel's value from its columns, left bit high, on every one of its columns.
      for (int x = 0; x < 8; x += bitsPerPixel) {
        int value = 0;
        for (int c = x; c < x + bitsPerPixel; ++c) value = value << 1 | (g.Get(c, y) == 1 ? 1 : 0);
        const ui::Pixel pixel = ui::ToPixel(colours[static_cast<std::size_t>(value)]);
        for (int c = kScale * x; c < kScale * (x + bitsPerPixel); ++c)
          picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(c)] = pixel;
      }
    }
  }

  const AppState& st;
  const ColourTable& table;
  int slot;  // the slot the glyphs are of
  std::array<bool, 256> made{};
  std::array<Picture, 256> pictures;
};

// The glyph of a screen byte in the pictures' slot with its top-left corner at (x0, y0), in the
// byte's colours, written row by row straight into the buffer and clipped to its clip.
void DrawViewCell(ui::PixelCanvas& canvas, CellPictures& pictures, int byte, int x0, int y0) {
  const int width = canvas.Width();
  const ui::PixelBox clip = canvas.Clip();
  const int top = clip.y, bottom = clip.y + clip.h;
  const int left = std::max(clip.x, x0);
  const int right = std::min(clip.x + clip.w, x0 + kViewCellSize);
  if (left >= right || y0 >= bottom || y0 + kViewCellSize <= top) return;
  const std::array<ui::Pixel, kViewCellSize>* rows = pictures.Of(byte);
  ui::Pixel* data = canvas.Data();
  for (int r = std::max(top, y0); r < std::min(bottom, y0 + kViewCellSize); ++r)
    std::memcpy(data + static_cast<size_t>(r) * static_cast<size_t>(width) + left,
                rows[(r - y0) / kScale].data() + (left - x0),
                static_cast<size_t>(right - left) * sizeof(ui::Pixel));
}

bool SlotIsValid(const AppState& st) {
  return st.currentSlot >= 1 && st.currentSlot <= kSlots;
}

}  // namespace

void DrawOutline(ui::PixelCanvas& canvas, int x, int y, int width, int height, Colour colour) {
  canvas.FillBox(x, y, width, 1, colour);
  canvas.FillBox(x, y, 1, height, colour);
  canvas.FillBox(x + width, y, 1, height, colour);
  canvas.FillBox(x, y + height, width, 1, colour);
}

void DrawViewSetPreview(ui::PixelCanvas& canvas, const AppState& st, ui::Point at) {
  if (!SlotIsValid(st) || st.currentSet < 1 || st.currentSet > kSets) return;
  const ColourTable table = TableFor(st);
  CellPictures pictures(st, table, st.currentSlot);
  const SetCells& set = st.sets.Set(st.currentSet);
  for (int k = 0; k < kSetCells; ++k)
    if (IsGlyphCode(set[k]))
      DrawViewCell(canvas, pictures, ScreenByteOfCell(set[k]), at.x + kViewCellSize * (k % 5),
                   at.y + kViewCellSize * (k / 5));
}

void DrawView(ui::PixelCanvas& canvas, const AppState& st, std::optional<ui::Point> setAt) {
  canvas.SetBlending(false);
  // The canvas may be wider than the map at the largest window size; the strip beyond it is
  // cleared too, so a set preview that reached into it leaves no trail.
  canvas.FillBox(0, 0, std::max(kViewMapWidth, canvas.Width()),
                 std::max(kViewMapHeight, canvas.Height()), kBlack);
  if (SlotIsValid(st)) {
    const ColourTable table = TableFor(st);
    // The pictures of each slot the rows name, made when a row first needs them.
    std::array<std::optional<CellPictures>, kSlots + 1> pictures;
    // Only the cells inside the clip.
    const ui::PixelBox clip = canvas.Clip();
    const int columns =
        std::min(kViewColumns, (clip.x + clip.w + kViewCellSize - 1) / kViewCellSize);
    const int rows = std::min(kViewRows, (clip.y + clip.h + kViewCellSize - 1) / kViewCellSize);
    for (int y = clip.y / kViewCellSize; y < rows; ++y) {
      const int slot = RowSlot(st, y);
      std::optional<CellPictures>& ofSlot = pictures[static_cast<std::size_t>(slot)];
      if (!ofSlot) ofSlot.emplace(st, table, slot);
      for (int x = clip.x / kViewCellSize; x < columns; ++x) {
        const int v = st.view.At(x, y);
        if (v == kViewEmpty || !IsViewValue(v)) continue;
        DrawViewCell(canvas, *ofSlot, ScreenByteOfCell(v), kViewCellSize * x, kViewCellSize * y);
      }
    }
  }
  if (setAt) DrawViewSetPreview(canvas, st, *setAt);
  if (st.viewGrid == kOn) {
    for (int y = 1; y < kViewRows; ++y)
      canvas.FillBox(0, kViewCellSize * y, kViewMapWidth, 1, kGridColour);
    for (int x = 1; x < kViewColumns; ++x)
      canvas.FillBox(kViewCellSize * x, 0, 1, kViewMapHeight, kGridColour);
  }
  const ExportRegion& r = st.exportRegion;
  if (IsValidRegion(r))
    DrawOutline(canvas, kViewCellSize * r.startX, kViewCellSize * r.startY, kViewCellSize * r.width,
                kViewCellSize * r.height, kFrameColour);
  DrawScreenEditMarks(canvas, st);
}

ViewShown ViewShownOf(const AppState& st, std::optional<ui::Point> setAt) {
  ViewShown shown;
  shown.mode = &ShownMode(st);
  shown.slot = SlotIsValid(st) ? st.currentSlot : 0;
  shown.grid = st.viewGrid;
  for (int i = 1; i <= kRegisters; ++i) shown.display[i] = st.colours.Display(i);
  shown.region = st.exportRegion;
  shown.selection = st.viewEdit.selection;
  shown.typing = st.viewEdit.typing;
  shown.setAt = setAt;
  if (setAt && st.currentSet >= 1 && st.currentSet <= kSets) shown.set = st.sets.Set(st.currentSet);
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x) shown.cells[y][x] = st.view.At(x, y);
  if (shown.slot != 0)
    for (int g = 0; g < kGlyphs; ++g) shown.glyphs[g] = st.fonts.Glyph(st.currentSlot, g);
  shown.rowFonts = st.rowFonts;
  std::array<bool, kSlots + 1> named{};
  for (int y = 0; y < kViewRows; ++y)
    if (const int slot = RowSlot(st, y); slot >= 1 && slot <= kSlots)
      named[static_cast<std::size_t>(slot)] = true;
  for (int slot = 1; slot <= kSlots; ++slot)
    if (named[static_cast<std::size_t>(slot)] && slot != st.currentSlot) {
      std::array<GlyphGrid, kGlyphs>& glyphs = shown.rowSlotGlyphs.emplace_back();
      for (int g = 0; g < kGlyphs; ++g) glyphs[g] = st.fonts.Glyph(slot, g);
    }
  return shown;
}

namespace {

// The glyph a map cell value shows in the mode, or -1 for an empty cell.
int GlyphOfCell(const AnticMode& mode, int v) {
  if (v == kViewEmpty || !IsViewValue(v)) return -1;
  return GlyphOfScreenByte(mode, ScreenByteOfCell(v));
}

bool SameGlyph(const ViewShown& was, const ViewShown& now, int glyph) {
  return glyph < 0 || was.glyphs[glyph] == now.glyphs[glyph];
}

ui::PixelBox CellsBox(int x, int y, int width, int height) {
  return {kViewCellSize * x, kViewCellSize * y, kViewCellSize * width, kViewCellSize * height};
}

}  // namespace

ChangedBoxes ViewChanges(const ViewShown& was, const ViewShown& now) {
  if (was.mode != now.mode || was.slot != now.slot || was.grid != now.grid ||
      was.display != now.display || was.rowFonts != now.rowFonts ||
      was.rowSlotGlyphs != now.rowSlotGlyphs)
    return std::nullopt;
  const AnticMode& mode = *now.mode;
  std::vector<ui::PixelBox> boxes;
  // The map's changed cells, a box a row from the first to the last of them.
  for (int y = 0; y < kViewRows; ++y) {
    ui::PixelBox row;
    for (int x = 0; x < kViewColumns; ++x) {
      const int before = was.cells[y][x], after = now.cells[y][x];
      const int glyph = GlyphOfCell(mode, after);
      if (before != after || !SameGlyph(was, now, glyph))
        row = ui::Union(row, CellsBox(x, y, 1, 1));
    }
    if (!row.Empty()) boxes.push_back(row);
  }
  // The frame's lines lie on the cells' edges, its right and bottom ones a pixel past them.
  if (!(was.region == now.region)) {
    for (const ExportRegion& r : {was.region, now.region})
      if (IsValidRegion(r)) {
        ui::PixelBox box = CellsBox(r.startX, r.startY, r.width, r.height);
        ++box.w;
        ++box.h;
        boxes.push_back(box);
      }
  }
  if (was.selection != now.selection) {
    for (const std::optional<MapRect>& r : {was.selection, now.selection})
      if (r) boxes.push_back(CellsBox(r->x, r->y, r->width, r->height));
  }
  if (was.typing != now.typing) {
    for (const std::optional<TypingCursor>& t : {was.typing, now.typing})
      if (t) boxes.push_back(CellsBox(t->x, t->y, 1, 1));
  }
  bool setGlyphs = true;
  for (int k = 0; k < kSetCells; ++k)
    if (!SameGlyph(was, now, IsGlyphCode(now.set[k]) ? now.set[k] : -1)) setGlyphs = false;
  if (was.setAt.has_value() != now.setAt.has_value() ||
      (now.setAt && (was.setAt->x != now.setAt->x || was.setAt->y != now.setAt->y)) ||
      was.set != now.set || !setGlyphs) {
    for (const std::optional<ui::Point>& at : {was.setAt, now.setAt})
      if (at) boxes.push_back({at->x, at->y, 5 * kViewCellSize, 5 * kViewCellSize});
  }
  // Boxes that cover most of what holds them all are drawn in one pass.
  ui::PixelBox all;
  long area = 0;
  for (const ui::PixelBox& b : boxes) {
    all = ui::Union(all, b);
    area += long(b.w) * b.h;
  }
  if (boxes.size() > 1 && 2 * area > long(all.w) * all.h) return std::vector<ui::PixelBox>{all};
  if (boxes.size() > 48) return std::nullopt;
  return boxes;
}

}  // namespace gw
