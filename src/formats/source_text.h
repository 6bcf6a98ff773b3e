#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stores/font_store.h"

namespace gw {

// The source-text formats of the export window, by their index in its format list: the seven
// first, then the labelled targets for cc65 (C array), ca65 and MADS.
constexpr int kSourceFormats = 10;
inline constexpr std::array<const char*, kSourceFormats> kSourceFormatCaptions = {
    "Assembler: Byte in decimal",
    "Assembler: Byte in hexadecimal",
    "Action!: Byte in decimal",
    "Action!: Byte in hexadecimal",
    "Atari Basic",
    "MadPascal: Array byte in hexadecimal",
    "FastBasic",
    "cc65: C array in hexadecimal",
    "ca65: Byte in hexadecimal with a label",
    "MADS: dta in hexadecimal with a label",
};

// True when the tool that reads format 7-9 keeps `label` for itself, so that it cannot name the
// data: a C keyword of cc65 (7); a register, an address-size prefix or a 6502 instruction of
// ca65 (8), in any case. No word is known to be kept from MADS labels (9).
bool IsReservedLabel(std::string_view label, int format);

// The label of a font for format 7-9: the font's name without a final ".fnt" (in any case),
// every character but ASCII letters, digits and "_" made "_", "_" before a leading digit; an
// empty name gives "font"; a word the format's tool keeps for itself gets "_" in front.
std::string SourceLabel(std::string_view fontName, int format);

// The lines of the font as source text in format 0-9, one data line per glyph in glyph order
// (two glyphs a line in the C array), with the format's lines before and after. The formats
// 7-9 name their data with `label`, which should already be one (SourceLabel). Any other
// format gives no lines.
std::vector<std::string> SourceTextLines(const RawFont& font, int format,
                                         std::string_view label = "font");

// Those lines joined by LF, as the export window's field holds them and its save reads them.
std::string SourceFieldText(const RawFont& font, int format, std::string_view label = "font");

// The bytes of a saved text: each line of the text (lines end at LF, CR LF or CR) as UTF-8,
// followed by CR LF, the last line too. An empty text has no lines and gives no bytes.
std::vector<std::uint8_t> EncodeSourceText(std::string_view text);

}  // namespace gw
