#pragma once

#include <array>

#include "stores/font_store.h"

namespace gw {

constexpr int kSets = 100;
constexpr int kSetCells = 25;

// True when a set cell holds a glyph code the font has.
constexpr bool IsGlyphCode(int cell) {
  return cell >= 0 && cell < kGlyphs;
}

// One set: 5 x 5 cells row by row, each a glyph code 0-127 or -1 for empty.
using SetCells = std::array<int, kSetCells>;

// The hundred sets, numbered 1 to 100.
class SetStore {
 public:
  SetStore() { Clear(); }
  SetCells& Set(int n) { return sets[n - 1]; }
  const SetCells& Set(int n) const { return sets[n - 1]; }
  // Every cell of every set empty.
  void Clear() {
    for (auto& s : sets) s.fill(-1);
  }

 private:
  std::array<SetCells, kSets> sets{};
};

// Rendering of the set editor and the glyph editor in GFX mode.
enum class DrawMode { Normal = 1, Mask = 2 };

// What the sets animation plays; driven by the window timer.
struct AnimationState {
  int running = 0;
  int start = 0;
  int stop = 0;
  int frame = 0;
  int ticksLeft = 0;
};

}  // namespace gw
