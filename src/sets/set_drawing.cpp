#include "sets/set_drawing.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "font/mask_drawing.h"
#include "stores/display_mode.h"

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

// The pixels of the display mode's values 0-3 in a normal cell.
std::array<ui::Pixel, 4> ValuePixels(const AppState& st) {
  const std::array<int, 4>& reg = CellRegisters(ModeOf(st.displayMode), false);
  std::array<ui::Pixel, 4> p{};
  for (std::size_t v = 0; v < p.size(); ++v) p[v] = ui::ToPixel(DisplayOf(st, reg[v]));
  return p;
}

// The pixel of each of the eight columns of glyph row y as the display mode reads it, from
// ValuePixels: one per pixel of one bit (FONT), a pair's colour on both of its columns (GFX).
std::array<ui::Pixel, 8> RowPixels(const std::array<ui::Pixel, 4>& value, int bitsPerPixel,
                                   const GlyphGrid& g, int y) {
  std::array<ui::Pixel, 8> c{};
  if (bitsPerPixel == 1) {
    // A select, not a lookup by the compared byte, which g++ 12 at -O2 vectorises into wrong
    // pixels.
    const ui::Pixel on = value[1], off = value[0];
    for (int x = 0; x < 8; ++x) c[x] = g.Get(x, y) == 1 ? on : off;
  } else {
    for (int x = 0; x < 8; x += 2) c[x] = c[x + 1] = value[g.Pair(x, y) & 3];
  }
  return c;
}

// True when the set pictures show the mask form: GFX Mask, a form of pixel pairs.
bool MaskForm(const AppState& st) {
  return ModeOf(st.displayMode).bitsPerPixel == 2 && st.drawMode == DrawMode::Mask;
}

// A glyph of the current slot with every pixel kScale x kScale (so every GFX pair 2 kScale
// wide), written row by row straight into the buffer, clipped to it.
template <int kScale>
void DrawScaledGlyph(ui::PixelCanvas& canvas, const AppState& st, int code, int x0, int y0) {
  constexpr int kWidth = 8 * kScale;
  const GlyphGrid& g = st.fonts.Glyph(st.currentSlot, code);
  const std::array<ui::Pixel, 4> value = ValuePixels(st);
  const int bitsPerPixel = ModeOf(st.displayMode).bitsPerPixel;
  std::array<ui::Pixel, kWidth> line;
  for (int y = 0; y < 8; ++y) {
    const std::array<ui::Pixel, 8> colours = RowPixels(value, bitsPerPixel, g, y);
    for (int x = 0; x < 8; ++x) std::fill_n(line.data() + kScale * x, kScale, colours[x]);
    canvas.PutRows(x0, y0 + y * kScale, kScale, line.data(), kWidth);
  }
}

// GFX Mask form: the next slot's glyph beneath (slots 1-8 only), translucent and crossed.
void DrawMaskGlyph(ui::PixelCanvas& canvas, const AppState& st, int code, int cx, int cy) {
  const int slot = st.currentSlot;
  const std::array<int, 4>& reg = CellRegisters(ModeOf(st.displayMode), false);
  std::array<Colour, 4> pairs{};
  for (int v = 0; v < 4; ++v) pairs[v] = DisplayOf(st, reg[static_cast<std::size_t>(v)]);
  DrawMaskPairs<20, 10>(canvas, st.fonts.Glyph(slot, code),
                        slot + 1 < kSlots ? &st.fonts.Glyph(slot + 1, code) : nullptr, pairs, cx,
                        cy);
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
  if (MaskForm(st))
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
  const bool mask = MaskForm(st);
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

namespace {

SetCanvasShown SetShown(const AppState& st, int grid, int cellSize, bool maskForm) {
  SetCanvasShown shown;
  shown.mode = &ModeOf(st.displayMode);
  shown.mask = maskForm;
  shown.grid = grid;
  shown.cellSize = cellSize;
  for (int i = 1; i <= kRegisters; ++i) shown.display[i] = st.colours.Display(i);
  shown.cells = st.sets.Set(st.currentSet);
  for (int k = 0; k < kSetCells; ++k) {
    const int code = shown.cells[k];
    if (!IsGlyphCode(code)) continue;
    shown.glyphs[k] = st.fonts.Glyph(st.currentSlot, code);
    if (maskForm && st.currentSlot + 1 < kSlots)
      shown.under[k] = st.fonts.Glyph(st.currentSlot + 1, code);
  }
  return shown;
}

}  // namespace

SetCanvasShown SetEditorShown(const AppState& st) {
  return SetShown(st, st.setEditorGrid, kEditorCell, MaskForm(st));
}

SetCanvasShown SetPreviewShown(const AppState& st) {
  return SetShown(st, st.setPreviewGrid, kSmallCell, false);
}

ChangedBoxes SetCanvasChanges(const SetCanvasShown& was, const SetCanvasShown& now) {
  if (was == now) return std::vector<ui::PixelBox>{};
  if (now.mask || was.mask || was.mode != now.mode || was.grid != now.grid ||
      was.cellSize != now.cellSize || was.display != now.display)
    return std::nullopt;
  ui::PixelBox box;
  for (int k = 0; k < kSetCells; ++k)
    if (was.cells[k] != now.cells[k] || was.glyphs[k] != now.glyphs[k])
      box = ui::Union(box,
                      {now.cellSize * (k % 5), now.cellSize * (k / 5), now.cellSize, now.cellSize});
  return std::vector<ui::PixelBox>{box};
}

SetsViewerShown SetsViewerShownOf(const AppState& st) {
  SetsViewerShown shown;
  shown.mode = &ModeOf(st.displayMode);
  shown.firstSet = st.viewerFirstSet;
  for (int i = 1; i <= kRegisters; ++i) shown.display[i] = st.colours.Display(i);
  for (int i = 0; i < kViewerSets; ++i) {
    const int set = st.viewerFirstSet + i;
    if (set >= 1 && set <= kSets) shown.sets[i] = st.sets.Set(set);
  }
  for (int g = 0; g < kGlyphs; ++g) shown.glyphs[g] = st.fonts.Glyph(st.currentSlot, g);
  return shown;
}

}  // namespace gw
