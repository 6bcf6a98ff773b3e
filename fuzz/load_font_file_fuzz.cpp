// Loading a .fnt file through the real handler, then saving it again as the menu does: any
// file loads, into the current slot only, which takes the file's name; the staging buffer
// holds the first 1024 bytes, zero-filled; and the save writes exactly those bytes back.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "context/main_window.h"
#include "file_bytes_model.h"
#include "font/font_files.h"
#include "handler_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gw;
  static fuzz::HandlerHarness h(".fnt");
  const std::span<const std::uint8_t> bytes(data, size);
  AppState& st = h.app.st;
  h.Begin(bytes);

  GW_FUZZ_CHECK(h.Load(LoadFontFile).empty());
  GW_FUZZ_CHECK(st.clickSkip == 2);
  fuzz::CheckFontImage(st.rawFont, bytes, 0);
  AppState expected = h.start;
  expected.rawFont = st.rawFont;
  UnpackFont(expected.fonts, expected.currentSlot, st.rawFont);
  expected.fontNames[expected.currentSlot] = {"input.fnt", h.input};
  fuzz::CheckSameState(st, expected);
  GW_FUZZ_CHECK(h.gui.StatusText(st.mainWindow, mw::kFontField) == "Font: input.fnt");

  // Saving packs the slot into the buffer first; what the slot shows is what is written.
  st.rawFont.fill(0);
  PackFont(st.fonts, -1, st.currentSlot, st.rawFont);
  std::vector<std::uint8_t> canonical;
  fuzz::PutBytesOrZero(canonical, bytes, 0, kRawFontSize);
  fuzz::CheckSameBytes(h.Save(SaveFontFile), canonical);
  GW_FUZZ_CHECK(st.clickSkip == 2);
  return 0;
}
