// Loading a file through the real handler, as a .set into the current set and as a .sets into
// all sets: a refused file leaves every set as it was and says "Error!", an accepted one
// changes exactly what the decoder gives and nothing else. The input is written to one
// temporary file per run, which the scripted open dialog answers.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include <unistd.h>

#include "context/app.h"
#include "fuzz_check.h"
#include "sets/set_files.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace {

using namespace gw;

struct Harness {
  ui::FakeGui gui;
  ui::ScriptedDialogs dialogs;
  App app{gui, dialogs};
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("glyphwright-fuzz-" + std::to_string(getpid()) + ".set"))
                               .string();
  SetStore before;

  Harness() {
    Startup(app);
    app.st.currentSet = 42;
    // Every kind of cell somewhere, so that any stray write shows.
    for (int n = 1; n <= kSets; ++n)
      for (int i = 0; i < kSetCells; ++i) before.Set(n)[i] = (n * kSetCells + i) % 129 - 1;
  }
  ~Harness() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }

  // Loads the file in `mode` from the same start each time; true when an error was shown.
  bool Load(int mode) {
    app.st.sets = before;
    app.st.clickSkip = 0;
    dialogs.asked.clear();
    dialogs.files.push_back({path, 0});
    LoadSetFile(app, mode);
    GW_FUZZ_CHECK(dialogs.files.empty());
    GW_FUZZ_CHECK(app.st.clickSkip == 2);
    GW_FUZZ_CHECK(app.st.currentSet == 42);
    GW_FUZZ_CHECK(dialogs.asked.size() == 1 || dialogs.asked.size() == 2);
    if (dialogs.asked.size() == 1) return false;
    GW_FUZZ_CHECK(dialogs.asked[1].kind == "message" && dialogs.asked[1].title == "Error!");
    return true;
  }
};

bool SameSets(const SetStore& a, const SetStore& b, int except = 0) {
  for (int n = 1; n <= kSets; ++n)
    if (n != except && a.Set(n) != b.Set(n)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness h;
  {
    std::ofstream out(h.path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    GW_FUZZ_CHECK(out.good());
  }
  const std::span<const std::uint8_t> bytes(data, size);
  const SetStore& now = h.app.st.sets;

  const auto cells = DecodeSetFile(bytes);
  GW_FUZZ_CHECK(h.Load(1) == !cells);
  GW_FUZZ_CHECK(SameSets(now, h.before, cells ? 42 : 0));
  if (cells) GW_FUZZ_CHECK(now.Set(42) == *cells);

  const auto sets = DecodeAllSetsFile(bytes);
  GW_FUZZ_CHECK(h.Load(2) == !sets);
  GW_FUZZ_CHECK(SameSets(now, sets ? *sets : h.before));
  return 0;
}
