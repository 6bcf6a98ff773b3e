/*
 * Records map changes as steps and replays them backwards or forwards. Commit, Undo, Redo and
 * Reset all leave `known` equal to the map, which is how the next call tells whether a change is
 * pending. Undo and Redo move a step from the end of one list to the end of the other.
 */
#include "stores/view_history.h"

#include <utility>

namespace gw {

bool ViewHistory::Commit(const ViewMap& map) {
  if (map == known) return false;
  Step step;
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x)
      if (map.At(x, y) != known.At(x, y))
        step.push_back({static_cast<std::uint16_t>(kViewColumns * y + x),
                        static_cast<std::int16_t>(known.At(x, y)),
                        static_cast<std::int16_t>(map.At(x, y))});
  step.shrink_to_fit();
  undo.push_back(std::move(step));
  if (undo.size() > static_cast<std::size_t>(kViewUndoSteps)) undo.pop_front();
  redo.clear();
  known = map;
  return true;
}

void ViewHistory::Apply(ViewMap& map, const Step& step, bool forward) {
  // Index 125 is column 5 of row 2.
  for (const Cell& c : step)
    map.At(c.index % kViewColumns, c.index / kViewColumns) = forward ? c.after : c.before;
}

bool ViewHistory::Undo(ViewMap& map) {
  // A pending change becomes the newest step, so it is what gets taken back.
  Commit(map);
  if (undo.empty()) return false;
  Apply(map, undo.back(), false);
  redo.push_back(std::move(undo.back()));
  undo.pop_back();
  // Without this the next Commit would record the undo itself as a change and clear redo.
  known = map;
  return true;
}

bool ViewHistory::Redo(ViewMap& map) {
  Commit(map);
  if (redo.empty()) return false;
  Apply(map, redo.back(), true);
  undo.push_back(std::move(redo.back()));
  redo.pop_back();
  known = map;
  return true;
}

void ViewHistory::Reset(const ViewMap& map) {
  known = map;
  undo.clear();
  redo.clear();
}

std::size_t ViewHistory::MemoryBytes() const {
  // A deque has no capacity() to ask, so undo counts by size.
  std::size_t bytes = (undo.size() + redo.capacity()) * sizeof(Step);
  for (const Step& s : undo) bytes += s.capacity() * sizeof(Cell);
  for (const Step& s : redo) bytes += s.capacity() * sizeof(Cell);
  return bytes;
}

}  // namespace gw
