#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "stores/font_store.h"

namespace gw {

// A .fnt file is the bare 1024-byte font image: byte 8g + r is row r of glyph g. A range file
// has the same layout cut to the glyphs FROM..TO, with nothing saying which glyphs they are.

// The image of a font file: its first 1024 bytes; rows a short file does not reach are 0 and
// bytes past 1024 are ignored. Any file is accepted, whatever its size.
RawFont DecodeFontFile(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodeFontFile(const RawFont& font);
// The eight rows of every glyph from..to (both 0-127, from <= to), in order.
std::vector<std::uint8_t> EncodeFontRange(const RawFont& font, int from, int to);

}  // namespace gw
