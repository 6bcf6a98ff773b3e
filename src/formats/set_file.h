#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "stores/font_store.h"
#include "stores/set_store.h"

namespace gw {

// .set: the magic "GWRS", then the 25 cell bytes of one set. .sets: the magic "LWRS", then the
// cells of sets 1-100. A cell byte is the glyph code 0-127, or 0xFF for an empty cell; both
// magics are compared as one little-endian 32-bit number.
constexpr std::uint32_t kSetFileMagic = 0x53525747u;      // "GWRS"
constexpr std::uint32_t kAllSetsFileMagic = 0x5352574Cu;  // "LWRS"
constexpr std::size_t kSetFileSize = 4 + kSetCells;
constexpr std::size_t kAllSetsFileSize = 4 + kSets * kSetCells;

// One cell as a file stores it: the glyph code, or 0xFF for an empty cell.
std::uint8_t SetCellByte(int cell);
// A cell byte read back: 0-127 are glyph codes; 0xFF and the bytes 0x80-0xFE, which no cell
// may hold, are empty cells (-1).
int SetCellFromByte(std::uint8_t byte);

std::vector<std::uint8_t> EncodeSetFile(const SetCells& set);
std::vector<std::uint8_t> EncodeAllSetsFile(const SetStore& sets);
// The set .bin export: the 8 rows of the glyph of every non-empty cell, in cell order, read
// from a packed font image. No header.
std::vector<std::uint8_t> EncodeSetBin(const SetCells& set, const RawFont& font);

// nullopt when the magic is wrong. The length is not checked: missing cell bytes read as 0
// (glyph 0) and bytes past the last cell are ignored. A byte 0x80-0xFE, which is neither a
// glyph code nor the empty mark, becomes an empty cell.
std::optional<SetCells> DecodeSetFile(std::span<const std::uint8_t> bytes);
std::optional<SetStore> DecodeAllSetsFile(std::span<const std::uint8_t> bytes);

}  // namespace gw
