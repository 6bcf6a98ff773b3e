#include "formats/source_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw {
namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

// Glyph 1 and 127 as in the default font, glyph 2 with the awkward values 255, 10, 1 and 128;
// every other glyph empty.
RawFont SmallFont() {
  RawFont font{};
  const int glyph1[8] = {0, 24, 24, 24, 24, 0, 24, 0};
  const int glyph2[8] = {255, 10, 1, 128, 0, 0, 0, 0};
  const int glyph127[8] = {16, 24, 28, 30, 28, 24, 16, 0};
  for (int r = 0; r < 8; ++r) {
    font[8 * 1 + r] = glyph1[r];
    font[8 * 2 + r] = glyph2[r];
    font[8 * 127 + r] = glyph127[r];
  }
  return font;
}

Lines First(const Lines& lines, size_t n) {
  return Lines(lines.begin(), lines.begin() + std::min(n, lines.size()));
}
Lines Last(const Lines& lines, size_t n) {
  return Lines(lines.end() - std::min(n, lines.size()), lines.end());
}

TEST(SourceText, EachFormatForAFewGlyphs) {
  struct Case {
    int format;
    size_t count;
    Lines head;  // the lines before the data, then glyphs 0, 1 and 2
    Lines tail;  // glyphs 126 and 127, then the lines after the data
  };
  const Case cases[] = {
      {0,
       129,
       {"FONT", "    .BYTE 0,0,0,0,0,0,0,0", "    .BYTE 0,24,24,24,24,0,24,0",
        "    .BYTE 255,10,1,128,0,0,0,0"},
       {"    .BYTE 0,0,0,0,0,0,0,0", "    .BYTE 16,24,28,30,28,24,16,0"}},
      {1,
       129,
       {"FONT", "    .BYTE $0,$0,$0,$0,$0,$0,$0,$0", "    .BYTE $0,$18,$18,$18,$18,$0,$18,$0",
        "    .BYTE $FF,$A,$1,$80,$0,$0,$0,$0"},
       {"    .BYTE $0,$0,$0,$0,$0,$0,$0,$0", "    .BYTE $10,$18,$1C,$1E,$1C,$18,$10,$0"}},
      {2,
       131,
       {"PROC font()=[", "0 0 0 0 0 0 0 0", "0 24 24 24 24 0 24 0", "255 10 1 128 0 0 0 0"},
       {"0 0 0 0 0 0 0 0", "16 24 28 30 28 24 16 0", "]", "MODULE"}},
      {3,
       131,
       {"PROC font()=[", "$0 $0 $0 $0 $0 $0 $0 $0", "$0 $18 $18 $18 $18 $0 $18 $0",
        "$FF $A $1 $80 $0 $0 $0 $0"},
       {"$0 $0 $0 $0 $0 $0 $0 $0", "$10 $18 $1C $1E $1C $18 $10 $0", "]", "MODULE"}},
      {4,
       129,
       {"10000 REM .oO DATA FONT Oo.", "10010 DATA 0,0,0,0,0,0,0,0",
        "10020 DATA 0,24,24,24,24,0,24,0", "10030 DATA 255,10,1,128,0,0,0,0"},
       {"11270 DATA 0,0,0,0,0,0,0,0", "11280 DATA 16,24,28,30,28,24,16,0"}},
      {5,
       130,
       {"gwr_font: array [0..1023] of byte = (", "\t$0, $0, $0, $0, $0, $0, $0, $0,",
        "\t$0, $18, $18, $18, $18, $0, $18, $0,", "\t$FF, $A, $1, $80, $0, $0, $0, $0,"},
       {"\t$0, $0, $0, $0, $0, $0, $0, $0,", "\t$10, $18, $1C, $1E, $1C, $18, $10, $0", ");"}},
      {6,
       128,
       {"data font() byte = 0,0,0,0,0,0,0,0,", "data byte = 0,24,24,24,24,0,24,0,",
        "data byte = 255,10,1,128,0,0,0,0,"},
       {"data byte = 0,0,0,0,0,0,0,0,", "data byte = 16,24,28,30,28,24,16,0"}},
      // The labelled targets: two glyphs a line in the C array, one a line in the others.
      {7,
       66,
       {"const unsigned char game[1024] = {",
        "    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, "
        "0x00, 0x18, 0x18, 0x18, 0x18, 0x00, 0x18, 0x00,",
        "    0xFF, 0x0A, 0x01, 0x80, 0x00, 0x00, 0x00, 0x00, "
        "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,"},
       {"    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, "
        "0x10, 0x18, 0x1C, 0x1E, 0x1C, 0x18, 0x10, 0x00",
        "};"}},
      {8,
       131,
       {".export game", ".segment \"RODATA\"", "game:", "    .byte $00,$00,$00,$00,$00,$00,$00,$00",
        "    .byte $00,$18,$18,$18,$18,$00,$18,$00", "    .byte $FF,$0A,$01,$80,$00,$00,$00,$00"},
       {"    .byte $00,$00,$00,$00,$00,$00,$00,$00", "    .byte $10,$18,$1C,$1E,$1C,$18,$10,$00"}},
      {9,
       129,
       {"game", "    dta $00,$00,$00,$00,$00,$00,$00,$00",
        "    dta $00,$18,$18,$18,$18,$00,$18,$00", "    dta $FF,$0A,$01,$80,$00,$00,$00,$00"},
       {"    dta $00,$00,$00,$00,$00,$00,$00,$00", "    dta $10,$18,$1C,$1E,$1C,$18,$10,$00"}},
  };
  const RawFont font = SmallFont();
  for (const Case& c : cases) {
    SCOPED_TRACE("format " + std::to_string(c.format));
    const Lines lines = SourceTextLines(font, c.format, "game");
    EXPECT_EQ(lines.size(), c.count);
    EXPECT_EQ(First(lines, c.head.size()), c.head);
    EXPECT_EQ(Last(lines, c.tail.size()), c.tail);
  }
}

TEST(SourceText, DataLinesFollowGlyphOrder) {
  // Each glyph's first row holds its own code, so a line out of place shows.
  RawFont font{};
  for (int g = 0; g < kGlyphs; ++g) font[8 * g] = g;
  const Lines basic = SourceTextLines(font, 4);
  ASSERT_EQ(basic.size(), 129u);
  const Lines pascal = SourceTextLines(font, 5);
  ASSERT_EQ(pascal.size(), 130u);
  for (int g = 0; g < kGlyphs; ++g) {
    EXPECT_EQ(basic[1 + g],
              std::to_string(10010 + 10 * g) + " DATA " + std::to_string(g) + ",0,0,0,0,0,0,0");
    // Only the last MadPascal data line goes without its closing comma.
    EXPECT_EQ(pascal[1 + g].back() == ',', g != 127) << g;
  }
}

TEST(SourceText, FormatsOutsideTheListGiveNoLines) {
  for (const int format : {-1, 10, 100}) EXPECT_TRUE(SourceTextLines(SmallFont(), format).empty());
}

TEST(SourceText, LabelsAreIdentifiersMadeFromTheFontName) {
  const std::pair<std::string, std::string> cases[] = {
      {"game.fnt", "game"},
      {"Default.FNT", "Default"},  // the ending in any case
      {"my font-2.bin", "my_font_2_bin"},
      {"3d.fnt", "_3d"},  // an identifier starts with no digit
      {"", "font"},
      {".fnt", "font"},
      {"gr\xC3\xBCn.fnt", "gr_n"},  // one "_" for a whole UTF-8 letter
      {"a.fnt.fnt", "a_fnt"},       // only the last ending goes
      {"_x9", "_x9"},
  };
  for (const auto& [name, label] : cases) EXPECT_EQ(SourceLabel(name, 9), label) << name;
}

// A font named after a word its format's tool keeps for itself would not build.
TEST(SourceText, LabelsStepAroundTheWordsOfTheirTool) {
  struct Case {
    const char* name;
    int format;
    const char* label;
  };
  const Case cases[] = {
      {"char.fnt", 7, "_char"}, {"int", 7, "_int"},      {"__fastcall__", 7, "___fastcall__"},
      {"Char.fnt", 7, "Char"},  {"char.fnt", 8, "char"}, {"x.fnt", 8, "_x"},
      {"A.FNT", 8, "_A"},       {"Lda.fnt", 8, "_Lda"},  {"z", 8, "_z"},
      {"ldax.fnt", 8, "ldax"},  {"x.fnt", 7, "x"},       {"lda.fnt", 9, "lda"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SourceLabel(c.name, c.format), c.label) << c.name << " in format " << c.format;
}

TEST(SourceText, SavedBytesEndEveryLineWithCrLf) {
  struct Case {
    std::string text;
    std::string bytes;
  };
  const Case cases[] = {
      {"", ""},
      {"FONT", "FONT\r\n"},
      {"FONT\n    .BYTE 0", "FONT\r\n    .BYTE 0\r\n"},
      {"a\n\nb", "a\r\n\r\nb\r\n"},  // an empty line is CR LF alone
      {"a\n", "a\r\n\r\n"},          // a field ending in a line end has an empty last line
      {"\n", "\r\n\r\n"},
      {"a\r\nb\rc", "a\r\nb\r\nc\r\n"},    // pasted line ends are not doubled
      {"\tz\xC3\xA9", "\tz\xC3\xA9\r\n"},  // UTF-8 as it is, no byte-order mark
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EncodeSourceText(c.text), Bytes(c.bytes.begin(), c.bytes.end()));
  }
}

}  // namespace
}  // namespace gw
