// Every loader takes a file of any size by the start its format uses: a file of over 2 GiB
// (sparse, so it costs no disk) whose first bytes are a saved file loads as that file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "colour/colour_files.h"
#include "formats/dual_font_file.h"
#include "font/dual_viewer.h"
#include "font/font_files.h"
#include "project/project_file.h"
#include "sets/set_files.h"
#include "started_app.h"
#include "view/view_file.h"

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uintmax_t kHuge = (std::uintmax_t{1} << 31) + 1;

RawFont Packed(const AppState& st, int slot) {
  RawFont f{};
  PackFont(st.fonts, slot, st.currentSlot, f);
  return f;
}

RawFont Pattern(int seed) {
  RawFont f{};
  for (int i = 0; i < kRawFontSize; ++i) f[i] = static_cast<std::uint8_t>(i * 37 + seed);
  return f;
}

// A state unlike a fresh one in every store a file holds.
AppState Marked() {
  AppState st;
  for (int s = 1; s <= kSlots; ++s) UnpackFont(st.fonts, s, Pattern(s));
  for (int n = 1; n <= kSets; ++n)
    for (int i = 0; i < kSetCells; ++i) st.sets.Set(n)[i] = (n + 3 * i) % 128;
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x) st.view.At(x, y) = (x * 7 + y) % 255;
  for (int i = 1; i <= kRegisters; ++i) st.colours[i] = {16 * i + 2, 0x00102030u * i};
  for (int s = 1; s <= kSlots; ++s) {
    st.fontNames[s].shortName = "font" + std::to_string(s) + ".fnt";
    for (int i = 1; i <= kRegisters; ++i) st.slotColours[s][i] = 0x00010203u * (s + i);
  }
  for (int i = 1; i <= kRegisters; ++i) st.slotColours[1][i] = st.colours[i].display;
  return st;
}

using BigFiles = FileTestApp;

TEST_F(BigFiles, EveryLoaderTakesAHugeFileByItsStart) {
  const AppState source = Marked();
  struct Case {
    const char* name;
    Bytes saved;
    std::function<void(App&)> load;
    // The file the state holds after the load, encoded as its saver would.
    std::function<Bytes(const AppState&)> held;
  };
  const Case cases[] = {
      {"font.fnt", EncodeFontFile(Pattern(5)), LoadFontFile,
       [](const AppState& st) { return EncodeFontFile(Packed(st, -1)); }},
      {"pair.fn2", EncodeDualFontFile(Pattern(1), Pattern(2)), LoadDualFont,
       [](const AppState& st) { return EncodeDualFontFile(Packed(st, 1), Packed(st, 2)); }},
      {"one.set", EncodeSetFile(source.sets.Set(7)), [](App& a) { LoadSetFile(a, SetFileKind::OneSet); },
       [](const AppState& st) { return EncodeSetFile(st.sets.Set(st.currentSet)); }},
      {"all.sets", EncodeAllSetsFile(source.sets), [](App& a) { LoadSetFile(a, SetFileKind::AllSets); },
       [](const AppState& st) { return EncodeAllSetsFile(st.sets); }},
      {"pal.col", EncodeColourFile(source.colours), LoadColourFile,
       [](const AppState& st) { return EncodeColourFile(st.colours); }},
      {"map.ved", EncodeViewFile(source.view), LoadViewFile,
       [](const AppState& st) { return EncodeViewFile(st.view); }},
      {"work.proj", EncodeProject(ProjectStoresOf(source)), LoadProject,
       [](const AppState& st) { return EncodeProject(ProjectStoresOf(st)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.held(st), c.saved);  // the load must change something to show
    Write(Path(c.name), c.saved);
    std::filesystem::resize_file(Path(c.name), kHuge);
    Answer(Path(c.name));
    c.load(app);
    EXPECT_TRUE(dialogs.files.empty());
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(c.held(st), c.saved);
  }
}

}  // namespace
}  // namespace gw
