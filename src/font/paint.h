#pragma once

#include "context/app_state.h"

namespace gw {

// The two buttons that paint.
enum class PaintButton { Left, Right };

// The paint rule: how a mouse button turns into pixel values. In FONT mode the left button
// sets the pixel and the right one clears it. In GFX mode the whole pair holding column x
// takes the value of the button's register (ButtonRegisters): BAK 00, PF0 01, PF1 10, PF2 11;
// any other register leaves the pair as it is. Paints pixel (x, y) of a glyph of the current
// slot; anything out of range paints nothing.
void PaintGlyphPixel(AppState& st, int glyph, int x, int y, PaintButton button);

// The paint rule on the glyph editor's cell with region ID 500-563, in EditedGlyph.
void PaintEditorCell(AppState& st, PaintButton button, int regionId);

}  // namespace gw
