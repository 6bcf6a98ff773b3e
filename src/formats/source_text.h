#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stores/font_store.h"

namespace gw {

// A source target: one text the export window lists and the converter writes. Its place in
// SourceTargets() is its number, the `format` of the functions below and the window's list.
struct SourceTarget {
  const char* caption;  // in the export window's list
  const char* name;     // the converter's -f name
  const char* ending;   // of the file the converter names by default
  const char* help;     // the converter's --help line
  // The lines of a font: one data line or more per glyph, with the lines before and after.
  // `label` is used only where `labelled`.
  std::vector<std::string> (*write)(const RawFont& font, std::string_view label);
  // Whether the text names its data with a label, and the words the target's tool keeps for
  // itself, which a label cannot be (compared in any case where `keptInAnyCase`).
  bool labelled = false;
  std::span<const std::string_view> keptWords = {};
  bool keptInAnyCase = false;
};

// The targets, in the order of the export window's list and the converter's --help: the seven
// first, then the labelled targets for cc65 (C array), ca65 and MADS.
std::span<const SourceTarget> SourceTargets();
inline const int kSourceFormats = static_cast<int>(SourceTargets().size());

// True when the tool that reads target `format` keeps `label` for itself, so that it cannot
// name the data: a C keyword of cc65; a register, an address-size prefix or a 6502 instruction
// of ca65, in any case. No word is known to be kept from MADS labels.
bool IsReservedLabel(std::string_view label, int format);

// The label of a font for a labelled target: the font's name without a final ".fnt" (in any
// case), every character but ASCII letters, digits and "_" made "_", "_" before a leading
// digit; an empty name gives "font"; a word the target's tool keeps for itself gets "_" in
// front.
std::string SourceLabel(std::string_view fontName, int format);

// The lines of the font as source text of target `format`, one data line per glyph in glyph
// order (two glyphs a line in the C array), with the target's lines before and after. The
// labelled targets name their data with `label`, which should already be one (SourceLabel).
// A number outside the table gives no lines.
std::vector<std::string> SourceTextLines(const RawFont& font, int format,
                                         std::string_view label = "font");

// Those lines joined by LF, as the export window's field holds them and its save reads them.
std::string SourceFieldText(const RawFont& font, int format, std::string_view label = "font");

// The bytes of a saved text: each line of the text (lines end at LF, CR LF or CR) as UTF-8,
// followed by CR LF, the last line too. An empty text has no lines and gives no bytes.
std::vector<std::uint8_t> EncodeSourceText(std::string_view text);

}  // namespace gw
