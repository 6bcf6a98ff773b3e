#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_check.h"
#include "sets/set_files.h"

namespace gw::fuzz {

// What a cell byte must read as: a glyph code 0-127 stays, anything else is an empty cell.
inline int ExpectedCell(std::uint8_t b) {
  return b <= 127 ? b : -1;
}

// The byte at `i`, or 0 past the end: short files read missing cells as glyph 0.
inline std::uint8_t ByteOrZero(std::span<const std::uint8_t> bytes, std::size_t i) {
  return i < bytes.size() ? bytes[i] : 0;
}

inline bool HasMagic(std::span<const std::uint8_t> bytes, std::uint32_t magic) {
  if (bytes.size() < 4) return false;
  const std::uint32_t read =
      bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  return read == magic;
}

// The cells of one set, decoded from `bytes` starting at `offset`.
inline void CheckCells(const SetCells& cells, std::span<const std::uint8_t> bytes,
                       std::size_t offset) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    GW_FUZZ_CHECK(cells[i] >= -1 && cells[i] <= 127);
    GW_FUZZ_CHECK(cells[i] == ExpectedCell(ByteOrZero(bytes, offset + i)));
  }
}

// Encoding what was decoded gives back the first `size` bytes of the input, zero-filled where
// the input was short, with each stray byte 0x80-0xFE turned into the empty mark 0xFF.
inline void CheckReencoded(const std::vector<std::uint8_t>& encoded,
                           std::span<const std::uint8_t> bytes, std::size_t size) {
  GW_FUZZ_CHECK(encoded.size() == size);
  for (std::size_t i = 0; i < 4; ++i) GW_FUZZ_CHECK(encoded[i] == bytes[i]);
  for (std::size_t i = 4; i < size; ++i) {
    const std::uint8_t b = ByteOrZero(bytes, i);
    GW_FUZZ_CHECK(encoded[i] == (b <= 127 ? b : 0xFF));
  }
}

}  // namespace gw::fuzz
