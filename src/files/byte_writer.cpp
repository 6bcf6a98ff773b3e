/*
 * Appends numbers low byte first to one growing buffer, so 0x1234 through PutU16 becomes 0x34,
 * 0x12.
 */
#include "files/byte_writer.h"

#include <utility>

namespace gw {

void ByteWriter::PutU16(std::uint16_t value) {
  data.push_back(static_cast<std::uint8_t>(value));
  data.push_back(static_cast<std::uint8_t>(value >> 8));
}

void ByteWriter::PutU32(std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    data.push_back(static_cast<std::uint8_t>(value >> shift));
}

void ByteWriter::PutBytes(std::span<const std::uint8_t> values) {
  data.insert(data.end(), values.begin(), values.end());
}

std::vector<std::uint8_t> ByteWriter::Take() {
  std::vector<std::uint8_t> out = std::move(data);
  // A moved-from vector is valid but its contents are unspecified, so it is cleared before reuse.
  data.clear();
  return out;
}

}  // namespace gw
