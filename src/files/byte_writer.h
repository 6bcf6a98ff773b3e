#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace gw {

// Builds a file's bytes in order, numbers little-endian.
class ByteWriter {
 public:
  void PutU8(std::uint8_t value) { data.push_back(value); }
  void PutU16(std::uint16_t value);
  void PutU32(std::uint32_t value);
  void PutBytes(std::span<const std::uint8_t> values);

  const std::vector<std::uint8_t>& Data() const { return data; }
  // Hands the bytes over and leaves the writer empty.
  std::vector<std::uint8_t> Take();

 private:
  std::vector<std::uint8_t> data;
};

}  // namespace gw
