// Decoding a .fn2 file: any input is a pair of fonts, the first from bytes 0-1023 and the
// second from bytes 1024-2047, zero where the input ends, each the font a .fnt loader reads
// from the same place; saving the pair gives back the first 2048 bytes, zero-filled.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "file_bytes_model.h"
#include "formats/dual_font_file.h"
#include "font/font_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gw;
  const std::span<const std::uint8_t> bytes(data, size);
  const DualFont pair = DecodeDualFontFile(bytes);
  fuzz::CheckFontImage(pair.first, bytes, 0);
  fuzz::CheckFontImage(pair.second, bytes, kRawFontSize);
  GW_FUZZ_CHECK(pair.first == DecodeFontFile(bytes));
  GW_FUZZ_CHECK(pair.second ==
                DecodeFontFile(bytes.subspan(std::min<std::size_t>(size, kRawFontSize))));

  std::vector<std::uint8_t> canonical;
  fuzz::PutBytesOrZero(canonical, bytes, 0, kDualFontFileSize);
  fuzz::CheckSameBytes(EncodeDualFontFile(pair.first, pair.second), canonical);
  return 0;
}
