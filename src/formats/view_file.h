#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "stores/display_mode.h"
#include "stores/view_map.h"

namespace gw {

// "VEDT" as one little-endian 32-bit number.
constexpr std::uint32_t kViewFileMagic = 0x54444556u;
constexpr std::size_t kViewFileSize = 4 + 4 * kViewCells;

// The .ved file: the magic, then the 2400 cells as signed 32-bit numbers, row by row; then,
// when the screen mode is not as the display mode, the optional block that keeps it.
std::vector<std::uint8_t> EncodeViewFile(const ViewMap& view, ScreenMode screen = kAsDisplayMode);

// The map of a .ved file, or nullopt when it does not start with the magic. A short file's
// missing bytes read as 0 and bytes after the last cell are ignored; a value the map may not
// hold becomes an empty cell.
std::optional<ViewMap> DecodeViewFile(std::span<const std::uint8_t> bytes);

// The screen mode the optional block after the cells keeps; as the display mode without one.
ScreenMode ViewFileScreenMode(std::span<const std::uint8_t> bytes);

}  // namespace gw
