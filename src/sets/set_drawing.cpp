#include "sets/set_drawing.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

namespace gw {

namespace {

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kEditorEmpty = Rgb(48, 48, 48);
constexpr Colour kEditorDot = Rgb(112, 112, 112);
constexpr Colour kEditorCellLine = Rgb(64, 64, 64);
constexpr Colour kPreviewEmpty = Rgb(64, 64, 64);
constexpr Colour kPreviewLine = Rgb(80, 80, 80);
constexpr Colour kViewerBackground = Rgb(64, 64, 64);
constexpr Colour kViewerSeparator = Rgb(170, 170, 170);
constexpr Colour kMaskCross = Rgb(170, 170, 170);
constexpr unsigned kMaskUnderAlpha = 170;  // the next slot's glyph under the current one
constexpr unsigned kMaskClearAlpha = 17;   // the current glyph's background pairs over it

constexpr int kEditorSize = 400;
constexpr int kEditorCell = 80;
constexpr int kSmallSetSize = 120;  // what the small set pictures clear (they show 80 x 80)
constexpr int kSmallCell = 16;
constexpr int kViewerWidth = 800;
constexpr int kViewerHeight = 80;
constexpr int kViewerSquare = 80;
constexpr int kViewerSets = 10;

Colour DisplayOf(const AppState& st, int reg) {
  return Opaque(st.colours.Display(reg));
}

// The colour of each of the eight columns of glyph row y as the display mode reads it: one per
// pixel in FONT mode, the pair's colour on both of its columns in GFX mode.
std::array<Colour, 8> RowColours(const AppState& st, const GlyphGrid& g, int y) {
  std::array<Colour, 8> c{};
  if (st.displayMode == DisplayMode::Font) {
    for (int x = 0; x < 8; ++x) c[x] = DisplayOf(st, PixelRegister(g.Get(x, y)));
  } else {
    for (int x = 0; x < 8; x += 2) c[x] = c[x + 1] = DisplayOf(st, PairRegister(g.Pair(x, y)));
  }
  return c;
}

// A glyph of the current slot with every pixel kScale x kScale (so every GFX pair 2 kScale
// wide), written row by row straight into the buffer, clipped to it.
template <int kScale>
void DrawScaledGlyph(ui::PixelCanvas& canvas, const AppState& st, int code, int x0, int y0) {
  constexpr int kWidth = 8 * kScale;
  const GlyphGrid& g = st.fonts.Glyph(st.currentSlot, code);
  std::array<ui::Pixel, kWidth> line;
  for (int y = 0; y < 8; ++y) {
    const std::array<ui::Pixel, 8> colours = ui::ToPixels(RowColours(st, g, y));
    for (int x = 0; x < 8; ++x) std::fill_n(line.data() + kScale * x, kScale, colours[x]);
    canvas.PutRows(x0, y0 + y * kScale, kScale, line.data(), kWidth);
  }
}

// The pixels of a mask cross relative to its box's corner: the lines from (0, 0) to (20, 10)
// and from (0, 10) to (20, 0), as PixelCanvas::Line draws them. Those inside the 20 x 10 box
// as offsets in a block of rows 80 pixels wide; the ends outside it as (x, y).
struct Cross {
  std::vector<int> inside;
  std::vector<std::pair<int, int>> outside;
};
const Cross& CrossPixels() {
  static const Cross cross = [] {
    Cross c;
    auto add = [&c](int x, int y) {
      if (x < 20 && y < 10)
        c.inside.push_back(80 * y + x);
      else
        c.outside.emplace_back(x, y);
    };
    ui::ForLinePixels(0, 0, 20, 10, add);
    ui::ForLinePixels(0, 10, 20, 0, add);
    return c;
  }();
  return cross;
}

// GFX Mask form. Per pair box: the next slot's pair at opacity 170, crossed by two grey lines
// when coloured; then the current pair over it, opaque when coloured and at opacity 17 when
// background. Slots 9 and 10 have no overlay.
//
// The result is worked out a glyph row (four boxes, ten canvas rows) at a time rather than
// blending every pixel. A box starts black but for its first row: the cross lines of the
// boxes above end there, and that of the box to the left in its corner. So a background box
// is one mixed colour below its first row, which is mixed from what lies there. The crosses
// go in afterwards: inside a box as its current pair would have left them, and grey where
// they end in a box still to be drawn.
void DrawMaskGlyph(ui::PixelCanvas& canvas, const AppState& st, int code, int cx, int cy) {
  const int slot = st.currentSlot;
  const GlyphGrid& own = st.fonts.Glyph(slot, code);
  const GlyphGrid* under = slot + 1 < kSlots ? &st.fonts.Glyph(slot + 1, code) : nullptr;
  const ui::Pixel black = ui::ToPixel(kBlack);
  const ui::Pixel bak = ui::ToPixel(DisplayOf(st, kBak));
  const ui::Pixel cross = ui::ToPixel(kMaskCross);
  const ui::Pixel crossUnderBak = ui::MixPixel(cross, bak, kMaskClearAlpha);
  std::array<ui::Pixel, 4> pairs{};
  for (int v = 0; v < 4; ++v) pairs[v] = ui::ToPixel(DisplayOf(st, PairRegister(v)));
  const Cross& lines = CrossPixels();
  auto at = [&](int px, int py) -> ui::Pixel* {
    return px >= 0 && py >= 0 && px < canvas.Width() && py < canvas.Height()
               ? canvas.Data() + static_cast<size_t>(py) * static_cast<size_t>(canvas.Width()) + px
               : nullptr;
  };
  std::array<ui::Pixel, 80 * 10> block;  // the ten canvas rows of one glyph row
  for (int y = 0; y < 8; ++y) {
    const int by = cy + 10 * y;
    std::array<int, 4> v{}, w{};
    for (int i = 0; i < 4; ++i) {
      const int bx = cx + 20 * i;
      v[i] = under ? under->Pair(2 * i, y) : 0;
      w[i] = own.Pair(2 * i, y);
      const auto mix = [&](ui::Pixel dst) {
        return ui::MixPixel(under ? ui::MixPixel(dst, pairs[v[i]], kMaskUnderAlpha) : dst, bak,
                            kMaskClearAlpha);
      };
      const ui::Pixel body = w[i] != 0 ? pairs[w[i]] : mix(black);
      for (int r = 0; r < 10; ++r) std::fill_n(block.data() + 80 * r + 20 * i, 20, body);
      if (w[i] != 0) continue;
      ui::Pixel lastIn = black, lastOut = body;
      for (int dx = 0; dx < 20; ++dx) {
        const ui::Pixel* there = at(bx + dx, by);
        // The box to the left in this row has put no cross in yet.
        const ui::Pixel in = dx == 0 && i > 0 && v[i - 1] != 0 ? cross : there ? *there : black;
        if (in != lastIn) lastOut = mix(lastIn = in);
        block[20 * i + dx] = lastOut;
      }
    }
    for (int i = 0; i < 4; ++i) {
      if (v[i] == 0) continue;
      const ui::Pixel inside = w[i] != 0 ? pairs[w[i]] : crossUnderBak;
      for (const int offset : lines.inside) block[20 * i + offset] = inside;
    }
    for (int r = 0; r < 10; ++r) canvas.PutRows(cx, by + r, 1, block.data() + 80 * r, 80);
    for (int i = 0; i < 4; ++i) {
      if (v[i] == 0) continue;
      for (const auto& [dx, dy] : lines.outside) {
        // The end in the next box of this row: that box is drawn already, with it.
        if (dy < 10 && i < 3) continue;
        if (ui::Pixel* p = at(cx + 20 * i + dx, by + dy)) *p = cross;
      }
    }
  }
}

// A set's glyphs at 16 x 16 per cell with its top-left corner at (ox, oy); empty cells are
// left as they are.
void DrawSmallSet(ui::PixelCanvas& canvas, const AppState& st, const SetCells& cells, int ox,
                  int oy) {
  for (int k = 0; k < kSetCells; ++k)
    if (IsGlyphCode(cells[k]))
      DrawScaledGlyph<2>(canvas, st, cells[k], ox + kSmallCell * (k % 5),
                         oy + kSmallCell * (k / 5));
}

}  // namespace

void DrawSetGlyph(ui::PixelCanvas& canvas, const AppState& st, int code, int cx, int cy) {
  if (!IsGlyphCode(code)) return;
  if (st.displayMode == DisplayMode::Gfx && st.drawMode == DrawMode::Mask)
    DrawMaskGlyph(canvas, st, code, cx, cy);
  else
    DrawScaledGlyph<10>(canvas, st, code, cx, cy);
}

void DrawSetEditor(ui::PixelCanvas& canvas, const AppState& st) {
  canvas.SetBlending(false);
  // The 25 cells cover the picture and every cell is painted in full, so black is needed only
  // beyond them and under the glyphs that the mask form blends over. The one-pixel fill marks
  // the buffer as changed also when every cell is a glyph written straight into it.
  canvas.FillBox(kEditorSize, 0, canvas.Width() - kEditorSize, canvas.Height(), kBlack);
  canvas.FillBox(0, kEditorSize, kEditorSize, canvas.Height() - kEditorSize, kBlack);
  canvas.FillBox(0, 0, 1, 1, kBlack);
  const bool mask = st.displayMode == DisplayMode::Gfx && st.drawMode == DrawMode::Mask;
  const SetCells& set = st.sets.Set(st.currentSet);
  for (int k = 0; k < kSetCells; ++k) {
    const int cx = kEditorCell * (k % 5), cy = kEditorCell * (k / 5);
    if (!IsGlyphCode(set[k])) {
      canvas.FillBox(cx, cy, kEditorCell, kEditorCell, kEditorEmpty);
    } else if (mask) {
      // The black the mask form blends over where it reads it: the first row of every pair box.
      for (int y = 0; y < kEditorCell; y += 10) canvas.FillBox(cx, cy + y, kEditorCell, 1, kBlack);
    }
  }
  for (int k = 0; k < kSetCells; ++k)
    if (IsGlyphCode(set[k]))
      DrawSetGlyph(canvas, st, set[k], kEditorCell * (k % 5), kEditorCell * (k / 5));
  if (st.setEditorGrid != kOn) return;
  // No dot row on the top edge: the first is at y = 10.
  for (int m = 1; m < 40; ++m)
    for (int a = 0; a < 40; ++a) canvas.Plot(10 * a, 10 * m, kEditorDot);
  for (int i = 1; i < 5; ++i) {
    canvas.FillBox(0, kEditorCell * i, kEditorSize, 1, kEditorCellLine);
    canvas.FillBox(kEditorCell * i, 0, 1, kEditorSize, kEditorCellLine);
  }
}

void DrawSetPreview(ui::PixelCanvas& canvas, const AppState& st) {
  canvas.SetBlending(false);
  canvas.FillBox(0, 0, kSmallSetSize, kSmallSetSize, kBlack);
  const SetCells& set = st.sets.Set(st.currentSet);
  for (int k = 0; k < kSetCells; ++k)
    if (!IsGlyphCode(set[k]))
      canvas.FillBox(kSmallCell * (k % 5), kSmallCell * (k / 5), kSmallCell, kSmallCell,
                     kPreviewEmpty);
  DrawSmallSet(canvas, st, set, 0, 0);
  if (st.setPreviewGrid != kOn) return;
  for (int i = 1; i < 5; ++i) {
    canvas.FillBox(0, kSmallCell * i, kSmallSetSize, 1, kPreviewLine);
    canvas.FillBox(kSmallCell * i, 0, 1, kSmallSetSize, kPreviewLine);
  }
}

void DrawAnimationFrame(ui::PixelCanvas& canvas, const AppState& st, int set) {
  canvas.SetBlending(false);
  canvas.FillBox(0, 0, kSmallSetSize, kSmallSetSize, kBlack);
  if (set >= 1 && set <= kSets) DrawSmallSet(canvas, st, st.sets.Set(set), 0, 0);
}

void DrawSetsViewer(ui::PixelCanvas& canvas, const AppState& st) {
  canvas.SetBlending(false);
  canvas.FillBox(0, 0, kViewerWidth, kViewerHeight, kViewerBackground);
  for (int i = 0; i < kViewerSets; ++i) {
    const int set = st.viewerFirstSet + i;
    if (set >= 1 && set <= kSets) DrawSmallSet(canvas, st, st.sets.Set(set), kViewerSquare * i, 0);
  }
  for (int i = 1; i < kViewerSets; ++i)
    canvas.FillBox(kViewerSquare * i, 0, 1, kViewerHeight, kViewerSeparator);
}

}  // namespace gw
