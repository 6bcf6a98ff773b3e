// Decoding a .ved file: refused exactly when the magic is wrong, every cell of the map empty,
// a glyph or an inverse glyph read from its place in the file, and the bytes back, with each
// number the map may not hold turned into -1, when the decoded map is saved again.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "file_bytes_model.h"
#include "view/view_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gw;
  const std::span<const std::uint8_t> bytes(data, size);
  const auto view = DecodeViewFile(bytes);
  GW_FUZZ_CHECK(view.has_value() == fuzz::HasMagic(bytes, kViewFileMagic));
  if (!view) return 0;
  fuzz::CheckViewMap(*view, bytes, 4);

  std::vector<std::uint8_t> canonical;
  fuzz::PutU32(canonical, kViewFileMagic);
  fuzz::PutCanonicalView(canonical, bytes, 4);
  GW_FUZZ_CHECK(canonical.size() == kViewFileSize);
  fuzz::CheckSameBytes(EncodeViewFile(*view), canonical);
  return 0;
}
