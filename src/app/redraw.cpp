#include "app/program.h"
#include "colour/colour_panel.h"
#include "colour/palette_menu.h"
#include "context/main_window.h"
#include "font/dual_viewer.h"
#include "font/glyph_drawing.h"
#include "sets/set_drawing.h"
#include "sets/sets_viewer.h"
#include "view/view_editor.h"

namespace gw {
namespace {

void PaintMainCanvas(App& app, int canvas) {
  const AppState& st = app.st;
  ui::PixelCanvas& c = app.gui.BeginDrawing(st.mainWindow, canvas);
  switch (canvas) {
    case mw::kOverview:
      DrawFontOverview(c, st);
      break;
    case mw::kSetPreview:
      DrawSetPreview(c, st);
      break;
    case mw::kSetEditor:
      DrawSetEditor(c, st);
      break;
    case mw::kGlyphEditor:
      DrawGlyphEditor(c, st);
      break;
    case mw::kSelectedGlyph:
      DrawSelectedGlyph(c, st);
      break;
    case mw::kClipboardSwatch:
      DrawGlyphClipboard(c, st);
      break;
    default:
      break;
  }
  app.gui.EndDrawing(st.mainWindow, canvas);
}

void PaintAll(App& app) {
  for (int canvas :
       {mw::kOverview, mw::kSetPreview, mw::kSetEditor, mw::kGlyphEditor, mw::kSelectedGlyph})
    PaintMainCanvas(app, canvas);
  RefreshColourPanel(app);
  ShowPaletteChoice(app);
  PaintMainCanvas(app, mw::kClipboardSwatch);
  if (app.st.ViewEditorOpen()) DrawViewEditorWindow(app);
  if (app.st.SetsViewerOpen()) DrawSetsViewerWindow(app);
  if (app.st.DualViewerOpen()) DrawDualViewerWindow(app);
}

}  // namespace

void ConnectRedraw(App& app) {
  app.redraw.all = PaintAll;
  app.redraw.mainCanvas = PaintMainCanvas;
}

}  // namespace gw
