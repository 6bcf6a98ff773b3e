/*
 * Turns mouse events on the glyph editor and the font overview into painting and glyph picks. Both
 * handlers first let a pending skip count eat the event, then look for the hit region under the
 * mouse, whose number tells the cell or the glyph. Painting works on the edited glyph, which a
 * pick in the overview sets.
 */
#include "font/glyph_mouse.h"

#include <string>

#include "context/app.h"
#include "context/main_window.h"
#include "context/set_ops.h"
#include "font/glyph_text.h"
#include "font/paint.h"
#include "font/undo.h"

namespace gw {

namespace {

constexpr int kLastEditorRegion = hit::kGlyphEditor + 63;
// Two blocks of 128 regions, the normal glyphs and then the inverse ones.
constexpr int kLastOverviewRegion = hit::kOverview + 255;
constexpr int kFirstRowKey = '1';
constexpr int kLastRowKey = '5';

// A pending ClickSkip eats the event whole.
bool Skipped(AppState& st) {
  if (st.clickSkip <= 0) return false;
  --st.clickSkip;
  return true;
}

// A miss, or no edited glyph, returns before the undo push, so such an event adds no empty level.
void PaintUnderMouse(App& app, const ui::Event& e, PaintButton button) {
  AppState& st = app.st;
  const int id = FindRegion(st.regions, hit::kGlyphEditor, kLastEditorRegion, e.x, e.y);
  if (id < 0 || st.editedGlyph < 0 || st.editedGlyph >= kGlyphs) return;
  PushUndo(st);
  PaintEditorCell(st, button, id);
  RedrawAll(app);
}

}  // namespace

void GlyphEditorMouse(App& app, const ui::Event& e) {
  AppState& st = app.st;
  if (Skipped(st)) return;
  if (e.buttons == ui::kLeftButton && st.paintGuard == 0)
    PaintUnderMouse(app, e, PaintButton::Left);
  if (e.buttons == ui::kRightButton) PaintUnderMouse(app, e, PaintButton::Right);
}

void FontOverviewMouse(App& app, const ui::Event& e) {
  AppState& st = app.st;
  if (Skipped(st)) return;
  const int id = FindRegion(st.regions, hit::kOverview, kLastOverviewRegion, e.x, e.y);
  if (id < 0) return;
  // For example, 200 becomes glyph 72.
  const int n = id < kGlyphs ? id : id - kGlyphs;  // the inverse block gives the same codes
  const std::string text = StatusGlyphText(n);
  if (e.kind == ui::EventKind::LeftClick) {
    // The held key is compared as a character code, '1' to '5'; with any other value the click is
    // a pick.
    if (st.heldRowKey >= kFirstRowKey && st.heldRowKey <= kLastRowKey) {
      PlaceGlyphInRow(st, n, st.heldRowKey);
      RedrawAll(app);
      app.gui.SetText(st.mainWindow, mw::kClickedLabel, "$" + text);
    } else {
      PickGlyph(app, n);
    }
  }
  app.gui.SetStatusText(st.mainWindow, mw::kGlyphField, "Char Font: $" + text);
}

void PickGlyph(App& app, int glyph) {
  AppState& st = app.st;
  const std::string text = StatusGlyphText(glyph);
  // Set before the two canvases are drawn, as their pictures read both fields from the state.
  st.selectedGlyph = glyph;
  st.editedGlyph = glyph;
  app.gui.SetText(st.mainWindow, mw::kEditedLabel, "Char: $" + text);
  DrawMainCanvas(app, mw::kSelectedGlyph);
  DrawMainCanvas(app, mw::kGlyphEditor);
  app.gui.SetText(st.mainWindow, mw::kClickedLabel, "$" + text);
}

}  // namespace gw
