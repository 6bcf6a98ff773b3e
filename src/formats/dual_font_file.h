#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "stores/font_store.h"

namespace gw {

// A dual font file (.fn2): the font images of a pair of slots one after the other, 2048 bytes,
// with no header. It records nothing about the slots it came from.
constexpr int kDualFontFileSize = 2 * kRawFontSize;

struct DualFont {
  RawFont first{};
  RawFont second{};
  bool operator==(const DualFont&) const = default;
};

std::vector<std::uint8_t> EncodeDualFontFile(const RawFont& first, const RawFont& second);

// Any size is taken: the first 1024 bytes fill the first font and the next 1024 the second;
// what a short file lacks is zero, and bytes past 2048 are ignored.
DualFont DecodeDualFontFile(std::span<const std::uint8_t> bytes);

}  // namespace gw
