/*
 * Decodes little-endian numbers and byte runs by moving one shared position forward; the first
 * attempt to pass the end sets a flag that stays set, so a decoder can check once after many
 * reads.
 */
#include "files/byte_reader.h"

#include <algorithm>

namespace gw {

std::uint8_t ByteReader::U8() {
  if (position >= bytes.size()) {
    overran = true;
    return 0;
  }
  return bytes[position++];
}

std::int8_t ByteReader::S8() {
  return static_cast<std::int8_t>(U8());
}

std::uint16_t ByteReader::U16() {
  // The low byte is read in its own statement because the order of two U8() calls within one
  // expression is not fixed.
  const std::uint16_t low = U8();
  return static_cast<std::uint16_t>(low | (U8() << 8));
}

std::uint32_t ByteReader::U32() {
  // Whole numbers in one step; only one cut short by the end goes byte by byte.
  if (Remaining() >= 4) {
    const std::uint8_t* p = bytes.data() + position;
    position += 4;
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t{p[3]} << 24;
  }
  std::uint32_t value = 0;
  for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t{U8()} << shift;
  return value;
}

std::int32_t ByteReader::S32() {
  return static_cast<std::int32_t>(U32());
}

std::vector<std::uint8_t> ByteReader::Bytes(std::size_t count) {
  const std::size_t available = std::min(count, Remaining());
  std::vector<std::uint8_t> out(bytes.begin() + position, bytes.begin() + position + available);
  out.resize(count, 0);
  // Skipping the full count, not just the available part, is what records an overrun.
  Skip(count);
  return out;
}

void ByteReader::Skip(std::size_t count) {
  if (count > Remaining()) {
    overran = true;
    position = bytes.size();
  } else {
    position += count;
  }
}

}  // namespace gw
