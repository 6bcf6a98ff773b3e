/*
 * Writes a font as source text for several languages and assemblers. A format number picks a row
 * of kTargets, whose write function builds the lines, mostly by passing each glyph to GlyphRows
 * with a number form and separators. SourceLabel makes a usable name beforehand, asking
 * IsReservedLabel about the words of the same row. SourceFieldText then joins the lines with LF,
 * and EncodeSourceText turns such a text, perhaps edited since, into file bytes with CR LF.
 */
#include "formats/source_text.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "files/file_name.h"

namespace gw {

namespace {

std::string Decimal(int value) {
  return std::to_string(value);
}

// "$" and upper-case digits without leading zeros: $0, $A, $FF.
std::string Hexadecimal(int value) {
  // Eight characters are ample for a font byte: the longest text, $FF, takes four with its end
  // mark.
  char text[8];
  std::snprintf(text, sizeof text, "$%X", static_cast<unsigned>(value));
  return text;
}

// "$" and two upper-case digits: $00, $0A, $FF.
std::string Hex2(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "$%02X", static_cast<unsigned>(value));
  return text;
}

// "0x" and two upper-case digits: 0x00, 0xFF.
std::string CHex(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(value));
  return text;
}

// Plain range tests, so the result does not depend on the locale. The underscore counts as a
// letter, which lets it stand first in a label.
constexpr bool Letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
constexpr bool Digit(char c) {
  return c >= '0' && c <= '9';
}

// The 8 rows of glyph g, each written by form and followed by separator, except the last,
// which is followed by lastSeparator.
std::string GlyphRows(const RawFont& font, int g, std::string (*form)(int),
                      std::string_view separator, std::string_view lastSeparator = "") {
  std::string line;
  for (int r = 0; r < 8; ++r) {
    // The font is packed, 8 bytes a glyph: row 3 of glyph 2 is byte 19.
    line += form(font[8 * g + r]);
    line += r < 7 ? separator : lastSeparator;
  }
  return line;
}

// The lines of the assemblers' FONT block: .BYTE lines in decimal or hexadecimal.
template <std::string (*Form)(int)>
std::vector<std::string> AssemblerLines(const RawFont& font, std::string_view) {
  // Form is a template argument rather than a parameter, so that each number form yields a
  // function of exactly the type SourceTarget::write holds.
  std::vector<std::string> lines = {"FONT"};
  for (int g = 0; g < kGlyphs; ++g) lines.push_back("    .BYTE " + GlyphRows(font, g, Form, ","));
  return lines;
}

// An Action! procedure holding the bytes, in decimal or hexadecimal.
template <std::string (*Form)(int)>
std::vector<std::string> ActionLines(const RawFont& font, std::string_view) {
  std::vector<std::string> lines = {"PROC font()=["};
  // Spaces alone part the bytes here, so a glyph's line needs no separator at its end.
  for (int g = 0; g < kGlyphs; ++g) lines.push_back(GlyphRows(font, g, Form, " "));
  lines.push_back("]");
  lines.push_back("MODULE");
  return lines;
}

// BASIC needs a number on every line: the REM takes 10000 and the glyphs follow in steps of 10,
// glyph 0 at 10010 and glyph 5 at 10060.
std::vector<std::string> AtariBasicLines(const RawFont& font, std::string_view) {
  std::vector<std::string> lines = {"10000 REM .oO DATA FONT Oo."};
  for (int g = 0; g < kGlyphs; ++g)
    lines.push_back(Decimal(10010 + 10 * g) + " DATA " + GlyphRows(font, g, Decimal, ","));
  return lines;
}

std::vector<std::string> MadPascalLines(const RawFont& font, std::string_view) {
  std::vector<std::string> lines = {"gwr_font: array [0..1023] of byte = ("};
  // The array is one list running over all the lines, so a comma must follow each glyph but the
  // last.
  for (int g = 0; g < kGlyphs; ++g)
    lines.push_back("\t" + GlyphRows(font, g, Hexadecimal, ", ", g == kGlyphs - 1 ? "" : ","));
  lines.push_back(");");
  return lines;
}

std::vector<std::string> FastBasicLines(const RawFont& font, std::string_view) {
  std::vector<std::string> lines;
  // Only the first line names and declares the array. The comma at the end of a line tells that
  // more data follows, so the last glyph goes without one.
  for (int g = 0; g < kGlyphs; ++g)
    lines.push_back((g == 0 ? "data font() byte = " : "data byte = ") +
                    GlyphRows(font, g, Decimal, ",", g == kGlyphs - 1 ? "" : ","));
  return lines;
}

// A C array of 16 bytes a line, two glyphs.
std::vector<std::string> Cc65Lines(const RawFont& font, std::string_view label) {
  std::vector<std::string> lines = {"const unsigned char " + std::string(label) + "[" +
                                    std::to_string(kRawFontSize) + "] = {"};
  constexpr int kPerLine = 16;
  // Each pass reads a full 16 bytes, so the font size must be a multiple of 16 or the last line
  // would read past the end.
  for (int at = 0; at < kRawFontSize; at += kPerLine) {
    std::string line = "    ";
    for (int i = 0; i < kPerLine; ++i) {
      line += CHex(font[at + i]);
      if (i < kPerLine - 1) line += ", ";
    }
    // Joins this line to the next; the last line gets no comma before the closing brace.
    if (at + kPerLine < kRawFontSize) line += ",";
    lines.push_back(line);
  }
  lines.push_back("};");
  return lines;
}

std::vector<std::string> Ca65Lines(const RawFont& font, std::string_view label) {
  const std::string name(label);
  // The exported name and the name at the data must be the same string, or the export would refer
  // to nothing.
  std::vector<std::string> lines = {".export " + name, ".segment \"RODATA\"", name + ":"};
  for (int g = 0; g < kGlyphs; ++g) lines.push_back("    .byte " + GlyphRows(font, g, Hex2, ","));
  return lines;
}

std::vector<std::string> MadsLines(const RawFont& font, std::string_view label) {
  // The label stands alone at the start of its line, while the data lines are indented so that dta
  // is not taken for a label.
  std::vector<std::string> lines = {std::string(label)};
  for (int g = 0; g < kGlyphs; ++g) lines.push_back("    dta " + GlyphRows(font, g, Hex2, ","));
  return lines;
}

// Compared exactly as spelled here, since the cc65 row leaves keptInAnyCase off: "int" is kept,
// "Int" is free.
constexpr std::string_view kCc65Keywords[] = {
    "auto",          "break",    "case",         "char",       "const",     "continue",
    "default",       "do",       "double",       "else",       "enum",      "extern",
    "float",         "for",      "goto",         "if",         "inline",    "int",
    "long",          "register", "restrict",     "return",     "short",     "signed",
    "sizeof",        "static",   "struct",       "switch",     "typedef",   "union",
    "unsigned",      "void",     "volatile",     "while",      "asm",       "__asm__",
    "__attribute__", "fastcall", "__fastcall__", "cdecl",      "__cdecl__", "near",
    "__near__",      "far",      "__far__",      "__AX__",     "__EAX__",   "__A__",
    "__X__",         "__Y__",    "_Pragma",      "__inline__",
};

// Registers, the address-size prefixes (z:, a:, f:) and the 6502 instructions.
constexpr std::string_view kCa65Words[] = {
    "a",   "f",   "x",   "y",   "z",   "adc", "and", "asl", "bcc", "bcs", "beq", "bit", "bmi",
    "bne", "bpl", "brk", "bvc", "bvs", "clc", "cld", "cli", "clv", "cmp", "cpx", "cpy", "dec",
    "dex", "dey", "eor", "inc", "inx", "iny", "jmp", "jsr", "lda", "ldx", "ldy", "lsr", "nop",
    "ora", "pha", "php", "pla", "plp", "rol", "ror", "rti", "rts", "sbc", "sec", "sed", "sei",
    "sta", "stx", "sty", "tax", "tay", "tsx", "txa", "txs", "tya",
};

// Changes only A-Z and leaves other bytes alone. A list compared with the result must itself be in
// lower case, as kCa65Words is.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// One row a target, in the order of the export window's list.
constexpr SourceTarget kTargets[] = {
    {"Assembler: Byte in decimal", "asm", ".asm", "assembler, .BYTE in decimal",
     AssemblerLines<Decimal>},
    {"Assembler: Byte in hexadecimal", "asm-hex", ".asm", "assembler, .BYTE in hexadecimal",
     AssemblerLines<Hexadecimal>},
    {"Action!: Byte in decimal", "action", ".act", "Action!, bytes in decimal",
     ActionLines<Decimal>},
    {"Action!: Byte in hexadecimal", "action-hex", ".act", "Action!, bytes in hexadecimal",
     ActionLines<Hexadecimal>},
    {"Atari Basic", "basic", ".bas", "Atari Basic DATA lines", AtariBasicLines},
    {"MadPascal: Array byte in hexadecimal", "madpascal", ".pas",
     "MadPascal array in hexadecimal", MadPascalLines},
    {"FastBasic", "fastbasic", ".bas", "FastBasic data", FastBasicLines},
    {"cc65: C array in hexadecimal", "cc65", ".c", "C array for cc65, named by the label",
     Cc65Lines, true, kCc65Keywords},
    {"ca65: Byte in hexadecimal with a label", "ca65", ".s",
     "ca65 .byte lines under an exported label", Ca65Lines, true, kCa65Words, true},
    {"MADS: dta in hexadecimal with a label", "mads", ".asm", "MADS dta lines under the label",
     MadsLines, true},
};

constexpr int kTargetCount = static_cast<int>(std::size(kTargets));

}  // namespace

// The table is a compile-time constant, so this works even while kSourceFormats is being
// initialised before main, and the span stays valid for the whole run.
std::span<const SourceTarget> SourceTargets() {
  return kTargets;
}

// A number outside the table, or a target without kept words, gives false. With ca65, "LDA" is
// lowered to "lda" and found.
bool IsReservedLabel(std::string_view label, int format) {
  if (format < 0 || format >= kTargetCount) return false;
  const SourceTarget& target = kTargets[format];
  const std::string word = target.keptInAnyCase ? Lower(label) : std::string(label);
  return std::find(target.keptWords.begin(), target.keptWords.end(), word) !=
         target.keptWords.end();
}

// The steps build on each other: "9 lives.FNT" loses its ending, becomes "9_lives" and then
// "_9_lives". For cc65, "int.fnt" becomes "int" and then "_int".
std::string SourceLabel(std::string_view name, int format) {
  constexpr std::string_view kEnding = ".fnt";
  // This has to come before the characters are replaced, which would turn the dot into "_" and
  // hide the ending.
  if (EndsWithNoCase(name, kEnding)) name.remove_suffix(kEnding.size());
  std::string label;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // One "_" for a whole UTF-8 sequence: its continuation bytes add nothing.
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
    // The lead byte of a UTF-8 sequence is neither letter nor digit, so it supplies the sequence's
    // single "_".
    label += Letter(c) || Digit(c) ? c : '_';
  }
  // Also reached by a name that is just ".fnt". The word "font" is in neither kept list, so it can
  // be returned unchecked.
  if (label.empty()) return "font";
  if (Digit(label[0])) label.insert(label.begin(), '_');
  while (IsReservedLabel(label, format)) label.insert(label.begin(), '_');
  return label;
}

std::vector<std::string> SourceTextLines(const RawFont& font, int format, std::string_view label) {
  // The number is checked before it indexes the table. The empty list carries on: SourceFieldText
  // makes an empty text of it, and EncodeSourceText no bytes.
  if (format < 0 || format >= kTargetCount) return {};
  return kTargets[format].write(font, label);
}

std::string SourceFieldText(const RawFont& font, int format, std::string_view label) {
  std::string text;
  for (const std::string& line : SourceTextLines(font, format, label)) {
    // An LF goes in only once the text holds something, so the first line must not be empty if it
    // is to count as a line.
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

std::vector<std::uint8_t> EncodeSourceText(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  if (text.empty()) return bytes;
  // Only a guess at the size, one added byte per 16 characters and the final CR LF; a text of
  // shorter lines just makes the vector grow.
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
  // Added even when the text already ends in a line end, so "a" followed by LF is saved with an
  // empty second line. SourceFieldText leaves its last line open, and this closes it once.
  bytes.push_back('\r');
  bytes.push_back('\n');
  return bytes;
}

}  // namespace gw
