#pragma once

#include "context/app_state.h"

namespace gw {

struct App;

// The glyph operations by number, as the buttons, the "Char" menu and the shortcuts raise them.
enum GlyphOperationCode {
  kPasteGlyph = 1,
  kCopyGlyph,
  kRotateGlyph,
  kHMirrorGlyph,
  kVMirrorGlyph,
  kInverseGlyph,
  kClearGlyph,
  kShiftRightGlyph,
  kShiftLeftGlyph,
  kShiftDownGlyph,
  kShiftUpGlyph,
};

// What must be repainted after an operation.
enum class GlyphRedraw { None, Clipboard, All };

// Runs operation 1-11 on EditedGlyph of the current slot, in the form of the display mode: in
// GFX mode sideways moves keep pixel pairs together and Rotate does nothing. Copy fills the
// glyph clipboard and changes no glyph. Nothing is pushed onto the undo history. With no edited
// glyph, or any other number, nothing happens.
GlyphRedraw ApplyGlyphOperation(AppState& st, int number);

// Runs the operation and repaints what it changed: everything, or only the clipboard swatch
// after Copy.
void GlyphOperation(App& app, int number);

}  // namespace gw
