// Decoding a .sets file: refused exactly when the magic is wrong, every cell of the hundred
// sets a glyph code or empty, and the bytes back when the decoded sets are saved again.
#include <cstddef>
#include <cstdint>
#include <span>

#include "set_cells_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gw;
  const std::span<const std::uint8_t> bytes(data, size);
  const auto sets = DecodeAllSetsFile(bytes);
  GW_FUZZ_CHECK(sets.has_value() == fuzz::HasMagic(bytes, kAllSetsFileMagic));
  if (!sets) return 0;
  for (int n = 1; n <= kSets; ++n) fuzz::CheckCells(sets->Set(n), bytes, 4 + (n - 1) * kSetCells);
  fuzz::CheckReencoded(EncodeAllSetsFile(*sets), bytes, 4 + kSets * kSetCells);
  return 0;
}
