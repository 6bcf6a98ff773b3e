/*
 * Edits the current set of the application state in place, where a cell holds a glyph number, or
 * -1 when it is empty.
 */
#include "context/set_ops.h"

namespace gw {

void SetOperation(AppState& st, SetOp op) {
  SetCells& set = st.sets.Set(st.currentSet);
  switch (op) {
    case SetOp::ClearBits:
      for (int cell : set)
        if (cell >= 0 && cell < kGlyphs) st.fonts.Glyph(st.currentSlot, cell) = GlyphGrid{};
      break;
    case SetOp::Copy:
      st.setCopyBuffer = set;
      break;
    case SetOp::Paste:
      set = st.setCopyBuffer;
      break;
    case SetOp::Clear:
      set.fill(-1);
      break;
    default:
      break;
  }
}

void PlaceGlyphInRow(AppState& st, int glyph, int key) {
  if (key < '1' || key > '5') return;
  SetCells& set = st.sets.Set(st.currentSet);
  // The digit picks a run of five cells: '3' gives 5 * 2 = 10, so cells 10 to 14 are tried in
  // order.
  const int first = 5 * (key - '1');
  for (int cell = first; cell < first + 5; ++cell)
    if (set[cell] == -1) {
      set[cell] = glyph;
      return;
    }
}

void PlaceSelectedGlyph(AppState& st, int cell, bool clear) {
  st.sets.Set(st.currentSet)[cell] = clear ? -1 : st.selectedGlyph;
}

}  // namespace gw
