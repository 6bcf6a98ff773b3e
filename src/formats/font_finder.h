#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/result.h"
#include "stores/font_store.h"

namespace gw {

// Finding fonts inside any file: every 1024-byte window is scored by how much it looks like an
// Atari font, and the best come first.

// A file as the finder searches it. A binary-load program (.xex) is placed in the Atari's
// 64 KB at its segments' load addresses, and only windows it loads whole are searched; any
// other file is searched as it is, a window at each byte offset.
struct FontSource {
  std::vector<std::uint8_t> bytes;  // the file, or the program's 64 KB
  std::vector<bool> loaded;         // a program's loaded bytes; empty for a plain file
  bool program = false;
  // The font a program shows: the page it stores into CHBAS ($02F4) or CHBASE ($D409) after
  // loading, times 256.
  std::optional<std::size_t> characterBase;
};

// A binary-load file placed in memory, with the addresses DOS runs (INITAD after each segment
// that sets it, then RUNAD); refused when the file is not one or its segments are cut short.
struct XexMemory {
  std::vector<std::uint8_t> memory = std::vector<std::uint8_t>(65536, 0);
  std::vector<bool> loaded = std::vector<bool>(65536, false);
  std::vector<int> entries;  // the INITAD addresses in order, then RUNAD
  int segments = 0;
};
Result<XexMemory> LoadXex(std::span<const std::uint8_t> file);

// The page the program's code loads into CHBAS or CHBASE, as a trace from its entry points
// finds it (an immediate load of a register, then its store there); none when it finds none.
std::optional<int> CharacterBasePage(const XexMemory& program);

// A program as a program (when LoadXex takes it), any other file as bytes.
FontSource FontSourceOf(std::span<const std::uint8_t> file);

// The score of the window at `offset`, 0-100: glyph 0 empty, many distinct glyphs, few empty
// ones, bottom rows mostly empty (or the tail of a descender), the offset a multiple of 8.
// Bytes past the end count as zero.
double FontWindowScore(std::span<const std::uint8_t> bytes, std::size_t offset);

// The 1024 bytes at `offset`, zero past the end.
RawFont FontWindow(std::span<const std::uint8_t> bytes, std::size_t offset);

struct FontCandidate {
  std::size_t offset = 0;
  double score = 0;
  bool shownByProgram = false;  // the window at the program's CHBAS page
};

// Files larger than this are not searched.
constexpr std::size_t kFontSearchMaxBytes = 16u << 20;

// Up to `count` windows, best first and none within 1024 bytes of a better one; the window of
// a program's CHBAS page first of all. A file shorter than 1024 bytes is one window at 0.
std::vector<FontCandidate> FindFonts(const FontSource& source, std::size_t count);

// "1234 ($04D2)": an offset as the finder's list and the converter show it.
std::string FontOffsetText(std::size_t offset);

}  // namespace gw
