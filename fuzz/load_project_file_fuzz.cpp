// Opening a .proj file through the real handler, then saving it under a new name: a file
// without the magic is refused with "Error!" and changes nothing; any other file is loaded, slot
// 1 and the project's name shown, so that the save writes the file back in its newest form,
// what the older forms lack taken from the state before the load, and the screen mode and palette
// of its block after the names. The save shows the fonts,
// sets, colours and view the load left; what it cannot show is checked after the load.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "context/main_window.h"
#include "handler_harness.h"
#include "project_bytes_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gw;
  static fuzz::HandlerHarness h(".proj");
  const std::span<const std::uint8_t> bytes(data, size);
  AppState& st = h.app.st;
  h.Begin(bytes);

  const auto after = h.Load(LoadProject);
  GW_FUZZ_CHECK(st.clickSkip == 2);
  if (!fuzz::HasMagic(bytes, kProjectMagic)) {
    fuzz::CheckRefused(after, "Error!", "This file is not project GWR!");
    fuzz::CheckSameState(st, h.start);
    return 0;
  }
  GW_FUZZ_CHECK(after.empty());

  // The staging buffer holds the last font read, slot 10's; the slots keep their paths.
  fuzz::CheckFontImage(st.rawFont, bytes, kProjectFontsAt + (kSlots - 1) * kRawFontSize);
  std::array<std::string, kSlots + 1> names;
  for (int s = 1; s <= kSlots; ++s) {
    GW_FUZZ_CHECK(st.fontNames[s].path == h.start.fontNames[s].path);
    names[s] = st.fontNames[s].shortName;
  }
  if (size > kProjectNamesAt)
    fuzz::CheckNames(names, bytes);
  else
    for (int s = 1; s <= kSlots; ++s) GW_FUZZ_CHECK(names[s] == h.start.fontNames[s].shortName);
  GW_FUZZ_CHECK(st.currentSlot == 1 && st.currentSet == h.start.currentSet);
  GW_FUZZ_CHECK(st.projectPath == h.input);
  const ui::FakeGui::Window& main = h.gui.Win(st.mainWindow);
  GW_FUZZ_CHECK(main.status.at(mw::kProjectField) == "Project: input.proj");
  GW_FUZZ_CHECK(main.status.at(mw::kFontField) == "Font: " + names[1]);
  GW_FUZZ_CHECK(main.widgets.at(mw::kFontLabel).text == "1");
  GW_FUZZ_CHECK(main.widgets.at(mw::kLmbBox).background == st.colours.Display(st.buttons.left));

  // The display colours are slot 1's where the file has slot colours.
  const std::size_t displayAt = size > kProjectSlotColoursAt ? kProjectSlotColoursAt
                                                             : kProjectDisplayAt;
  // After the names, the screen mode and the palette the file's block keeps.
  std::vector<std::uint8_t> canonical =
      fuzz::CanonicalProjectSave(bytes, displayAt, h.start.slotColours, names);
  const std::vector<std::uint8_t> block = fuzz::CanonicalBlock(bytes, true);
  canonical.insert(canonical.end(), block.begin(), block.end());
  fuzz::CheckSameBytes(h.Save([](App& app) { SaveProject(app, ProjectSave::SaveAs); }),
                       canonical);
  GW_FUZZ_CHECK(st.projectPath == h.output);
  GW_FUZZ_CHECK(st.clickSkip == 0);
  return 0;
}
