/*
 * Turns a saved Atari screen into map cells. The name's ending picks an entry of kKinds, which
 * fixes the ANTIC mode and whether the file states its own size or takes the mode's.
 * DecodeAtariScreen matches the byte count against that size exactly before it reads a cell, then
 * one loop shared by both layouts copies the cells row by row.
 */
#include "formats/atari_screen_file.h"

#include <cstddef>
#include <string>

#include "files/file_name.h"

namespace gw {

namespace {

constexpr std::size_t kColourBytes = 5;
constexpr std::size_t kAnHeader = 7;  // last column, last row, BAK, PF0-PF3

// A kind of screen file: its ending, its ANTIC mode, and its size when the file gives none.
struct Kind {
  const char* ending;
  int antic;
  bool sized;  // the file starts with its last column and row
};
constexpr Kind kKinds[] = {
    {".gr1", 6, false},
    {".gr2", 7, false},
    {".an4", 4, true},
    {".an5", 5, true},
};

const Kind* KindOf(std::string_view name) {
  for (const Kind& kind : kKinds)
    if (EndsWithNoCase(name, kind.ending)) return &kind;
  return nullptr;
}

// The map counts inverse cells from kViewInverseOffset on, so $81 becomes 1 + 127 = 128 and $FF
// 127 + 127 = 254. $80 is caught first, as the sum would give 127, the cell of an ordinary glyph.
int CellOfScreenByte(std::uint8_t b) {
  if (b == 0x80) return 0;
  return b < 0x80 ? b : (b & 0x7F) + kViewInverseOffset;
}

std::string Bytes(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

}  // namespace

bool IsAtariScreenName(std::string_view name) {
  return KindOf(name) != nullptr;
}

Result<AtariScreenFile> DecodeAtariScreen(std::string_view name,
                                          std::span<const std::uint8_t> bytes) {
  const Kind* kind = KindOf(name);
  if (kind == nullptr) return Refuse("This is no Atari screen file (.gr1, .gr2, .an4, .an5).");
  // Dereferenced at once, so an ANTIC number in kKinds has to be one that AnticModeOfNumber knows.
  const AnticMode& mode = *AnticModeOfNumber(kind->antic);
  AtariScreenFile screen;
  screen.mode = ScreenMode{kind->antic};
  std::span<const std::uint8_t> cells;
  if (!kind->sized) {
    screen.columns = mode.columns;
    screen.rows = ScreenRows(mode);
    const std::size_t size = static_cast<std::size_t>(screen.columns * screen.rows);
    // For .gr1 the size is 20 x 24 = 480: files of 480 and 485 bytes pass, one of 481 is refused.
    if (bytes.size() != size && bytes.size() != size + kColourBytes)
      return Refuse("The file is " + Bytes(bytes.size()) + "; a " + (kind->ending + 1) +
                    " screen is " + Bytes(size) + ", or " + std::to_string(size + kColourBytes) +
                    " with its colours.");
    cells = bytes.first(size);
    if (bytes.size() > size) {
      std::array<int, 5> colours{};
      for (std::size_t i = 0; i < kColourBytes; ++i) colours[i] = bytes[size + i];
      screen.colours = colours;
    }
  } else {
    if (bytes.size() < kAnHeader)
      return Refuse("The file is " + Bytes(bytes.size()) + ", shorter than the " +
                    Bytes(kAnHeader) + " before the cells of an " + (kind->ending + 1) +
                    " screen.");
    // The bytes give the last index, not the count: 39 and 23 mean 40 x 24 cells, and so a file of
    // 7 + 960 = 967 bytes.
    screen.columns = bytes[0] + 1;
    screen.rows = bytes[1] + 1;
    const std::size_t size = static_cast<std::size_t>(screen.columns * screen.rows);
    const std::string cellsText =
        std::to_string(screen.columns) + " x " + std::to_string(screen.rows) + " cells";
    if (bytes.size() != kAnHeader + size)
      return Refuse("The file is " + Bytes(bytes.size()) + "; its " + cellsText + " make " +
                    Bytes(kAnHeader + size) + ".");
    // Has to come before the loop below, which hands its x and y straight to view.At.
    if (screen.columns > kViewColumns || screen.rows > kViewRows)
      return Refuse("The screen is " + cellsText + "; the map holds " +
                    std::to_string(kViewColumns) + " x " + std::to_string(kViewRows) + ".");
    // BAK comes first in the file, last in the order of the registers the colours are kept in.
    screen.colours = std::array<int, 5>{bytes[3], bytes[4], bytes[5], bytes[6], bytes[2]};
    cells = bytes.subspan(kAnHeader);
  }
  for (int y = 0; y < screen.rows; ++y)
    for (int x = 0; x < screen.columns; ++x)
      screen.view.At(x, y) =
          CellOfScreenByte(cells[static_cast<std::size_t>(y * screen.columns + x)]);
  return screen;
}

}  // namespace gw
