#pragma once

#include "context/app_state.h"

namespace gw {

struct App;

// The glyph operations, as the buttons, the "Char" menu and the shortcuts raise them.
enum class GlyphOp {
  Paste,
  Copy,
  Rotate,
  HMirror,
  VMirror,
  Inverse,
  Clear,
  ShiftRight,
  ShiftLeft,
  ShiftDown,
  ShiftUp,
};

// What must be repainted after an operation.
enum class GlyphRedraw { None, Clipboard, All };

// Runs the operation on EditedGlyph of the current slot, in the form of the display mode: in
// GFX mode sideways moves keep pixel pairs together and Rotate does nothing. Copy fills the
// glyph clipboard and changes no glyph. Nothing is pushed onto the undo history. With no edited
// glyph, or a value outside the operations, nothing happens.
GlyphRedraw ApplyGlyphOperation(AppState& st, GlyphOp op);

// Runs the operation and repaints what it changed: everything, or only the clipboard swatch
// after Copy.
void GlyphOperation(App& app, GlyphOp op);

}  // namespace gw
