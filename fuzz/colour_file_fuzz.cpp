// Decoding a .col file: refused exactly when the magic is wrong, every register value a byte
// 0-255 and every display colour without an opacity byte, each read from its place in the
// file, and the bytes back, opacity bytes cleared, when the decoded colours are saved again.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "colour/colour_files.h"
#include "file_bytes_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gw;
  const std::span<const std::uint8_t> bytes(data, size);
  const auto colours = DecodeColourFile(bytes);
  GW_FUZZ_CHECK(colours.has_value() == fuzz::HasMagic(bytes, kColourFileMagic));
  if (!colours) return 0;
  for (int i = 1; i <= kRegisters; ++i) {
    const int value = (*colours)[i].value;
    GW_FUZZ_CHECK(value >= 0 && value <= 255);
    GW_FUZZ_CHECK(value == fuzz::ByteOrZero(bytes, 4 + (i - 1)));
    fuzz::CheckColour(colours->Display(i), bytes, 10 + 4 * (i - 1));
  }

  std::vector<std::uint8_t> canonical;
  fuzz::PutU32(canonical, kColourFileMagic);
  fuzz::PutBytesOrZero(canonical, bytes, 4, kRegisters);
  for (int i = 1; i <= kRegisters; ++i) fuzz::PutCanonicalColour(canonical, bytes, 10 + 4 * (i - 1));
  GW_FUZZ_CHECK(canonical.size() == kColourFileSize);
  fuzz::CheckSameBytes(EncodeColourFile(*colours), canonical);
  return 0;
}
