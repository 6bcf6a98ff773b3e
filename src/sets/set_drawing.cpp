#include "sets/set_drawing.h"

#include <algorithm>
#include <array>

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
constexpr int kMaskUnderAlpha = 170;  // the next slot's glyph under the current one
constexpr int kMaskClearAlpha = 17;   // the current glyph's background pairs over it

constexpr int kEditorSize = 400;
constexpr int kEditorCell = 80;
constexpr int kSmallSetSize = 120;  // what the small set pictures clear (they show 80 x 80)
constexpr int kSmallCell = 16;
constexpr int kViewerWidth = 800;
constexpr int kViewerHeight = 80;
constexpr int kViewerSquare = 80;
constexpr int kViewerSets = 10;
constexpr int kMaxScale = 10;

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

// A glyph of the current slot with every pixel scale x scale (so every GFX pair 2 scale wide),
// written row by row straight into the buffer, clipped to it.
void DrawScaledGlyph(ui::PixelCanvas& canvas, const AppState& st, int code, int x0, int y0,
                     int scale) {
  const int width = canvas.Width();
  const int height = canvas.Height();
  const int left = std::max(0, x0);
  const int right = std::min(width, x0 + 8 * scale);
  if (left >= right) return;
  const GlyphGrid& g = st.fonts.Glyph(st.currentSlot, code);
  std::array<Colour, 8 * kMaxScale> row{};
  for (int y = 0; y < 8; ++y) {
    const std::array<Colour, 8> colours = RowColours(st, g, y);
    for (int i = 0; i < 8 * scale; ++i) row[i] = colours[i / scale];
    for (int r = y0 + y * scale; r < y0 + (y + 1) * scale; ++r) {
      if (r < 0 || r >= height) continue;
      Colour* line = canvas.Data() + static_cast<size_t>(r) * static_cast<size_t>(width);
      std::copy(row.begin() + (left - x0), row.begin() + (right - x0), line + left);
    }
  }
}

// Mixes colour c at opacity a into every pixel of the box, as blended drawing does:
// out = (c * a + dst * (255 - a)) / 255 per channel. A box is nearly always one colour
// underneath, so the last mix is remembered.
void BlendBox(ui::PixelCanvas& canvas, int x, int y, int w, int h, Colour c, int a) {
  const int x0 = std::max(0, x);
  const int y0 = std::max(0, y);
  const int x1 = std::min(canvas.Width(), x + w);
  const int y1 = std::min(canvas.Height(), y + h);
  if (x0 >= x1 || y0 >= y1) return;
  const unsigned ua = static_cast<unsigned>(a);
  const unsigned na = 255u - ua;
  auto mix = [&](Colour dst) {
    const unsigned r = (Red(c) * ua + Red(dst) * na) / 255u;
    const unsigned g = (Green(c) * ua + Green(dst) * na) / 255u;
    const unsigned b = (Blue(c) * ua + Blue(dst) * na) / 255u;
    return Rgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
  };
  Colour lastIn = canvas.Data()[static_cast<size_t>(y0) * canvas.Width() + x0];
  Colour lastOut = mix(lastIn);
  for (int row = y0; row < y1; ++row) {
    Colour* line = canvas.Data() + static_cast<size_t>(row) * static_cast<size_t>(canvas.Width());
    for (int col = x0; col < x1; ++col) {
      if (line[col] != lastIn) {
        lastIn = line[col];
        lastOut = mix(lastIn);
      }
      line[col] = lastOut;
    }
  }
}

// GFX Mask form: per pair box, the next slot's pair at opacity 170 (crossed when coloured),
// then the current pair, opaque when coloured and at opacity 17 when background. Slots 9 and
// 10 have no overlay.
void DrawMaskGlyph(ui::PixelCanvas& canvas, const AppState& st, int code, int cx, int cy) {
  const int slot = st.currentSlot;
  const bool overlay = slot + 1 < kSlots;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; x += 2) {
      const int bx = cx + 10 * x;
      const int by = cy + 10 * y;
      if (overlay) {
        const int v = st.fonts.Pair(slot + 1, code, x, y);
        BlendBox(canvas, bx, by, 20, 10, DisplayOf(st, PairRegister(v)), kMaskUnderAlpha);
        if (v != 0) {
          canvas.Line(bx, by, bx + 20, by + 10, kMaskCross);
          canvas.Line(bx, by + 10, bx + 20, by, kMaskCross);
        }
      }
      const int w = st.fonts.Pair(slot, code, x, y);
      if (w == 0)
        BlendBox(canvas, bx, by, 20, 10, DisplayOf(st, kBak), kMaskClearAlpha);
      else
        canvas.FillBox(bx, by, 20, 10, DisplayOf(st, PairRegister(w)));
    }
  }
}

// A set's glyphs at 16 x 16 per cell with its top-left corner at (ox, oy); empty cells are
// left as they are.
void DrawSmallSet(ui::PixelCanvas& canvas, const AppState& st, const SetCells& cells, int ox,
                  int oy) {
  for (int k = 0; k < kSetCells; ++k)
    if (IsGlyphCode(cells[k]))
      DrawScaledGlyph(canvas, st, cells[k], ox + kSmallCell * (k % 5), oy + kSmallCell * (k / 5),
                      2);
}

}  // namespace

void DrawSetGlyph(ui::PixelCanvas& canvas, const AppState& st, int code, int cx, int cy) {
  if (!IsGlyphCode(code)) return;
  if (st.displayMode == DisplayMode::Gfx && st.drawMode == DrawMode::Mask)
    DrawMaskGlyph(canvas, st, code, cx, cy);
  else
    DrawScaledGlyph(canvas, st, code, cx, cy, 10);
}

void DrawSetEditor(ui::PixelCanvas& canvas, const AppState& st) {
  canvas.SetBlending(false);
  canvas.FillBox(0, 0, kEditorSize, kEditorSize, kBlack);
  const SetCells& set = st.sets.Set(st.currentSet);
  for (int k = 0; k < kSetCells; ++k)
    if (!IsGlyphCode(set[k]))
      canvas.FillBox(kEditorCell * (k % 5), kEditorCell * (k / 5), kEditorCell, kEditorCell,
                     kEditorEmpty);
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
