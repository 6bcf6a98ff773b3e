// Loading a file through the real handler, as a .set into the current set and as a .sets into
// all sets: a refused file changes nothing and says "Error!", an accepted one changes exactly
// what the decoder gives and nothing else.
#include <cstddef>
#include <cstdint>
#include <span>

#include "handler_harness.h"
#include "sets/set_files.h"

namespace {

using namespace gw;

struct Harness : fuzz::HandlerHarness {
  Harness() : HandlerHarness(".set") {}

  // Loads the file as `kind` from the start state; true when it was refused.
  bool Load(SetFileKind kind) {
    app.st = start;
    const auto after = HandlerHarness::Load([kind](App& a) { LoadSetFile(a, kind); });
    GW_FUZZ_CHECK(app.st.clickSkip == 2);
    if (after.empty()) return false;
    GW_FUZZ_CHECK(after.size() == 1 && after[0].kind == "message" && after[0].title == "Error!");
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness h;
  const std::span<const std::uint8_t> bytes(data, size);
  h.Begin(bytes);

  AppState expected = h.start;
  const auto cells = DecodeSetFile(bytes);
  GW_FUZZ_CHECK(h.Load(SetFileKind::OneSet) == !cells);
  if (cells) expected.sets.Set(expected.currentSet) = *cells;
  fuzz::CheckSameState(h.app.st, expected);

  expected = h.start;
  const auto sets = DecodeAllSetsFile(bytes);
  GW_FUZZ_CHECK(h.Load(SetFileKind::AllSets) == !sets);
  if (sets) expected.sets = *sets;
  fuzz::CheckSameState(h.app.st, expected);
  return 0;
}
