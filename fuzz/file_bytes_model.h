#pragma once

// What the loaders of the fixed-layout files must read from any input, modelled byte by byte:
// little-endian numbers zero-filled past the end, view cells and colours as the stores keep
// them, and the canonical bytes a save writes back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "set_cells_model.h"
#include "stores/font_store.h"
#include "stores/view_map.h"
#include "ui/colour.h"

namespace gw::fuzz {

// The little-endian 32-bit number at `i`; a number cut short keeps the bytes that are there.
inline std::uint32_t U32At(std::span<const std::uint8_t> bytes, std::size_t i) {
  std::uint32_t v = 0;
  for (std::size_t k = 0; k < 4; ++k) v |= std::uint32_t{ByteOrZero(bytes, i + k)} << (8 * k);
  return v;
}

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  const std::size_t at = out.size();
  out.resize(at + 4);
  for (std::size_t k = 0; k < 4; ++k) out[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
}

// The first `count` bytes from `offset`, zero-filled where the input ends.
inline void PutBytesOrZero(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes,
                           std::size_t offset, std::size_t count) {
  const std::size_t there = offset < bytes.size() ? std::min(count, bytes.size() - offset) : 0;
  out.insert(out.end(), bytes.begin() + offset, bytes.begin() + offset + there);
  out.resize(out.size() + count - there, 0);
}

// A view cell read from a file: -1 empty, 0-127 a glyph, 128-254 an inverse glyph; any other
// number is an empty cell.
inline int ExpectedViewCell(std::uint32_t raw) {
  const auto v = static_cast<std::int32_t>(raw);
  return v >= -1 && v <= 254 ? v : -1;
}

// The 2400 cells of a map, read row by row from `offset`.
inline void CheckViewMap(const ViewMap& view, std::span<const std::uint8_t> bytes,
                         std::size_t offset) {
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x) {
      const int cell = view.At(x, y);
      GW_FUZZ_CHECK(cell >= -1 && cell <= 254);
      GW_FUZZ_CHECK(cell ==
                    ExpectedViewCell(U32At(bytes, offset + 4 * (kViewColumns * y + x))));
    }
}

// The map's bytes as a save writes them: cells kept as they were, any other number as -1.
inline void PutCanonicalView(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes,
                             std::size_t offset) {
  for (int i = 0; i < kViewCells; ++i)
    PutU32(out, static_cast<std::uint32_t>(ExpectedViewCell(U32At(bytes, offset + 4 * i))));
}

// A display colour read at `offset`: its red, green and blue, and no opacity byte.
inline void CheckColour(Colour c, std::span<const std::uint8_t> bytes, std::size_t offset) {
  GW_FUZZ_CHECK((c >> 24) == 0);
  GW_FUZZ_CHECK(c == (U32At(bytes, offset) & 0x00FFFFFFu));
}

inline void PutCanonicalColour(std::vector<std::uint8_t>& out,
                               std::span<const std::uint8_t> bytes, std::size_t offset) {
  PutU32(out, U32At(bytes, offset) & 0x00FFFFFFu);
}

// A font image taken from the 1024 bytes at `offset`, zero where the input ends.
inline void CheckFontImage(const RawFont& font, std::span<const std::uint8_t> bytes,
                           std::size_t offset) {
  for (std::size_t i = 0; i < font.size(); ++i)
    GW_FUZZ_CHECK(font[i] == ByteOrZero(bytes, offset + i));
}

// Glyph `g` of a font image as the store must hold it: every pixel 0 or 1, set exactly where
// its row byte has the bit, bit 7 the leftmost column.
inline GlyphGrid ModelGlyph(const RawFont& font, int g) {
  GlyphGrid grid;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      grid.px[y][x] = static_cast<std::uint8_t>((font[8 * g + y] >> (7 - x)) & 1);
  return grid;
}

// The set cell bytes as a save writes them: glyph codes kept, every other byte the empty mark.
inline void PutCanonicalSetCells(std::vector<std::uint8_t>& out,
                                 std::span<const std::uint8_t> bytes, std::size_t offset,
                                 std::size_t count) {
  const std::size_t at = out.size();
  PutBytesOrZero(out, bytes, offset, count);
  for (std::size_t i = at; i < out.size(); ++i)
    if (out[i] > 127) out[i] = 0xFF;
}

inline void CheckSameBytes(const std::vector<std::uint8_t>& got,
                           const std::vector<std::uint8_t>& want) {
  GW_FUZZ_CHECK(got.size() == want.size());
  if (got == want) return;
  // The first difference, for the report.
  for (std::size_t i = 0; i < want.size(); ++i) GW_FUZZ_CHECK(got[i] == want[i]);
}

// A font name fit for one line of a project and for the status bar: at most `limit` bytes of
// well-formed UTF-8 (shortest forms, no surrogates, nothing past U+10FFFF) without C0 or C1
// control characters or DEL.
inline bool IsSaneFontName(std::string_view s, std::size_t limit = 255) {
  if (s.size() > limit) return false;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    char32_t c = 0;
    if ((b & 0x80u) == 0) {
      n = 1;
      c = b;
    } else if ((b & 0xE0u) == 0xC0u) {
      n = 2;
      c = b & 0x1Fu;
    } else if ((b & 0xF0u) == 0xE0u) {
      n = 3;
      c = b & 0x0Fu;
    } else if ((b & 0xF8u) == 0xF0u) {
      n = 4;
      c = b & 0x07u;
    } else {
      return false;
    }
    if (s.size() - i < n) return false;
    for (std::size_t k = 1; k < n; ++k) {
      const auto cont = static_cast<unsigned char>(s[i + k]);
      if ((cont & 0xC0u) != 0x80u) return false;
      c = (c << 6) | (cont & 0x3Fu);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
    i += n;
  }
  return true;
}

// True when every byte of `part` appears in `whole` in the same order: what sanitising a name
// may do is drop bytes, never add or change one.
inline bool IsSubsequence(std::string_view part, std::string_view whole) {
  std::size_t at = 0;
  for (char c : part) {
    while (at < whole.size() && whole[at] != c) ++at;
    if (at == whole.size()) return false;
    ++at;
  }
  return true;
}

// The printable ASCII characters of `s`, in order. A bad byte never takes one of them with it
// when a name is made sane, since no sequence swallows a byte below 0x80.
inline std::string PrintableAscii(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c >= 0x20 && c < 0x7F) out.push_back(c);
  return out;
}

}  // namespace gw::fuzz
