#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "context/app.h"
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

// "Save View": asks for a name and writes the map; a failed write is reported in an "Error!"
// box and changes nothing.
void SaveViewFile(App& app);

// "Load View": asks for a name and replaces the map with the file's, then repaints the view.
// A file that cannot be read only repaints; a file without the magic is refused with a
// message and leaves the map as it was.
void LoadViewFile(App& app);

}  // namespace gw
