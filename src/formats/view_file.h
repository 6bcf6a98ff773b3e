#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "stores/view_map.h"

namespace gw {

// "VEDT" as one little-endian 32-bit number.
constexpr std::uint32_t kViewFileMagic = 0x54444556u;
constexpr std::size_t kViewFileSize = 4 + 4 * kViewCells;

// The .ved file: the magic, then the 2400 cells as signed 32-bit numbers, row by row.
std::vector<std::uint8_t> EncodeViewFile(const ViewMap& view);

// The map of a .ved file, or nullopt when it does not start with the magic. A short file's
// missing bytes read as 0 and bytes after the last cell are ignored; a value the map may not
// hold becomes an empty cell.
std::optional<ViewMap> DecodeViewFile(std::span<const std::uint8_t> bytes);

}  // namespace gw
