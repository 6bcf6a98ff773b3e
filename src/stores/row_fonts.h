#pragma once

#include <array>
#include <cstdint>

#include "stores/font_store.h"
#include "stores/view_map.h"

namespace gw {

// The font slot each row of the view is shown in: 1-10, or kNoRowFont for the current slot. A
// screen of every row at kNoRowFont is one font, as the view has always been.
constexpr int kNoRowFont = 0;
using RowFonts = std::array<std::uint8_t, kViewRows>;

// The slot row `row` is shown in: its own, or the current slot when it names none (or one no
// slot has, or the row is outside the map).
constexpr int RowSlot(const RowFonts& rows, int row, int currentSlot) {
  if (row < 0 || row >= kViewRows) return currentSlot;
  const int slot = rows[static_cast<std::size_t>(row)];
  return slot >= 1 && slot <= kSlots ? slot : currentSlot;
}

// Whether some row names a slot of its own.
constexpr bool AnyRowFont(const RowFonts& rows) {
  for (const std::uint8_t slot : rows)
    if (slot != kNoRowFont) return true;
  return false;
}

}  // namespace gw
