#include "formats/source_text.h"

#include <cstdio>

namespace gw {

namespace {

std::string Decimal(int value) {
  return std::to_string(value);
}

// "$" and upper-case digits without leading zeros: $0, $A, $FF.
std::string Hexadecimal(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "$%X", static_cast<unsigned>(value));
  return text;
}

// The 8 rows of glyph g, each written by form and followed by separator, except the last,
// which is followed by lastSeparator.
std::string GlyphRows(const RawFont& font, int g, std::string (*form)(int),
                      std::string_view separator, std::string_view lastSeparator = "") {
  std::string line;
  for (int r = 0; r < 8; ++r) {
    line += form(font[8 * g + r]);
    line += r < 7 ? separator : lastSeparator;
  }
  return line;
}

}  // namespace

std::vector<std::string> SourceTextLines(const RawFont& font, int format) {
  std::vector<std::string> lines;
  if (format < 0 || format >= kSourceFormats) return lines;
  const bool hex = format == 1 || format == 3 || format == 5;
  const auto form = hex ? Hexadecimal : Decimal;

  switch (format) {
    case 0:
    case 1:
      lines.push_back("FONT");
      break;
    case 2:
    case 3:
      lines.push_back("PROC font()=[");
      break;
    case 4:
      lines.push_back("10000 REM .oO DATA FONT Oo.");
      break;
    case 5:
      lines.push_back("gwr_font: array [0..1023] of byte = (");
      break;
  }

  for (int g = 0; g < kGlyphs; ++g) {
    const bool last = g == kGlyphs - 1;
    switch (format) {
      case 0:
      case 1:
        lines.push_back("    .BYTE " + GlyphRows(font, g, form, ","));
        break;
      case 2:
      case 3:
        lines.push_back(GlyphRows(font, g, form, " "));
        break;
      case 4:
        lines.push_back(Decimal(10010 + 10 * g) + " DATA " + GlyphRows(font, g, form, ","));
        break;
      case 5:
        lines.push_back("\t" + GlyphRows(font, g, form, ", ", last ? "" : ","));
        break;
      case 6:
        lines.push_back((g == 0 ? "data font() byte = " : "data byte = ") +
                        GlyphRows(font, g, form, ",", last ? "" : ","));
        break;
    }
  }

  switch (format) {
    case 2:
    case 3:
      lines.push_back("]");
      lines.push_back("MODULE");
      break;
    case 5:
      lines.push_back(");");
      break;
  }
  return lines;
}

std::vector<std::uint8_t> EncodeSourceText(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  if (text.empty()) return bytes;
  bytes.reserve(text.size() + text.size() / 16 + 2);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // A line end typed or pasted in any of the three forms is written as CR LF once.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      bytes.push_back('\r');
      bytes.push_back('\n');
      continue;
    }
    bytes.push_back(static_cast<std::uint8_t>(c));
  }
  bytes.push_back('\r');
  bytes.push_back('\n');
  return bytes;
}

}  // namespace gw
