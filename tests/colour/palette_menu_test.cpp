// Choosing a palette: the display colours of the registers and of every slot follow it, the
// menu's marks say which is shown, the picker's cells are its colours, and palette files and
// the command lines' words name one.
#include "colour/palette_menu.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "context/main_window.h"
#include "context/palette_change.h"
#include "started_app.h"

namespace gw {
namespace {

using K = ui::EventKind;

// A palette file's bytes: each value's colour made of its number, the odd ones apart.
FileTestApp::Bytes TestPaletteFile(std::size_t size = kPaletteFileSize) {
  FileTestApp::Bytes bytes(size, 0);
  for (std::size_t v = 0; v < 256 && 3 * v + 2 < size; ++v) {
    bytes[3 * v] = static_cast<std::uint8_t>(v);
    bytes[3 * v + 1] = static_cast<std::uint8_t>(255 - v);
    bytes[3 * v + 2] = static_cast<std::uint8_t>(v % 2 ? 7 : 100);
  }
  return bytes;
}

struct Palettes : FileTestApp {
  bool Marked(int item) const { return gui.MenuChecked(st.mainWindow, item); }
  std::vector<bool> Marks() const {
    return {Marked(mw::kBuiltInPaletteItem), Marked(mw::kPalPaletteItem),
            Marked(mw::kNtscPaletteItem)};
  }
  ui::Reply Menu(int item) { return MainDispatch(app, {st.mainWindow, K::Menu, item, 0, 0, 0, 0}); }
};

TEST_F(Palettes, EveryDisplayColourFollowsAndComesBack) {
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));
  // Slot 2 keeps a PF0 of its own, picked there as $B8; PF3 is $F6, hue F's twin of $16.
  st.slotColours[2][kPf0] = BuiltInPalette().Of(0xB8);
  st.colours[kPf3] = {0xF6, BuiltInPalette().Of(0xF6)};
  StoreSlotColours(st);
  const AppState start = st;

  Menu(mw::kPalPaletteItem);
  EXPECT_EQ(st.palette.kind, PaletteKind::Pal);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false}));
  for (int i = 1; i <= kRegisters; ++i) {
    EXPECT_EQ(st.colours[i].value, start.colours[i].value) << i;
    EXPECT_EQ(st.colours[i].display, PalPalette().Of(st.colours[i].value)) << i;
    EXPECT_EQ(st.slotColours[1][i], st.colours[i].display) << i;
  }
  EXPECT_EQ(st.colours[kPf3].display, PalPalette().Of(0xF6));  // not $16's
  EXPECT_EQ(st.slotColours[2][kPf0], PalPalette().Of(0xB8));
  EXPECT_EQ(st.slotColours[2][kPf1], PalPalette().Of(0xB8));
  // What is drawn follows: the LUM swatch and the glyph editor's set pixels.
  EXPECT_EQ(gui.W(st.mainWindow, mw::kLumSwatch).canvas.ReadPixel(5, 5),
            PalPalette().Of(kStartValues[kLum]));

  Menu(mw::kNtscPaletteItem);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(st.slotColours[2][kPf0], NtscPalette().Of(0xB8));
  Menu(mw::kBuiltInPaletteItem);
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));
  for (int i = 1; i <= kRegisters; ++i) EXPECT_EQ(st.colours[i].display, start.colours[i].display);
  EXPECT_EQ(st.slotColours.slot, start.slotColours.slot);
}

TEST_F(Palettes, APaletteFileIsLoadedOrRefusedWhole) {
  Write(Path("good.act"), TestPaletteFile(kPaletteFileSize + kPaletteFileTrailer));
  Write(Path("short.pal"), TestPaletteFile(767));
  Write(Path("big.pal"), TestPaletteFile(1536));
  const AppState before = st;
  for (const char* bad : {"short.pal", "big.pal", "missing.pal"}) {
    SCOPED_TRACE(bad);
    Answer(Path(bad));
    Menu(mw::kLoadPaletteItem);
    ASSERT_FALSE(dialogs.asked.empty());
    const auto& box = dialogs.asked.back();
    EXPECT_EQ(box.title, "Error!");
    EXPECT_NE(box.text.find("Cannot open " + Path(bad)), std::string::npos) << box.text;
    if (std::string(bad) != "missing.pal") {
      EXPECT_NE(box.text.find(std::string(bad) == "big.pal" ? "is 1536 bytes" : "is 767 bytes"),
                std::string::npos)
          << box.text;
    }
    EXPECT_EQ(st.palette, before.palette);
    EXPECT_EQ(st.slotColours.slot, before.slotColours.slot);
  }
  Answer(Path("good.act"));
  Menu(mw::kLoadPaletteItem);
  EXPECT_EQ(dialogs.asked.back().title, kLoadPaletteTitle);
  EXPECT_EQ(dialogs.asked.back().text, kPalettePatterns);
  ASSERT_EQ(st.palette.kind, PaletteKind::File);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(st.colours[kPf2].display, Rgb(0x86, 255 - 0x86, 100));  // $86 in the file
  EXPECT_EQ(st.colours[kLum].display, Rgb(0x0E, 255 - 0x0E, 100));
}

TEST(PaletteOfArgument, WordsOrAFile) {
  EXPECT_EQ(PaletteOfArgument("pal")->kind, PaletteKind::Pal);
  EXPECT_EQ(PaletteOfArgument("ntsc")->kind, PaletteKind::Ntsc);
  EXPECT_EQ(PaletteOfArgument("builtin")->kind, PaletteKind::BuiltIn);
  const Result<PaletteChoice> missing = PaletteOfArgument("/no/such/NTSC");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.reason().rfind("/no/such/NTSC: ", 0), 0u) << missing.reason();
}

}  // namespace
}  // namespace gw
