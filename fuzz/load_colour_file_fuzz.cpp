// Loading a .col file through the real handler, then saving the colours again: a file without
// the magic is refused with "Error!" and changes nothing; any other file sets the six register
// values and display colours as the decoder reads them, stores the colours as the current
// slot's and no other's, and shows them; and the save writes the file's 34 bytes back, each
// opacity byte cleared and a short file zero-filled.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "colour/colour_files.h"
#include "context/main_window.h"
#include "file_bytes_model.h"
#include "handler_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gw;
  static fuzz::HandlerHarness h(".col");
  const std::span<const std::uint8_t> bytes(data, size);
  AppState& st = h.app.st;
  h.Begin(bytes);

  const auto decoded = DecodeColourFile(bytes);
  const auto after = h.Load(LoadColourFile);
  GW_FUZZ_CHECK(st.clickSkip == 2);
  if (!decoded) {
    fuzz::CheckRefused(after, "Error!", "This file is not GWR color data!");
    fuzz::CheckSameState(st, h.start);
    return 0;
  }
  GW_FUZZ_CHECK(after.empty());
  AppState expected = h.start;
  expected.colours = *decoded;
  for (int i = 1; i <= kRegisters; ++i)
    expected.slotColours[expected.currentSlot][i] = decoded->Display(i);
  fuzz::CheckSameState(st, expected);
  const ui::FakeGui::Window& main = h.gui.Win(st.mainWindow);
  GW_FUZZ_CHECK(main.widgets.at(mw::kLmbBox).background == decoded->Display(st.buttons.left));
  GW_FUZZ_CHECK(main.widgets.at(mw::kRmbBox).background == decoded->Display(st.buttons.right));

  std::vector<std::uint8_t> canonical;
  fuzz::PutU32(canonical, kColourFileMagic);
  fuzz::PutBytesOrZero(canonical, bytes, 4, kRegisters);
  for (int i = 1; i <= kRegisters; ++i) fuzz::PutCanonicalColour(canonical, bytes, 10 + 4 * (i - 1));
  fuzz::CheckSameBytes(h.Save(SaveColourFile), canonical);
  GW_FUZZ_CHECK(st.clickSkip == 2);
  return 0;
}
