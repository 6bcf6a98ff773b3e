#pragma once

#include "ui/event.h"

namespace gw {

struct App;

// Every event of the glyph editor canvas. After ClickSkip has run out, the left button held
// alone paints the cell under the mouse once PaintGuard is 0, the right button alone paints at
// once; each painting event pushes one undo level first and ends with RedrawAll.
void GlyphEditorMouse(App& app, const ui::Event& event);

// Every event of the font overview canvas. After ClickSkip has run out, a left click picks the
// glyph under the mouse as the selected and edited glyph, or with a digit key 1-5 held puts it
// into that row of the current set. Every event over a glyph names it in status bar field 0.
void FontOverviewMouse(App& app, const ui::Event& event);

// A pick of a glyph of the current slot: it becomes the selected and the edited glyph, the
// edited-glyph and clicked-glyph labels name it, and the selected-glyph preview and the glyph
// editor show it.
void PickGlyph(App& app, int glyph);

}  // namespace gw
