// Loading a .ved file through the real handler, then saving the map again: a file without the
// magic is refused with "Error..." and changes nothing; any other file replaces the map with
// what the decoder reads; and the save writes the file back, each number the map may not hold
// turned into -1. The view editor stays closed: drawing its 960 x 640 canvas would cost many
// times the rest of a run, and the map it would draw holds only the cells checked here.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "file_bytes_model.h"
#include "handler_harness.h"
#include "view/view_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gw;
  static fuzz::HandlerHarness h(".ved");
  const std::span<const std::uint8_t> bytes(data, size);
  AppState& st = h.app.st;
  h.Begin(bytes);

  const auto decoded = DecodeViewFile(bytes);
  const auto after = h.Load(LoadViewFile);
  if (!decoded) {
    fuzz::CheckRefused(after, "Error...", "This file not View Editor data!");
    fuzz::CheckSameState(st, h.start);
    return 0;
  }
  GW_FUZZ_CHECK(after.empty());
  AppState expected = h.start;
  expected.view = *decoded;
  fuzz::CheckSameState(st, expected);

  std::vector<std::uint8_t> canonical;
  fuzz::PutU32(canonical, kViewFileMagic);
  fuzz::PutCanonicalView(canonical, bytes, 4);
  fuzz::CheckSameBytes(h.Save(SaveViewFile), canonical);
  return 0;
}
