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
  const int width = canvas.Width();
  const int height = canvas.Height();
  const int left = std::max(0, x0);
  const int right = std::min(width, x0 + kWidth);
  if (left >= right) return;
  const bool whole = left == x0 && right == x0 + kWidth;
  const GlyphGrid& g = st.fonts.Glyph(st.currentSlot, code);
  for (int y = 0; y < 8; ++y) {
    const std::array<ui::Pixel, 8> colours = ui::ToPixels(RowColours(st, g, y));
    for (int r = y0 + y * kScale; r < y0 + (y + 1) * kScale; ++r) {
      if (r < 0 || r >= height) continue;
      ui::Pixel* line = canvas.Data() + static_cast<size_t>(r) * static_cast<size_t>(width);
      if (whole) {  // runs of known length, which the compiler writes out in full
        for (int x = 0; x < 8; ++x) std::fill_n(line + x0 + kScale * x, kScale, colours[x]);
      } else {
        for (int px = left; px < right; ++px) line[px] = colours[(px - x0) / kScale];
      }
    }
  }
}

// Replaces every stored pixel p of the box with mix(p). A box is nearly always one colour
// underneath, so whole rows of one colour are filled and the last result is remembered.
template <typename MixFn>
void MixBox(ui::PixelCanvas& canvas, int x, int y, int w, int h, MixFn mix) {
  const int x0 = std::max(0, x);
  const int y0 = std::max(0, y);
  const int x1 = std::min(canvas.Width(), x + w);
  const int y1 = std::min(canvas.Height(), y + h);
  if (x0 >= x1 || y0 >= y1) return;
  ui::Pixel lastIn = canvas.Data()[static_cast<size_t>(y0) * canvas.Width() + x0];
  ui::Pixel lastOut = mix(lastIn);
  for (int row = y0; row < y1; ++row) {
    ui::Pixel* line =
        canvas.Data() + static_cast<size_t>(row) * static_cast<size_t>(canvas.Width());
    ui::Pixel differs = 0;
    for (int col = x0; col < x1; ++col) differs |= line[col] ^ lastIn;
    if (differs == 0) {
      std::fill(line + x0, line + x1, lastOut);
      continue;
    }
    for (int col = x0; col < x1; ++col) {
      if (line[col] != lastIn) {
        lastIn = line[col];
        lastOut = mix(lastIn);
      }
      line[col] = lastOut;
    }
  }
}

// The pixels of a mask cross relative to its box's corner: the lines from (0, 0) to (20, 10)
// and from (0, 10) to (20, 0), as PixelCanvas::Line draws them.
const std::vector<std::pair<int, int>>& CrossPixels() {
  static const std::vector<std::pair<int, int>> pixels = [] {
    std::vector<std::pair<int, int>> v;
    auto add = [&v](int x, int y) { v.emplace_back(x, y); };
    ui::ForLinePixels(0, 0, 20, 10, add);
    ui::ForLinePixels(0, 10, 20, 0, add);
    return v;
  }();
  return pixels;
}

// GFX Mask form. Per pair box: the next slot's pair at opacity 170, crossed by two grey lines
// when coloured; then the current pair over it, opaque when coloured and at opacity 17 when
// background. Slots 9 and 10 have no overlay. Both layers of a background pair are mixed in
// one pass, and the cross is put in afterwards: inside the box it ends as the current pair
// would have left it, while the line ends that reach into the next boxes stay grey for
// those boxes to draw over.
void DrawMaskGlyph(ui::PixelCanvas& canvas, const AppState& st, int code, int cx, int cy) {
  const int slot = st.currentSlot;
  const bool overlay = slot + 1 < kSlots;
  const ui::Pixel bak = ui::ToPixel(DisplayOf(st, kBak));
  const ui::Pixel cross = ui::ToPixel(kMaskCross);
  const ui::Pixel crossUnderBak = ui::MixPixel(cross, bak, kMaskClearAlpha);
  const int width = canvas.Width();
  const int height = canvas.Height();
  ui::Pixel* pixels = canvas.Data();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; x += 2) {
      const int bx = cx + 10 * x;
      const int by = cy + 10 * y;
      const int v = overlay ? st.fonts.Pair(slot + 1, code, x, y) : 0;
      const int w = st.fonts.Pair(slot, code, x, y);
      const Colour own = DisplayOf(st, PairRegister(w));
      if (w != 0) {
        canvas.FillBox(bx, by, 20, 10, own);
      } else if (overlay) {
        const ui::Pixel under = ui::ToPixel(DisplayOf(st, PairRegister(v)));
        MixBox(canvas, bx, by, 20, 10, [&](ui::Pixel dst) {
          return ui::MixPixel(ui::MixPixel(dst, under, kMaskUnderAlpha), bak, kMaskClearAlpha);
        });
      } else {
        MixBox(canvas, bx, by, 20, 10,
               [&](ui::Pixel dst) { return ui::MixPixel(dst, bak, kMaskClearAlpha); });
      }
      if (!overlay || v == 0) continue;
      const ui::Pixel inside = w != 0 ? ui::ToPixel(own) : crossUnderBak;
      for (const auto& [dx, dy] : CrossPixels()) {
        const int px = bx + dx;
        const int py = by + dy;
        if (px < 0 || py < 0 || px >= width || py >= height) continue;
        const bool inBox = dx < 20 && dy < 10;
        pixels[static_cast<size_t>(py) * static_cast<size_t>(width) + px] = inBox ? inside : cross;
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
    const bool glyph = IsGlyphCode(set[k]);
    if (!glyph || mask)
      canvas.FillBox(kEditorCell * (k % 5), kEditorCell * (k / 5), kEditorCell, kEditorCell,
                     glyph ? kBlack : kEditorEmpty);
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
