#include "font/glyph_drawing.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "font/glyph_rows.h"
#include "font/mask_drawing.h"
#include "stores/display_mode.h"

namespace gw {

namespace {

constexpr Colour kDotColour = Rgb(64, 64, 64);
constexpr Colour kSeparatorColour = Rgb(48, 48, 48);

// Overview geometry: a 17-pixel pitch for 16-pixel glyphs; the inverse block starts at y 68.
constexpr int kPitch = 17;
constexpr int kInverseTop = 68;
constexpr int kOverviewWidth = 570;   // extent of the black fill and the horizontal lines
constexpr int kOverviewHeight = 135;  // extent of the black fill
constexpr int kLineHeight = 140;      // extent of the vertical lines

bool IsGlyph(int g) {
  return g >= 0 && g < kGlyphs;
}

// A pixel counts as set only when it is 1, so a stray value can never index past a table.
int PixelOf(const GlyphGrid& g, int x, int y) {
  return g.px[y][x] == 1 ? 1 : 0;
}
int PairOf(const GlyphGrid& g, int x, int y) {
  return 2 * PixelOf(g, x, y) + PixelOf(g, x + 1, y);
}
// The value of the pixel that covers column x, of one or two bits.
int ValueOf(const GlyphGrid& g, int x, int y, int bitsPerPixel) {
  return bitsPerPixel == 2 ? PairOf(g, x & ~1, y) : PixelOf(g, x, y);
}

const GlyphGrid* GlyphOf(const AppState& st, int glyph) {
  if (!IsGlyph(glyph) || st.currentSlot < 1 || st.currentSlot > kSlots) return nullptr;
  return &st.fonts.Glyph(st.currentSlot, glyph);
}

}  // namespace

void DrawFontOverview(ui::PixelCanvas& canvas, const AppState& st) {
  canvas.SetBlending(false);
  if (st.currentSlot < 1 || st.currentSlot > kSlots) {
    canvas.FillBox(0, 0, kOverviewWidth, kOverviewHeight, 0);
    return;
  }
  const int bitsPerPixel = ModeOf(st.displayMode).bitsPerPixel;
  const int width = std::min(canvas.Width(), kOverviewWidth);
  const int height = std::min(canvas.Height(), kOverviewHeight);

  // The picture is built a canvas row at a time: black, the glyph rows, the vertical lines on
  // the first pixel column of every cell but the first. Each glyph row fills two canvas rows.
  const ui::Pixel separator = ui::ToPixel(kSeparatorColour);
  std::array<ui::Pixel, kOverviewWidth> gap;
  gap.fill(ui::ToPixel(0));
  for (int j = 1; j <= 31; ++j) gap[kPitch * j] = separator;
  // Every glyph row writes the same places of the line: 16 pixels per cell, then the lines
  // over the first of them. What lies between (and beyond the last cell) stays as in gap.
  std::array<ui::Pixel, kOverviewWidth> line = gap;
  // Rows and columns are written only inside the canvas's clip.
  const ui::PixelBox clip = canvas.Clip();
  const int left = std::max(0, clip.x);
  const int right = std::min(width, clip.x + clip.w);
  auto put = [&](int y, const ui::Pixel* src) {
    if (y < height && y >= clip.y && y < clip.y + clip.h && left < right)
      std::memcpy(
          canvas.Data() + static_cast<size_t>(y) * static_cast<size_t>(canvas.Width()) + left,
          src + left, static_cast<size_t>(right - left) * sizeof(ui::Pixel));
  };
  for (int block = 0; block < 2; ++block) {
    const std::array<ui::Pixel, 4> colour = ui::ToPixels(ColourTable(st, block == 1));
    for (int r = 0; r < 4; ++r) {
      const int top = block * kInverseTop + kPitch * r;
      if (top + kPitch <= clip.y || top >= clip.y + clip.h) continue;
      for (int gy = 0; gy < 8; ++gy) {
        for (int c = 0; c < 32; ++c)
          PutDoubledRow(line.data() + kPitch * c, st.fonts.Glyph(st.currentSlot, 32 * r + c).px[gy],
                        colour, bitsPerPixel);
        for (int j = 1; j <= 31; ++j) line[kPitch * j] = separator;
        put(top + 2 * gy, line.data());
        put(top + 2 * gy + 1, line.data());
      }
      put(top + 16, gap.data());
    }
  }
  for (int i = 1; i <= 7; ++i) canvas.FillBox(0, kPitch * i, kOverviewWidth, 1, kSeparatorColour);
  // Below the black area only the vertical lines reach, on a canvas taller than the overview.
  for (int j = 1; j <= 31; ++j)
    canvas.FillBox(kPitch * j, kOverviewHeight, 1, kLineHeight - kOverviewHeight, kSeparatorColour);
}

void DrawGlyphEditor(ui::PixelCanvas& canvas, const AppState& st) {
  canvas.SetBlending(false);
  const GlyphGrid* glyph = GlyphOf(st, st.editedGlyph);
  const int bitsPerPixel = ModeOf(st.displayMode).bitsPerPixel;
  // The mask form shows pixel pairs.
  const bool mask = bitsPerPixel == 2 && st.drawMode == DrawMode::Mask;
  // The boxes cover the whole drawing area unless it is larger than designed, so the black
  // beneath matters only where something is mixed into it: in Mask mode, the first row of
  // each pair box (the rest of a box is worked out without reading it).
  if (!glyph || canvas.Width() > 240 || canvas.Height() > 240) {
    canvas.FillBox(0, 0, 240, 240, 0);
  } else if (mask) {
    for (int y = 0; y < 240; y += 30) canvas.FillBox(0, y, 240, 1, 0);
  }
  if (glyph) {
    if (mask) {
      // Where the edited glyph has background, the same glyph of the next slot shows through,
      // its coloured pairs crossed out. Slots 9 and 10 have nothing beneath.
      const GlyphGrid* under = st.currentSlot + 1 < kSlots
                                   ? &st.fonts.Glyph(st.currentSlot + 1, st.editedGlyph)
                                   : nullptr;
      DrawMaskPairs<60, 30>(canvas, *glyph, under, ColourTable(st, false), 0, 0);
    } else {
      // A glyph row is 30 canvas rows of one pattern: 8 boxes of 30 pixels, or 4 of 60.
      const std::array<ui::Pixel, 4> colour = ui::ToPixels(ColourTable(st, false));
      std::array<ui::Pixel, 240> line;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
          std::fill_n(line.data() + 30 * x, 30, colour[ValueOf(*glyph, x, y, bitsPerPixel)]);
        canvas.PutRows(0, 30 * y, 30, line.data(), 240);
      }
    }
  }
  for (int i = 1; i <= 7; ++i)
    for (int j = 0; j <= 7; ++j) canvas.Plot(30 * j, 30 * i, kDotColour);
}

void DrawSelectedGlyph(ui::PixelCanvas& canvas, const AppState& st) {
  canvas.SetBlending(false);
  canvas.FillBox(0, 0, 64, 64, 0);
  const GlyphGrid* glyph = GlyphOf(st, st.selectedGlyph);
  if (!glyph) return;
  const std::array<Colour, 4> colour = ColourTable(st, false);
  const int step = ModeOf(st.displayMode).bitsPerPixel;  // columns a pixel covers
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; x += step)
      canvas.FillBox(8 * x, 8 * y, 8 * step, 8, colour[ValueOf(*glyph, x, y, step)]);
}

void DrawGlyphClipboard(ui::PixelCanvas& canvas, const AppState& st) {
  canvas.SetBlending(false);
  canvas.FillBox(0, 0, 20, 20, 0);
  const GlyphGrid& clip = st.glyphClipboard;
  const std::array<Colour, 4> colour = ColourTable(st, false);
  const int step = ModeOf(st.displayMode).bitsPerPixel;  // columns a pixel covers
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; x += step)
      canvas.FillBox(2 * x, 2 * y, 2 * step, 2, colour[ValueOf(clip, x, y, step)]);
}

namespace {

GlyphCanvasShown GlyphShown(const AppState& st, int glyph) {
  GlyphCanvasShown shown;
  shown.mode = &ModeOf(st.displayMode);
  shown.slot = st.currentSlot;
  shown.colours = ColourTable(st, false);
  if (const GlyphGrid* g = GlyphOf(st, glyph)) {
    shown.glyph = glyph;
    shown.grid = *g;
  } else {
    shown.glyph = -1;
  }
  return shown;
}

}  // namespace

GlyphCanvasShown GlyphEditorShown(const AppState& st) {
  GlyphCanvasShown shown = GlyphShown(st, st.editedGlyph);
  shown.mask = shown.mode->bitsPerPixel == 2 && st.drawMode == DrawMode::Mask;
  if (shown.mask && shown.glyph >= 0 && st.currentSlot + 1 < kSlots)
    shown.under = st.fonts.Glyph(st.currentSlot + 1, shown.glyph);
  return shown;
}

ChangedBoxes GlyphEditorChanges(const GlyphCanvasShown& was, const GlyphCanvasShown& now) {
  if (was == now) return std::vector<ui::PixelBox>{};
  if (now.mask || now.glyph < 0 || was.mode != now.mode || was.slot != now.slot ||
      was.glyph != now.glyph || was.mask != now.mask || was.colours != now.colours)
    return std::nullopt;
  const int step = now.mode->bitsPerPixel;
  ui::PixelBox box;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; x += step)
      if (ValueOf(was.grid, x, y, step) != ValueOf(now.grid, x, y, step))
        box = ui::Union(box, {30 * x, 30 * y, 30 * step, 30});
  return std::vector<ui::PixelBox>{box};
}

GlyphCanvasShown SelectedGlyphShown(const AppState& st) {
  return GlyphShown(st, st.selectedGlyph);
}

GlyphCanvasShown GlyphClipboardShown(const AppState& st) {
  GlyphCanvasShown shown;
  shown.mode = &ModeOf(st.displayMode);
  shown.colours = ColourTable(st, false);
  shown.grid = st.glyphClipboard;
  return shown;
}

OverviewShown FontOverviewShown(const AppState& st) {
  OverviewShown shown;
  shown.mode = &ModeOf(st.displayMode);
  shown.slotValid = st.currentSlot >= 1 && st.currentSlot <= kSlots;
  shown.normal = ColourTable(st, false);
  shown.inverse = ColourTable(st, true);
  if (shown.slotValid)
    for (int g = 0; g < kGlyphs; ++g) shown.glyphs[g] = st.fonts.Glyph(st.currentSlot, g);
  return shown;
}

ChangedBoxes FontOverviewChanges(const OverviewShown& was, const OverviewShown& now) {
  if (was.mode != now.mode || was.slotValid != now.slotValid || was.normal != now.normal ||
      was.inverse != now.inverse)
    return std::nullopt;
  std::vector<ui::PixelBox> boxes;
  ui::PixelBox normal, inverse;
  for (int g = 0; g < kGlyphs; ++g) {
    if (was.glyphs[g] == now.glyphs[g]) continue;
    const int x = kPitch * (g % 32), y = kPitch * (g / 32);
    normal = ui::Union(normal, {x, y, kPitch, kPitch});
    inverse = ui::Union(inverse, {x, kInverseTop + y, kPitch, kPitch});
  }
  if (!normal.Empty()) boxes = {normal, inverse};
  return boxes;
}

}  // namespace gw
