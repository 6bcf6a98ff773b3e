// Decoding the side file of a recovery copy: any bytes are refused or taken, never a crash;
// what is taken holds only values the program may hold, and it is written back to the very
// same bytes, so that no two files decode alike and nothing of a file is ignored.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/recovery_side_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gw;
  const std::span<const std::uint8_t> bytes(data, size);
  const auto side = DecodeRecoverySide(bytes);
  if (!side) return 0;
  GW_FUZZ_CHECK(size >= kRecoverySideFixedSize && size <= kRecoverySideMaxSize);
  GW_FUZZ_CHECK(side->projectCopy == 0 || side->projectCopy == 1);
  GW_FUZZ_CHECK(side->currentSlot >= 1 && side->currentSlot <= kSlots);
  const ExportRegion& r = side->exportRegion;
  for (int value : {r.startX, r.startY, r.width, r.height})
    GW_FUZZ_CHECK(value >= 0 && value <= kRecoveryRegionMax);
  GW_FUZZ_CHECK(side->projectPath.size() <= kRecoveryTextMax);
  for (int s = 1; s <= kSlots; ++s) GW_FUZZ_CHECK(side->fontPaths[s].size() <= kRecoveryTextMax);
  const auto again = EncodeRecoverySide(*side);
  GW_FUZZ_CHECK(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()));
  return 0;
}
