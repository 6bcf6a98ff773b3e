#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gw {

// A little-endian read cursor over bytes that never reads out of bounds: whatever lies past
// the end reads as zeros, and Overran() tells a decoder afterwards that the input was short.
// The bytes must outlive the reader.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

  std::uint8_t U8();
  std::int8_t S8();
  std::uint16_t U16();
  std::uint32_t U32();
  std::int32_t S32();
  // `count` bytes, zero-filled where the input ends.
  std::vector<std::uint8_t> Bytes(std::size_t count);
  void Skip(std::size_t count);

  std::size_t Position() const { return position; }
  std::size_t Remaining() const { return bytes.size() - position; }
  bool AtEnd() const { return position == bytes.size(); }
  // True once any read or skip wanted bytes beyond the end.
  bool Overran() const { return overran; }

 private:
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
  bool overran = false;
};

}  // namespace gw
