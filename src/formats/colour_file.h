#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "stores/colour_registers.h"

namespace gw {

// .col: the magic "GWRC" (compared as one little-endian 32-bit number), the six register
// values as bytes in RegisterIndex order, then the six display colours as 32-bit 0x00BBGGRR.
// 34 bytes.
constexpr std::uint32_t kColourFileMagic = 0x43525747u;  // "GWRC"
constexpr std::size_t kColourFileSize = 34;

std::vector<std::uint8_t> EncodeColourFile(const ColourRegisters& colours);
// nullopt when the magic is wrong. A short file reads its missing bytes as 0; bytes past 34 are
// ignored. A colour's top byte is dropped, since drawing would take it as an opacity.
std::optional<ColourRegisters> DecodeColourFile(std::span<const std::uint8_t> bytes);

}  // namespace gw
