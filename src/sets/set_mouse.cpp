#include "sets/set_mouse.h"

#include "context/main_window.h"
#include "context/set_ops.h"
#include "font/glyph_text.h"
#include "font/paint.h"
#include "sets/set_drawing.h"

namespace gw {

namespace {

// The pixel search runs one past the registered block; the extra record is all zero and only
// holds (0, 0), which ID 1000 already claims.
constexpr int kSetPixelsLast = hit::kSetPixels + 1600;

// The cell of the current set at a region ID of the given base, or -1 for none.
int CellAt(const AppState& st, int base, int last, int x, int y) {
  const int id = FindRegion(st.regions, base, last, x, y);
  return id < 0 ? -1 : id - base;
}

void ShowEditedGlyph(App& app) {
  app.gui.SetText(app.st.mainWindow, mw::kEditedLabel,
                  "Char: $" + StatusGlyphText(app.st.editedGlyph));
}

// Status bar field 0 over a set cell (or -1 for none).
void ShowSetCell(App& app, int cell) {
  const SetCells& set = app.st.sets.Set(app.st.currentSet);
  const bool glyph = cell >= 0 && IsGlyphCode(set[cell]);
  app.gui.SetStatusText(app.st.mainWindow, mw::kGlyphField,
                        glyph ? "Char Set: $" + StatusGlyphText(set[cell]) : "Char Set: NONE");
}

// Makes the glyph of a cell of the current set the edited one; an empty cell gives -1.
void PickCell(App& app, int cell) {
  const int code = app.st.sets.Set(app.st.currentSet)[cell];
  app.st.editedGlyph = IsGlyphCode(code) ? code : -1;
  DrawMainCanvas(app, mw::kGlyphEditor);
  ShowEditedGlyph(app);
}

}  // namespace

void SetEditorPress(App& app, const ui::Event& e) {
  AppState& st = app.st;
  if (st.clickSkip > 0) {
    --st.clickSkip;
    return;
  }
  const int pixelId = FindRegion(st.regions, hit::kSetPixels, kSetPixelsLast, e.x, e.y);
  const int cell = CellAt(st, hit::kSetCells, hit::kSetCells + kSetCells - 1, e.x, e.y);
  const bool left = e.buttons == ui::kLeftButton && st.paintGuard == 0;
  const bool right = e.buttons == ui::kRightButton;
  if (left || right) {
    if (cell >= 0) PickCell(app, cell);
    if (st.drawOnSet == kOn && pixelId >= 0 && IsGlyphCode(st.editedGlyph)) {
      const HitRegion& px = st.regions.region[pixelId];
      PaintGlyphPixel(st, st.editedGlyph, px.column, px.row,
                      left ? PaintButton::Left : PaintButton::Right);
      RedrawAll(app);
    }
  }
  ShowSetCell(app, cell);
}

void SetPreviewMouse(App& app, const ui::Event& e) {
  AppState& st = app.st;
  if (st.clickSkip > 0) {
    --st.clickSkip;
    return;
  }
  const int cell = CellAt(st, hit::kSetPreview, hit::kSetPreview + kSetCells - 1, e.x, e.y);
  if (cell >= 0) {
    if (e.buttons == ui::kMiddleButton) {
      PickCell(app, cell);
    } else if (e.buttons == ui::kLeftButton && st.paintGuard == 0) {
      PlaceSelectedGlyph(st, cell, false);
      RedrawAll(app);
    } else if (e.buttons == ui::kRightButton) {
      PlaceSelectedGlyph(st, cell, true);
      DrawMainCanvas(app, mw::kSetPreview);
      DrawMainCanvas(app, mw::kSetEditor);
      DrawMainCanvas(app, mw::kGlyphEditor);
      // The sets viewer shows the set too; drawn only where it changed, it costs a look.
      if (st.SetsViewerOpen()) RedrawAll(app);
    }
  }
  ShowSetCell(app, cell);
}

}  // namespace gw
