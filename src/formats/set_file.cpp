/*
 * Turns one set, or the whole store, into file bytes and back. SetCellByte maps each cell on the
 * way out and SetCellFromByte on the way in. Both decoders test the magic, then fill their cells
 * through ReadCells, so writing and reading must keep the same cell order.
 */
#include "formats/set_file.h"

#include "files/byte_reader.h"
#include "files/byte_writer.h"

namespace gw {

namespace {

// Takes one byte per cell and leaves the reader after the last, so repeated calls read consecutive
// sets.
void ReadCells(ByteReader& in, SetCells& cells) {
  for (int& cell : cells) cell = SetCellFromByte(in.U8());
}

}  // namespace

std::uint8_t SetCellByte(int cell) {
  return IsGlyphCode(cell) ? static_cast<std::uint8_t>(cell) : 0xFF;
}

// As a signed byte 0xFF is -1 (empty); 0x80-0xFE are no code the store may hold and are taken
// as empty too.
int SetCellFromByte(std::uint8_t b) {
  return b < 0x80 ? b : -1;
}

std::vector<std::uint8_t> EncodeSetFile(const SetCells& set) {
  ByteWriter out;
  out.PutU32(kSetFileMagic);
  for (int cell : set) out.PutU8(SetCellByte(cell));
  return out.Take();
}

std::vector<std::uint8_t> EncodeAllSetsFile(const SetStore& sets) {
  ByteWriter out;
  out.PutU32(kAllSetsFileMagic);
  for (int n = 1; n <= kSets; ++n)
    for (int cell : sets.Set(n)) out.PutU8(SetCellByte(cell));
  return out.Take();
}

std::vector<std::uint8_t> EncodeSetBin(const SetCells& set, const RawFont& font) {
  std::vector<std::uint8_t> out;
  // An empty set gives no bytes. Code 65 copies font bytes 520 to 527.
  for (int cell : set)
    if (IsGlyphCode(cell))
      out.insert(out.end(), font.begin() + 8 * cell, font.begin() + 8 * cell + 8);
  return out;
}

std::optional<SetCells> DecodeSetFile(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  if (in.U32() != kSetFileMagic) return std::nullopt;
  SetCells cells{};
  ReadCells(in, cells);
  return cells;
}

std::optional<SetStore> DecodeAllSetsFile(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  if (in.U32() != kAllSetsFileMagic) return std::nullopt;
  SetStore sets;
  for (int n = 1; n <= kSets; ++n) ReadCells(in, sets.Set(n));
  return sets;
}

}  // namespace gw
