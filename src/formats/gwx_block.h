#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gw {

// The optional block that files of this program carry after everything of their fixed form,
// for what later versions keep beside it:
//   0  magic "GWX1", compared as one 32-bit number
//   4  the count of the bytes that follow, 32-bit little-endian
//   8  fields, each a tag byte, a 16-bit little-endian length and that many bytes
// A file that keeps nothing but default values has no block, so it stays as the fixed form
// alone; a reader that reads only the fixed form never looks this far.
constexpr std::uint32_t kGwxMagic = 0x31585747u;  // "GWX1"
constexpr std::size_t kGwxHeaderSize = 8;
constexpr std::size_t kGwxFieldHeaderSize = 3;
constexpr std::size_t kGwxFieldMax = 0xFFFF;

// The tags, one a kind of thing kept.
enum GwxTag : std::uint8_t {
  kGwxScreenMode = 1,  // one byte: the ANTIC mode of the view
  kGwxRowFonts = 2,    // 40 bytes: the font slot of each view row, 0 for the current slot
  kGwxPalette = 3,     // one byte for a built-in palette, or the 768 bytes of a palette file
};

struct GwxField {
  std::uint8_t tag = 0;
  std::vector<std::uint8_t> bytes;
  friend bool operator==(const GwxField&, const GwxField&) = default;
};

// The fields of a block in the order they stand.
using GwxFields = std::vector<GwxField>;

// The block of these fields, in their order; no bytes at all when there are none. A field
// longer than kGwxFieldMax cannot be written and is left out (the program makes none).
std::vector<std::uint8_t> EncodeGwxBlock(const GwxFields& fields);

// The fields of the block at the start of `bytes`, unknown tags kept as they stand. None when
// the bytes do not start with the magic, or when the block is damaged: the bytes end before the
// count does, or its fields do not fill the count exactly. What follows the block is not
// looked at.
std::optional<GwxFields> DecodeGwxBlock(std::span<const std::uint8_t> bytes);

// The first field of the tag, or nullptr.
const GwxField* FindGwxField(const GwxFields& fields, std::uint8_t tag);

}  // namespace gw
