// Decoding a .set file: refused exactly when the magic is wrong, every cell a glyph code or
// empty, and the bytes back when the decoded set is saved again.
#include <cstddef>
#include <cstdint>
#include <span>

#include "set_cells_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gw;
  const std::span<const std::uint8_t> bytes(data, size);
  const auto cells = DecodeSetFile(bytes);
  GW_FUZZ_CHECK(cells.has_value() == fuzz::HasMagic(bytes, kSetFileMagic));
  if (!cells) return 0;
  fuzz::CheckCells(*cells, bytes, 4);
  fuzz::CheckReencoded(EncodeSetFile(*cells), bytes, 4 + kSetCells);
  return 0;
}
