#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "stores/view_map.h"

namespace gw {

// How many changes of the map undo can take back; the oldest drops out beyond.
constexpr int kViewUndoSteps = 200;

// The undo history of the view map, apart from the glyph undo. It keeps the map as it was at the
// last step (`known`), and a step is what changed since: each changed cell with its value
// before and after, so a one-cell click costs a few bytes and a whole-map fill some 14 KB.
// Every change of the map, wherever it comes from, ends up in a step: the map is compared with
// `known` whenever a step is closed, undone or redone, so a change made outside the editor (a
// project loaded) becomes a step of its own instead of being mixed into the next undo.
class ViewHistory {
 public:
  // What changed since the last step becomes a new step, which empties the redo steps;
  // nothing when nothing changed. Returns whether a step was made.
  bool Commit(const ViewMap& map);
  // Takes back the newest step (after committing what is pending); false when there is none.
  bool Undo(ViewMap& map);
  // Puts back the newest undone step; false when there is none, or when the map was changed
  // since the undo (that change is a new step, and a new step empties the redo steps).
  bool Redo(ViewMap& map);

  bool CanUndo(const ViewMap& map) const { return !undo.empty() || map != known; }
  bool CanRedo(const ViewMap& map) const { return !redo.empty() && map == known; }
  int UndoSteps() const { return static_cast<int>(undo.size()); }
  int RedoSteps() const { return static_cast<int>(redo.size()); }
  // Forgets every step; the map as it is now is where the history starts.
  void Reset(const ViewMap& map);
  // The heap the steps take, in bytes: what the bound on memory is about.
  std::size_t MemoryBytes() const;

 private:
  struct Cell {
    std::uint16_t index;  // 60 y + x
    std::int16_t before;
    std::int16_t after;
  };
  using Step = std::vector<Cell>;
  static void Apply(ViewMap& map, const Step& step, bool forward);

  ViewMap known;
  std::deque<Step> undo;  // oldest first
  std::vector<Step> redo;
};

}  // namespace gw
