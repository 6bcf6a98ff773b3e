/*
 * Packs the six colour registers into a fixed run of bytes and reads them back, values first and
 * display colours after.
 */
#include "formats/colour_file.h"

#include "files/byte_reader.h"
#include "files/byte_writer.h"

namespace gw {

std::vector<std::uint8_t> EncodeColourFile(const ColourRegisters& colours) {
  ByteWriter out;
  out.PutU32(kColourFileMagic);
  for (int i = 1; i <= kRegisters; ++i) out.PutU8(static_cast<std::uint8_t>(colours[i].value));
  for (int i = 1; i <= kRegisters; ++i) out.PutU32(Opaque(colours.Display(i)));
  return out.Take();
}

std::optional<ColourRegisters> DecodeColourFile(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  if (in.U32() != kColourFileMagic) return std::nullopt;
  ColourRegisters colours;
  // Registers count from 1, and the order must match the encoder's: 4 + 6 + 6 x 4 = 34 bytes.
  for (int i = 1; i <= kRegisters; ++i) colours[i].value = in.U8();
  for (int i = 1; i <= kRegisters; ++i) colours[i].display = Opaque(in.U32());
  return colours;
}

}  // namespace gw
