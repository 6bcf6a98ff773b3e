#include "app/app.h"
#include "app/main_window.h"

namespace gw {

namespace {

// Runs draw on the canvas's buffer between a begin and an end of drawing.
template <typename Draw>
void OnCanvas(App& app, int canvas, Draw draw) {
  ui::PixelCanvas& c = app.gui.BeginDrawing(app.st.mainWindow, canvas);
  draw(c);
  app.gui.EndDrawing(app.st.mainWindow, canvas);
}

}  // namespace

void DrawMainCanvas(App& app, int canvas) {
  OnCanvas(app, canvas, [](ui::PixelCanvas& c) { c.FillBox(0, 0, c.Width(), c.Height(), 0); });
}

void RedrawAll(App& app) {
  for (int canvas : {mw::kOverview, mw::kSetPreview, mw::kSetEditor, mw::kGlyphEditor,
                     mw::kSelectedGlyph, mw::kClipboardSwatch})
    DrawMainCanvas(app, canvas);
}

void DrawAnimationPreview(App& app, int) {
  OnCanvas(app, mw::kAnimPreview,
           [](ui::PixelCanvas& c) { c.FillBox(0, 0, c.Width(), c.Height(), 0); });
}

}  // namespace gw
