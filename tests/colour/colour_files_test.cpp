/*
 * Checks the .col colour file format and the save and load buttons that use it. The byte tests
 * call the encoder and decoder directly against one reference file. The button tests queue an
 * answer for the file dialog, press a button through the main dispatcher, then look at the disk,
 * the shared state in st, the messages shown and the painted pixels. An answer has to be queued
 * before the press, because a press without one counts as a cancelled dialog.
 */
#include "colour/colour_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "colour/colour_panel.h"
#include "context/main_window.h"
#include "files/save_report.h"
#include "sets/set_files.h"
#include "started_app.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using K = ui::EventKind;

// Registers are numbered from 1, so the loop runs from 1 to kRegisters inclusive; index 0 is not
// filled in.
ColourRegisters StartColours() {
  ColourRegisters c;
  for (int i = 1; i <= kRegisters; ++i) c[i] = {kStartValues[i], kStartDisplay[i]};
  return c;
}

// Compares both halves of a register, the value and the display colour, because a load can get one
// right and the other wrong.
bool Same(const ColourRegisters& a, const ColourRegisters& b) {
  for (int i = 1; i <= kRegisters; ++i)
    if (a[i].value != b[i].value || a[i].display != b[i].display) return false;
  return true;
}

// Layout: 4 magic bytes, one value byte per register, then 4 bytes per colour as red, green, blue
// and a zero. With six registers the colours start at offset 4 + 6 = 10, so LUM is at 10, BAK at
// 14 and PF2 at 26, and the file is 34 bytes long.
const Bytes kStartFile = {
    0x47, 0x57, 0x52, 0x43,              // GWRC
    0x0E, 0x00, 0x18, 0xB8, 0x86, 0x44,  // values
    0xEE, 0xEE, 0xEE, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC2, 0x77, 0x1F, 0x00,
    0x47, 0xB7, 0x1B, 0x00, 0x2C, 0x77, 0xCF, 0x00, 0x95, 0x14, 0x7B, 0x00,
};

TEST(ColourFileBytes, StartColoursGiveTheListedBytes) {
  EXPECT_EQ(EncodeColourFile(StartColours()), kStartFile);
  const auto back = DecodeColourFile(kStartFile);
  ASSERT_TRUE(back);
  EXPECT_TRUE(Same(*back, StartColours()));
}

TEST(ColourFileBytes, DecodeRefusesOtherMagicsAndTrustsNoByte) {
  for (const Bytes& wrong : {Bytes{}, Bytes{0x47, 0x57, 0x52}, EncodeSetFile(SetCells{}),  // GWRS
                             Bytes{0x43, 0x52, 0x57, 0x47, 0, 0}})  // magic reversed
    EXPECT_FALSE(DecodeColourFile(wrong));

  // The magic alone is enough to be accepted; every value and colour that the file is too short to
  // hold reads as 0.
  const auto magicOnly = DecodeColourFile(Bytes(kStartFile.begin(), kStartFile.begin() + 4));
  ASSERT_TRUE(magicOnly);
  for (int i = 1; i <= kRegisters; ++i) {
    EXPECT_EQ((*magicOnly)[i].value, 0);
    EXPECT_EQ((*magicOnly)[i].display, 0u);
  }
  // Cut inside the colours: PF3 missing, PF2's blue kept.
  const auto cut = DecodeColourFile(Bytes(kStartFile.begin(), kStartFile.begin() + 29));
  // 29 bytes end at offset 28, which is PF2's blue (0xCF = 207). Only its zero fourth byte is
  // lost, so the colour is still whole, while PF3 would start at offset 30.
  ASSERT_TRUE(cut);
  EXPECT_EQ((*cut)[kPf2].display, Rgb(44, 119, 207));
  EXPECT_EQ((*cut)[kPf3].display, 0u);
  EXPECT_EQ((*cut)[kPf1].value, 184);

  // An opacity byte in a colour would make the canvases blend: it is dropped.
  Bytes opaque = kStartFile;
  // Offset 13 is the fourth byte of LUM's colour, which starts at offset 10.
  opaque[13] = 0x80;
  opaque.push_back(0x99);  // trailing bytes are ignored
  const auto read = DecodeColourFile(opaque);
  ASSERT_TRUE(read);
  EXPECT_EQ((*read)[kLum].display, Rgb(238, 238, 238));

  ColourRegisters high = StartColours();
  high[kLum].value = 0x1FF;  // only the low 8 bits are stored
  high[kBak].display = WithAlpha(Rgb(1, 2, 3), 200);
  // Encoding drops the same excess as decoding: 0x1FF is stored as 0xFF, and the alpha of 200
  // becomes the zero byte after 1, 2, 3.
  const Bytes written = EncodeColourFile(high);
  EXPECT_EQ(written[4], 0xFF);
  EXPECT_EQ(Bytes(written.begin() + 14, written.begin() + 18), (Bytes{1, 2, 3, 0}));
}

struct ColourFiles : FileTestApp {
  void Press(int widget) { MainDispatch(app, gui.Click(st.mainWindow, widget)); }
  void NextFont() { MainDispatch(app, {st.mainWindow, K::Menu, mw::kNextFontItem, 0, 0, 0, 0}); }
  // Reads a pixel inside the swatch, so the result shows what was painted and not just what the
  // state holds.
  Colour SwatchPixel(int reg) {
    return gui.W(st.mainWindow, RegisterSwatch(reg)).canvas.ReadPixel(5, 5);
  }
};

TEST_F(ColourFiles, SaveAlwaysEndsInCol) {
  struct Case {
    const char* typed;
    int pattern;
    const char* written;
  };
  // The extension is added whichever file pattern is selected, and an existing one is recognised
  // in capitals, so PAL.COL does not become PAL.COL.col.
  const Case cases[] = {{"pal", 1, "pal.col"}, {"PAL.COL", 0, "PAL.COL"}, {"mine", 0, "mine.col"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Reset so that the check after the press proves this very save set the skip count, not the
    // one before it.
    st.clickSkip = 0;
    Answer(Path(c.typed), c.pattern);
    Press(mw::kSaveColours);
    EXPECT_EQ(Read(Path(c.written)), kStartFile);
    EXPECT_EQ(st.clickSkip, kFileDialogSkip);
  }
  EXPECT_FALSE(fs::exists(Path("pal")));
  EXPECT_FALSE(fs::exists(Path("PAL.COL.col")));
  const auto& asked = dialogs.asked.at(0);
  EXPECT_EQ(asked.kind, "save");
  EXPECT_EQ(asked.title, "Save colors (.col)");
  EXPECT_EQ(asked.text, "Color palette (*.col)|*.col|All files (*.*)|*.*");
  EXPECT_EQ(asked.defaultFile, "");
  EXPECT_EQ(asked.patternIndex, 0);
  EXPECT_EQ(st.paintGuard, 0);  // the colour files leave the paint guard alone
  EXPECT_TRUE(Messages().empty());

  st.clickSkip = 0;
  Press(mw::kSaveColours);  // cancelled
  // The skip count is set even when the dialog is cancelled, so it cannot depend on a file being
  // written.
  EXPECT_EQ(st.clickSkip, kFileDialogSkip);
  Answer(Path("no/such/folder/x"));
  Press(mw::kSaveColours);
  ASSERT_EQ(Messages().size(), 1u);
  // The message names the path with .col added, so the extension is settled before the file is
  // opened. Being the only message, it also shows that the cancelled save stayed silent.
  EXPECT_NE(Messages()[0].find(Path("no/such/folder/x.col")), std::string::npos);
}

TEST_F(ColourFiles, LoadRecoloursTheCurrentFontOnly) {
  // Values and display colours are both changed, because they behave differently on load: display
  // colours belong to one font slot, values are shared by all of them.
  ColourRegisters saved = StartColours();
  saved[kPf1].value = 184;
  saved[kLum].value = 0x0A;
  saved[kLum].display = Rgb(10, 20, 30);
  saved[kBak].display = Rgb(40, 50, 60);
  Write(Path("mine.col"), EncodeColourFile(saved));
  NextFont();
  NextFont();
  ASSERT_EQ(st.currentSlot, 3);

  Answer(Path("mine.col"));
  Press(mw::kLoadColours);
  EXPECT_EQ(dialogs.asked.at(0).title, "Load colors (.col)");
  EXPECT_EQ(dialogs.asked.at(0).kind, "open");
  EXPECT_EQ(dialogs.asked.at(0).text, "Color palette (*.col)|*.col|All files (*.*)|*.*");
  EXPECT_EQ(st.clickSkip, kFileDialogSkip);
  EXPECT_EQ(st.paintGuard, 0);
  EXPECT_TRUE(Same(st.colours, saved));
  // The load must reach the slot table as well as the live registers, or the colours would be lost
  // at the next font change. Slots 2 and 4 are the neighbours that would show a write to the wrong
  // slot.
  EXPECT_EQ(st.slotColours[3][kLum], Rgb(10, 20, 30));
  EXPECT_EQ(st.slotColours[4][kLum], kStartDisplay[kLum]);
  EXPECT_EQ(st.slotColours[2][kBak], kStartDisplay[kBak]);
  // Repainted: the swatches, the mouse-button boxes and the canvases drawn in LUM and BAK.
  EXPECT_EQ(SwatchPixel(kLum), Rgb(10, 20, 30));
  EXPECT_EQ(SwatchPixel(kBak), Rgb(40, 50, 60));
  EXPECT_EQ(gui.W(st.mainWindow, mw::kLmbBox).background, Rgb(10, 20, 30));
  EXPECT_EQ(gui.W(st.mainWindow, mw::kRmbBox).background, Rgb(40, 50, 60));
  EXPECT_EQ(gui.W(st.mainWindow, mw::kOverview).canvas.ReadPixel(1, 1), Rgb(40, 50, 60));

  NextFont();  // font 4 keeps its own colours; the values are shared
  EXPECT_EQ(st.colours[kLum].display, kStartDisplay[kLum]);
  EXPECT_EQ(st.colours[kLum].value, 0x0A);
  EXPECT_EQ(st.colours[kPf1].value, 184);
  EXPECT_EQ(SwatchPixel(kLum), kStartDisplay[kLum]);

  // The round trip keeps a value of 184.
  st.clickSkip = 0;
  Answer(Path("again"));
  Press(mw::kSaveColours);
  // Zeroed so that only the load can bring 184 back. 184 is 0xB8, which would come back as -72 if
  // the byte were read as signed.
  st.colours[kPf1].value = 0;
  Answer(Path("again.col"));
  Press(mw::kLoadColours);
  EXPECT_EQ(st.colours[kPf1].value, 184);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ColourFiles, RefusedOrUnreadableFilesChangeNothing) {
  Write(Path("row.set"), EncodeSetFile(st.sets.Set(1)));
  Write(Path("empty.col"), {});
  const SlotColours slotsBefore = st.slotColours;
  struct Case {
    std::string path;
    bool message;
  };
  // A file that opens but lacks the magic gives a message, and that includes an empty one. A
  // cancelled dialog, a missing file and a folder are passed over silently.
  const Case cases[] = {{Path("row.set"), true},
                        {Path("empty.col"), true},
                        {"", false},
                        {Path("missing.col"), false},
                        {dir.string(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Clearing the record also empties the message list; without it the second case would find two
    // messages instead of one.
    dialogs.asked.clear();
    st.clickSkip = 0;
    Answer(c.path);
    Press(mw::kLoadColours);
    EXPECT_EQ(st.clickSkip, kFileDialogSkip);
    EXPECT_TRUE(Same(st.colours, StartColours()));
    // The slot table is compared too, since a refused load could leave the live registers intact
    // and still overwrite a slot.
    EXPECT_EQ(st.slotColours.slot, slotsBefore.slot);
    if (c.message)
      EXPECT_EQ(Messages(), std::vector<std::string>{"Error!: This file is not GWR color data!"});
    else
      EXPECT_TRUE(Messages().empty());
  }
}

}  // namespace
}  // namespace gw
