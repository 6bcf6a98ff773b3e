#pragma once

#include "context/app.h"

namespace gw {

// Every event of the set editor canvas. After ClickSkip has run out: with the left button held
// alone (once PaintGuard is 0) or the right button alone, the glyph of the cell under the mouse
// becomes EditedGlyph, and with DrawOnSet on its pixel under the mouse is painted with that
// button; whatever the buttons, status bar field 0 names the glyph under the mouse.
void SetEditorPress(App& app, const ui::Event& event);

// Every event of the set preview canvas. After ClickSkip has run out, on a cell: the middle
// button alone picks its glyph as EditedGlyph, the left button alone (once PaintGuard is 0)
// puts SelectedGlyph into it, the right button alone empties it; status bar field 0 names the
// glyph under the mouse.
void SetPreviewMouse(App& app, const ui::Event& event);

}  // namespace gw
