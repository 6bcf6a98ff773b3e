/*
 * Ranks the 1024-byte windows of a file by their likeness to a font, and for Atari programs also
 * traces the 6502 code to learn which page is shown. FontSourceOf tries LoadXex first: a refusal
 * leaves the file as plain bytes, success gives a 64 KB image, a map of loaded addresses and the
 * entry addresses. CharacterBasePage follows those entries without running them, tracking only
 * what A, X and Y are known to hold. FindFonts then slides over the resulting FontSource and lists
 * the best windows.
 */
#include "formats/font_finder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <utility>

namespace gw {
namespace {

constexpr std::size_t kWindow = kRawFontSize;
constexpr int kRunad = 0x02E0;
constexpr int kInitad = 0x02E2;
constexpr int kChbas = 0x02F4;
constexpr int kChbase = 0xD409;

// The parts of a window's score.
struct WindowCounts {
  bool glyph0Empty = false;
  int distinct = 0;      // distinct glyphs of the 128
  int emptyOthers = 0;   // empty glyphs among 1-127
  int bottomQuarters = 0;  // per glyph: 4 for an empty bottom row, 1 for a descender's, else 0
  bool aligned = false;
};

// An empty glyph 0 counts as much as the other glyphs look like glyphs: eight zero bytes
// before noise, as at the end of any run of zeros, are not the start of a font.
double Score(const WindowCounts& c) {
  // A window of nothing but zeros has bottoms 0, so its empty glyph 0 earns nothing: at an aligned
  // offset it scores 25/128 + 10, about 10.2.
  const double bottoms = static_cast<double>(c.bottomQuarters) / (4 * kGlyphs);
  return 20.0 * (c.glyph0Empty ? bottoms : 0) + 25.0 * c.distinct / kGlyphs +
         15.0 * (kGlyphs - 1 - c.emptyOthers) / (kGlyphs - 1) + 30.0 * bottoms +
         (c.aligned ? 10.0 : 0.0);
}

// Packs a glyph's eight rows with row 0 in the top byte, so row 7 is the low byte that
// BottomQuarters takes apart. Rows past the end read as 0.
std::uint64_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint64_t w = 0;
  for (std::size_t i = 0; i < 8; ++i)
    w = w << 8 | (at + i < bytes.size() ? bytes[at + i] : 0);
  return w;
}

// A glyph's bottom row: empty (4), set under a set row that it touches, as a descender's tail
// is (1), or a row that does not belong to the glyph above it (0). An empty glyph counts 0.
int BottomQuarters(std::uint64_t glyph) {
  if (glyph == 0) return 0;
  const std::uint8_t row7 = glyph & 0xFF, row6 = (glyph >> 8) & 0xFF;
  if (row7 == 0) return 4;
  // Touching means sharing a column: $18 over $30 share bit $10 and give 1, $18 over $03 share
  // none and give 0.
  return (row6 & row7) != 0 ? 1 : 0;
}

// --- 6502 trace ---------------------------------------------------------------------------

// Instruction lengths of the documented opcodes; 0 for the others.
constexpr std::array<std::uint8_t, 256> MakeLengths() {
  std::array<std::uint8_t, 256> len{};
  for (int op : {0x08, 0x0A, 0x18, 0x28, 0x2A, 0x38, 0x40, 0x48, 0x4A, 0x58, 0x60, 0x68, 0x6A,
                 0x78, 0x88, 0x8A, 0x98, 0x9A, 0xA8, 0xAA, 0xB8, 0xBA, 0xC8, 0xCA, 0xD8, 0xE8,
                 0xEA, 0xF8})
    len[op] = 1;
  for (int op : {0x00, 0x09, 0x29, 0x49, 0x69, 0xA0, 0xA2, 0xA9, 0xC0, 0xC9, 0xE0, 0xE9, 0x05,
                 0x06, 0x24, 0x25, 0x26, 0x45, 0x46, 0x65, 0x66, 0x84, 0x85, 0x86, 0xA4, 0xA5,
                 0xA6, 0xC4, 0xC5, 0xC6, 0xE4, 0xE5, 0xE6, 0x15, 0x16, 0x35, 0x36, 0x55, 0x56,
                 0x75, 0x76, 0x94, 0x95, 0xB4, 0xB5, 0xD5, 0xD6, 0xF5, 0xF6, 0x96, 0xB6, 0x01,
                 0x21, 0x41, 0x61, 0x81, 0xA1, 0xC1, 0xE1, 0x11, 0x31, 0x51, 0x71, 0x91, 0xB1,
                 0xD1, 0xF1, 0x10, 0x30, 0x50, 0x70, 0x90, 0xB0, 0xD0, 0xF0})
    len[op] = 2;
  for (int op : {0x0D, 0x0E, 0x20, 0x2C, 0x2D, 0x2E, 0x4C, 0x4D, 0x4E, 0x6D, 0x6E, 0x8C, 0x8D,
                 0x8E, 0xAC, 0xAD, 0xAE, 0xCC, 0xCD, 0xCE, 0xEC, 0xED, 0xEE, 0x1D, 0x1E, 0x3D,
                 0x3E, 0x5D, 0x5E, 0x7D, 0x7E, 0x9D, 0xBC, 0xBD, 0xDD, 0xDE, 0xFD, 0xFE, 0x19,
                 0x39, 0x59, 0x79, 0x99, 0xB9, 0xBE, 0xD9, 0xF9, 0x6C})
    len[op] = 3;
  return len;
}
constexpr std::array<std::uint8_t, 256> kLengths = MakeLengths();

bool WritesA(int op) {
  // Opcodes ending in binary 01 hold their operation in the top three bits: $8D gives 4 (STA) and
  // leaves A alone, $AD gives 5 (LDA) and changes it.
  if ((op & 3) == 1) return (op >> 5) != 4 && (op >> 5) != 6;  // all but STA and CMP
  return op == 0x0A || op == 0x2A || op == 0x4A || op == 0x6A || op == 0x68 || op == 0x8A ||
         op == 0x98;
}
bool WritesX(int op) {
  return op == 0xA2 || op == 0xA6 || op == 0xAE || op == 0xB6 || op == 0xBE || op == 0xE8 ||
         op == 0xCA || op == 0xAA || op == 0xBA;
}
bool WritesY(int op) {
  return op == 0xA0 || op == 0xA4 || op == 0xAC || op == 0xB4 || op == 0xBC || op == 0xC8 ||
         op == 0x88 || op == 0xA8;
}

struct Regs {
  int a = -1, x = -1, y = -1;  // -1: not known
};

}  // namespace

Result<XexMemory> LoadXex(std::span<const std::uint8_t> file) {
  if (file.size() < 2 || file[0] != 0xFF || file[1] != 0xFF)
    return Refuse("it is not an Atari binary-load file (it does not start with $FF $FF)");
  XexMemory xex;
  std::size_t at = 2;
  // Each segment is a little-endian first address, a last address and the bytes between them,
  // checked against the file's size before it is copied.
  while (at < file.size()) {
    if (at + 4 > file.size())
      return Refuse("segment " + std::to_string(xex.segments + 1) + " is cut short");
    int start = file[at] | file[at + 1] << 8;
    if (start == 0xFFFF) {  // a header again before the segment
      at += 2;
      if (at + 4 > file.size())
        return Refuse("segment " + std::to_string(xex.segments + 1) + " is cut short");
      start = file[at] | file[at + 1] << 8;
    }
    const int end = file[at + 2] | file[at + 3] << 8;
    at += 4;
    if (end < start)
      return Refuse("segment " + std::to_string(xex.segments + 1) + " ends before it starts");
    // The last address is inclusive: $2000 to $20FF is 256 bytes. Both ends are 16-bit, so the
    // copy stays within the 64 KB.
    const std::size_t length = static_cast<std::size_t>(end - start) + 1;
    if (at + length > file.size())
      return Refuse("segment " + std::to_string(xex.segments + 1) + " is cut short");
    bool setsInit = false;
    // Segments are placed in file order, so where two overlap the later one's bytes stand.
    for (std::size_t i = 0; i < length; ++i) {
      const int address = start + static_cast<int>(i);
      xex.memory[address] = file[at + i];
      xex.loaded[address] = true;
      setsInit = setsInit || address == kInitad || address == kInitad + 1;
    }
    at += length;
    ++xex.segments;
    // The address is taken now, because a later segment may set it again and each setting is an
    // entry of its own.
    if (setsInit) {
      xex.entries.push_back(xex.memory[kInitad] | xex.memory[kInitad + 1] << 8);
      // DOS runs the init routine, then clears the address for the next segment.
      xex.memory[kInitad] = xex.memory[kInitad + 1] = 0;
    }
  }
  if (xex.segments == 0) return Refuse("it holds no segment");
  // RUNAD counts once all segments are in, so the last value loaded is the one used, and only when
  // both of its bytes were loaded.
  if (xex.loaded[kRunad] && xex.loaded[kRunad + 1])
    xex.entries.push_back(xex.memory[kRunad] | xex.memory[kRunad + 1] << 8);
  return xex;
}

std::optional<int> CharacterBasePage(const XexMemory& program) {
  const auto& m = program.memory;
  // An address is traced once, which ends loops; the path that reaches it first decides the
  // register values seen there.
  std::vector<bool> seen(65536, false);
  std::vector<std::pair<int, Regs>> work;
  // The last entry is run last: pushed first onto the stack.
  for (auto it = program.entries.rbegin(); it != program.entries.rend(); ++it)
    work.push_back({*it, Regs{}});
  // With no entry address the trace begins at the lowest loaded address that passes the test
  // below.
  if (program.entries.empty()) {
    for (int a = 0; a < 65536; ++a)
      if (program.loaded[a] && a != kRunad && a != kInitad) {
        work.push_back({a, Regs{}});
        break;
      }
  }
  // The step limit is shared by all paths together, so it bounds the whole trace and not each
  // path.
  int steps = 0;
  while (!work.empty() && steps < 200000) {
    auto [pc, r] = work.back();
    work.pop_back();
    while (steps++ < 200000) {
      if (pc < 0 || pc > 0xFFFF || seen[pc] || !program.loaded[pc]) break;
      const int op = m[pc];
      const int len = kLengths[op];
      // An undocumented opcode, a BRK or an instruction running past $FFFF ends this path; the
      // others on the stack go on.
      if (len == 0 || op == 0x00 || pc + len > 0x10000) break;
      bool operands = true;
      for (int i = 1; i < len; ++i) operands = operands && program.loaded[pc + i];
      if (!operands) break;
      seen[pc] = true;
      const int lo = len > 1 ? m[pc + 1] : 0;
      const int address = len == 3 ? lo | m[pc + 2] << 8 : lo;
      // A store of a known register into the character base ends the trace.
      if (len == 3 && (address == kChbas || address == kChbase)) {
        // For A9 E0 8D F4 02, A is known to be $E0 at the store, so the page is $E0. A read of the
        // register, an indexed store or an unknown value gives -1, and the trace goes on.
        const int value = op == 0x8D ? r.a : op == 0x8E ? r.x : op == 0x8C ? r.y : -1;
        if (value >= 0) return value;
      }
      // Registers after the instruction: first what it writes becomes unknown, then immediate
      // loads and transfers fill in what can be known. The reverse order would wipe those values.
      // Transfers read r, the state before the instruction.
      Regs next = r;
      if (WritesA(op)) next.a = -1;
      if (WritesX(op)) next.x = -1;
      if (WritesY(op)) next.y = -1;
      if (op == 0xA9) next.a = lo;
      if (op == 0xA2) next.x = lo;
      if (op == 0xA0) next.y = lo;
      if (op == 0xAA) next.x = r.a;
      if (op == 0xA8) next.y = r.a;
      if (op == 0x8A) next.a = r.x;
      if (op == 0x98) next.a = r.y;
      // A return needs no return address here, since the code after the call is already waiting on
      // the stack.
      if (op == 0x60 || op == 0x40 || op == 0x6C) break;  // RTS, RTI, JMP (indirect)
      if (op == 0x4C) {
        pc = address;
        r = next;
        continue;
      }
      if (op == 0x20) {
        // What follows the call runs after it, with registers the call may have changed.
        work.push_back({pc + 3, Regs{}});
        pc = address;
        r = next;
        continue;
      }
      if ((op & 0x1F) == 0x10) {  // a branch: its target later, the next instruction now
        // The signed operand counts from the next instruction: a branch at $2000 with operand $FB
        // goes to $2002 - 5 = $1FFD. Flags are not tracked, so both ways are followed.
        const int target = pc + 2 + static_cast<std::int8_t>(lo);
        work.push_back({target, next});
      }
      pc += len;
      r = next;
    }
  }
  return std::nullopt;
}

FontSource FontSourceOf(std::span<const std::uint8_t> file) {
  FontSource source;
  auto xex = LoadXex(file);
  if (!xex) {
    source.bytes.assign(file.begin(), file.end());
    return source;
  }
  source.program = true;
  // The trace must come before the moves below, which take the memory and the loaded map out of
  // the program.
  const auto page = CharacterBasePage(*xex);
  if (page) source.characterBase = static_cast<std::size_t>(*page) * 256;
  source.bytes = std::move(xex->memory);
  source.loaded = std::move(xex->loaded);
  return source;
}

// Counts one window from scratch, where FindFonts updates running counts; both pass the same parts
// to Score, so an offset scores the same either way.
double FontWindowScore(std::span<const std::uint8_t> bytes, std::size_t offset) {
  WindowCounts c;
  std::unordered_map<std::uint64_t, int> seen;
  for (int g = 0; g < kGlyphs; ++g) {
    const std::uint64_t w = Word(bytes, offset + 8 * static_cast<std::size_t>(g));
    ++seen[w];
    if (g == 0) c.glyph0Empty = w == 0;
    else if (w == 0) ++c.emptyOthers;
    c.bottomQuarters += BottomQuarters(w);
  }
  c.distinct = static_cast<int>(seen.size());
  c.aligned = offset % 8 == 0;
  return Score(c);
}

RawFont FontWindow(std::span<const std::uint8_t> bytes, std::size_t offset) {
  RawFont font{};
  // The offset is tested before the subtraction, which would wrap around for an offset past the
  // end.
  for (std::size_t i = 0; i < font.size(); ++i)
    if (offset < bytes.size() && i < bytes.size() - offset) font[i] = bytes[offset + i];
  return font;
}

std::vector<FontCandidate> FindFonts(const FontSource& source, std::size_t count) {
  const std::span<const std::uint8_t> bytes(source.bytes);
  std::vector<FontCandidate> out;
  if (count == 0) return out;
  if (bytes.size() < kWindow) {
    if (!source.program) out.push_back({0, FontWindowScore(bytes, 0), false});
    return out;
  }
  const std::size_t last = bytes.size() - kWindow;  // the last window's offset
  // Which windows a program loads whole: loaded bytes counted up to each offset.
  std::vector<std::uint32_t> loadedBefore;
  // With running totals, a window is whole when the totals at its two ends differ by exactly 1024,
  // so no window needs its bytes looked at again.
  if (!source.loaded.empty()) {
    loadedBefore.assign(bytes.size() + 1, 0);
    for (std::size_t i = 0; i < bytes.size(); ++i)
      loadedBefore[i + 1] = loadedBefore[i] + (source.loaded[i] ? 1 : 0);
  }
  auto whole = [&](std::size_t o) {
    return loadedBefore.empty() || loadedBefore[o + kWindow] - loadedBefore[o] == kWindow;
  };

  // The best window of each 1024 bytes of offsets.
  const std::size_t blocks = last / kWindow + 1;
  // A score of -1 marks a block in which no window was whole; real scores are never negative.
  std::vector<FontCandidate> best(blocks, FontCandidate{0, -1, false});
  // Windows eight bytes apart share 127 glyphs, so each phase counts one window in full and then
  // swaps a single glyph per step.
  for (std::size_t phase = 0; phase < 8 && phase <= last; ++phase) {
    std::unordered_map<std::uint64_t, int> counts;
    WindowCounts c;
    // Adds a glyph to the counts (sign 1) or takes it out (-1). Distinct changes only when a
    // pattern's count leaves or reaches 0; n must not be used after the erase.
    auto add = [&](std::uint64_t w, int sign) {
      int& n = counts[w];
      if (sign > 0 && n++ == 0) ++c.distinct;
      if (sign < 0 && --n == 0) {
        --c.distinct;
        counts.erase(w);
      }
      if (w == 0) c.emptyOthers += sign;
      c.bottomQuarters += sign * BottomQuarters(w);
    };
    for (int g = 0; g < kGlyphs; ++g) add(Word(bytes, phase + 8 * static_cast<std::size_t>(g)), 1);
    for (std::size_t o = phase;; o += 8) {
      const std::uint64_t first = Word(bytes, o);
      // Scored on a copy, because the running counts include glyph 0 among the empty ones and must
      // stay that way for the next step.
      WindowCounts scored = c;
      scored.glyph0Empty = first == 0;
      if (first == 0) --scored.emptyOthers;  // glyph 0 is not among the others
      scored.aligned = o % 8 == 0;
      if (whole(o)) {
        const double score = Score(scored);
        FontCandidate& b = best[o / kWindow];
        // Ties go to the lower offset explicitly, as the phases do not visit offsets in order:
        // 1016 comes in phase 0, before 1 in phase 1.
        if (score > b.score || (score == b.score && o < b.offset)) b = {o, score, false};
      }
      // Checked before the step, so the glyph added next lies wholly inside the bytes.
      if (o + 8 > last) break;
      add(first, -1);
      add(Word(bytes, o + kWindow), 1);
    }
  }

  std::vector<FontCandidate> ranked;
  for (const FontCandidate& b : best)
    if (b.score >= 0) ranked.push_back(b);
  std::sort(ranked.begin(), ranked.end(), [](const FontCandidate& a, const FontCandidate& b) {
    return a.score != b.score ? a.score > b.score : a.offset < b.offset;
  });
  // Block winners can still overlap: with winners at 1000 and 1030, only the better is kept.
  auto far = [&](std::size_t o) {
    return std::all_of(out.begin(), out.end(), [&](const FontCandidate& c) {
      return (o > c.offset ? o - c.offset : c.offset - o) >= kWindow;
    });
  };
  // Placed before the ranked windows, so that those overlapping it are dropped. In a 64 KB image
  // the last offset is 64512, so pages above $FC are left out.
  if (source.characterBase && *source.characterBase <= last)
    out.push_back({*source.characterBase, FontWindowScore(bytes, *source.characterBase), true});
  for (const FontCandidate& c : ranked) {
    if (out.size() >= count) break;
    if (far(c.offset)) out.push_back(c);
  }
  return out;
}

std::string FontOffsetText(std::size_t offset) {
  char text[40];
  std::snprintf(text, sizeof text, "%zu ($%04zX)", offset, offset);
  return text;
}

}  // namespace gw
