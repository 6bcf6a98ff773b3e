#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "base/result.h"
#include "stores/display_mode.h"
#include "stores/view_map.h"

namespace gw {

// The screens other Atari tools save, by the ending of their files:
//   .gr1  480 screen bytes of ANTIC 6 (20 x 24), optionally then 5 colour bytes PF0-PF3, BAK
//   .gr2  240 screen bytes of ANTIC 7 (20 x 12), the same colours optionally
//   .an4  ANTIC 4: byte 0 the last column, byte 1 the last row, then BAK, PF0, PF1, PF2, PF3,
//         then the screen bytes row by row
//   .an5  the same of ANTIC 5
struct AtariScreenFile {
  ViewMap view;     // the cells from the top-left corner, the rest of the map empty
  int columns = 0;  // the screen's cells across and down
  int rows = 0;
  ScreenMode mode;
  // The colour values the file gives, in the order PF0, PF1, PF2, PF3, BAK; none without them.
  std::optional<std::array<int, 5>> colours;
};

// True for a name whose ending is one of the screens above, in any case.
bool IsAtariScreenName(std::string_view name);

// The screen of a file named `name`, its screen bytes as map cells: a byte below 128 the cell of
// that value, $80 glyph 0 (no map cell shows glyph 0 in the ink of $80), any other
// (byte & 127) + 127. Refused, naming the size: a file whose size its kind does not have, or
// one of more cells than the map holds.
Result<AtariScreenFile> DecodeAtariScreen(std::string_view name,
                                          std::span<const std::uint8_t> bytes);

}  // namespace gw
