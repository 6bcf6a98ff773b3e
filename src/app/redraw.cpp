/*
 * Repaints the main window's canvases and the tool windows that are open, from the state in
 * app.st. ConnectRedraw stores the two painters in app.redraw, so other code reaches them through
 * those hooks; Startup calls it before its first RedrawAll. The full repaint goes through the
 * single-canvas painter for each main canvas, so both share the records in app.drawn.
 */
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

// Each canvas is drawn through the records of what it was last drawn from (DrawnCanvases):
// only what changed since is drawn again.
void PaintMainCanvas(App& app, int canvas) {
  const AppState& st = app.st;
  DrawnCanvases& drawn = app.drawn;
  // Binds the state to a two-argument draw function, giving the one-argument callable passed to
  // Draw. The function pointer is captured by value because the parameter is gone once this lambda
  // returns; the state is captured by reference and lives in app.
  const auto with = [&st](void (*draw)(ui::PixelCanvas&, const AppState&)) {
    return [&st, draw](ui::PixelCanvas& c) { draw(c, st); };
  };
  switch (canvas) {
    case mw::kOverview:
      drawn.Draw(app.gui, st.mainWindow, canvas, FontOverviewShown(st), with(DrawFontOverview),
                 FontOverviewChanges);
      break;
    case mw::kSetPreview:
      drawn.Draw(app.gui, st.mainWindow, canvas, SetPreviewShown(st), with(DrawSetPreview),
                 SetCanvasChanges);
      break;
    case mw::kSetEditor:
      drawn.Draw(app.gui, st.mainWindow, canvas, SetEditorShown(st), with(DrawSetEditor),
                 SetCanvasChanges);
      break;
    case mw::kGlyphEditor:
      drawn.Draw(app.gui, st.mainWindow, canvas, GlyphEditorShown(st), with(DrawGlyphEditor),
                 GlyphEditorChanges);
      break;
    case mw::kSelectedGlyph:
      drawn.Draw(app.gui, st.mainWindow, canvas, SelectedGlyphShown(st), with(DrawSelectedGlyph),
                 WholeUnlessSame<GlyphCanvasShown>);
      break;
    case mw::kClipboardSwatch:
      drawn.Draw(app.gui, st.mainWindow, canvas, GlyphClipboardShown(st), with(DrawGlyphClipboard),
                 WholeUnlessSame<GlyphCanvasShown>);
      break;
    // A canvas without a case still gets a paired begin and end, with nothing drawn between them
    // and no record in app.drawn touched.
    default:
      app.gui.BeginDrawing(st.mainWindow, canvas);
      app.gui.EndDrawing(st.mainWindow, canvas);
      break;
  }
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
