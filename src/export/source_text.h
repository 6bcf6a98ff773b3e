#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stores/font_store.h"

namespace gw {

// The source-text formats of the export window, by their index in its format list.
constexpr int kSourceFormats = 7;
inline constexpr std::array<const char*, kSourceFormats> kSourceFormatCaptions = {
    "Assembler: Byte in decimal",
    "Assembler: Byte in hexadecimal",
    "Action!: Byte in decimal",
    "Action!: Byte in hexadecimal",
    "Atari Basic",
    "MadPascal: Array byte in hexadecimal",
    "FastBasic",
};

// The lines of the font as source text in format 0-6: one data line per glyph, in glyph
// order, with the format's lines before and after. Any other format gives no lines.
std::vector<std::string> SourceTextLines(const RawFont& font, int format);

// The bytes of a saved text: each line of the text (lines end at LF, CR LF or CR) as UTF-8,
// followed by CR LF, the last line too. An empty text has no lines and gives no bytes.
std::vector<std::uint8_t> EncodeSourceText(std::string_view text);

}  // namespace gw
