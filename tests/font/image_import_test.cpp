/*
 * Imports font sheet pictures through the main window's menu and checks the font bytes that end up
 * in the current slot. Each test writes a picture file, queues the path and the yes or no for the
 * scripted dialogs, sends the menu event and then reads the slot back. The picture is drawn by the
 * same sheet code the export uses, so mode and colours must match between drawing and reading.
 */
#include "font/image_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/main_window.h"
#include "font/glyph_test_util.h"
#include "formats/bmp_writer.h"
#include "formats/image_sheet.h"
#include "formats/png_writer.h"
#include "started_app.h"

namespace gw {
namespace {

// `font` is what a successful import must leave in slot 3, and `before` is what a refused one must
// leave there.
struct ImportImage : FileTestApp {
  RawFont font{};  // what the picture shows
  RawFont before{};

  void SetUp() override {
    FileTestApp::SetUp();
    // The multiplier is odd, so 256 bytes in a row are all different: they begin 13, 180, 91. A
    // glyph or row put in the wrong place therefore changes the comparison.
    for (int i = 0; i < kRawFontSize; ++i) font[i] = static_cast<std::uint8_t>(i * 167 + 13);
    // Slot 3 in GFX mode with colours of its own; it holds the default font until the import.
    st.currentSlot = 3;
    st.displayMode = DisplayMode::Gfx;
    testing::UseTestPalette(st);
    LoadDefaultFont(st.rawFont);
    UnpackFont(st.fonts, 3, st.rawFont);
    st.fontNames[3] = {"game.fnt", "/fonts/game.fnt"};
    // Read back from the slot through Packed, so it passes the same conversion as the values it is
    // compared with later.
    before = Packed(3);
  }
  RawFont Packed(int slot) const {
    RawFont f{};
    PackFont(st.fonts, slot, st.currentSlot, f);
    return f;
  }
  // The sheet the image export saves for `font` in the current mode and colours, at x2.
  Bytes SheetFile(bool png = true) const {
    // The picture is drawn from a copy of the state, so slot 3 keeps its old font until the import
    // itself.
    AppState other = st;
    UnpackFont(other.fonts, other.currentSlot, font);
    ui::PixelCanvas sheet(SheetSizeAt(1).width, SheetSizeAt(1).height);
    DrawFontSheet(sheet, other.fonts, other.currentSlot, ModeOf(other.displayMode), other.colours,
                  1);
    return png ? EncodePng(sheet) : EncodeBmp(sheet);
  }
  ui::Reply Import() {
    return MainDispatch(app, ui::Event{st.mainWindow, ui::EventKind::Menu, mw::kImportImageItem});
  }
};

TEST_F(ImportImage, YesReplacesTheCurrentSlotsFontAndNamesItAfterThePicture) {
  Write(Path("sheet.bmp"), SheetFile(false));
  Answer(Path("sheet.bmp"));
  dialogs.answers = {true};
  const int drawnBefore = gui.W(st.mainWindow, mw::kOverview).drawn;
  // The neighbouring slot is recorded to show that the import writes to the current slot alone.
  const RawFont slot4 = Packed(4);
  EXPECT_EQ(Import(), ui::Reply::Continue);

  // This stops the test before the lines below index an empty list.
  ASSERT_GE(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].kind, "open");
  EXPECT_EQ(dialogs.asked[0].title, "Import image (.png, .bmp)");
  EXPECT_EQ(dialogs.asked[0].text, "Image (*.png;*.bmp)|*.png;*.bmp|All files (*.*)|*.*");
  EXPECT_EQ(Questions(),
            std::vector<std::string>{"Import image...: Replace font 3 with the picture?"});
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(Packed(3) == font);
  EXPECT_TRUE(Packed(4) == slot4);
  // The slot takes the picture's name with the extension changed to .fnt, in the same folder.
  EXPECT_EQ(st.fontNames[3].shortName, "sheet.fnt");
  EXPECT_EQ(st.fontNames[3].path, Path("sheet.fnt"));
  EXPECT_EQ(gui.StatusText(st.mainWindow, mw::kFontField), "Font: sheet.fnt");
  // The import adds no undo level.
  EXPECT_EQ(st.undoCount, 0);
  EXPECT_GT(gui.W(st.mainWindow, mw::kOverview).drawn, drawnBefore);
  EXPECT_EQ(st.clickSkip, 2);
  EXPECT_EQ(st.paintGuard, 15);
}

// The picture is read in the mode and colours in use: a FONT sheet read in GFX mode gives
// other bytes, read in FONT mode the font.
TEST_F(ImportImage, ReadsInTheCurrentModeAndColours) {
  // SheetFile draws in the mode set in `st`, so FONT has to be set before the file is written and
  // GFX only afterwards.
  st.displayMode = DisplayMode::Font;
  Write(Path("sheet.png"), SheetFile());
  st.displayMode = DisplayMode::Gfx;
  Answer(Path("sheet.png"));
  dialogs.answers = {true};
  Import();
  EXPECT_FALSE(Packed(3) == font);

  // The same file now gives the font, so the mismatch above came from the mode and not from a bad
  // picture.
  st.displayMode = DisplayMode::Font;
  Answer(Path("sheet.png"));
  dialogs.answers = {true};
  Import();
  EXPECT_TRUE(Packed(3) == font);
}

TEST_F(ImportImage, NoCancelAndUnreadableFilesChangeNothing) {
  Write(Path("sheet.png"), SheetFile());
  Answer(Path("sheet.png"));
  dialogs.answers = {false};
  Import();
  EXPECT_EQ(Questions().size(), 1u);
  Import();  // cancelled
  Answer(Path("missing.png"));
  Import();
  Answer(dir.string());  // a folder
  Import();
  // Still only the question of the first import: a cancelled dialog, a missing file and a folder
  // all end before it is asked.
  EXPECT_EQ(Questions().size(), 1u);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(Packed(3) == before);
  EXPECT_EQ(dialogs.asked.size(), 5u);  // four dialogs and the one question
}

TEST_F(ImportImage, PicturesThatAreNoSheetAreRefusedWithoutAQuestion) {
  Bytes wrongSize = EncodePng(ui::PixelCanvas(256, 48));
  Bytes cut = SheetFile();
  // Half of the file keeps the PNG signature, so it is recognised as a PNG and fails only when the
  // data runs out.
  cut.resize(cut.size() / 2);
  const struct {
    const char* name;
    Bytes bytes;
    std::string why;
  } cases[] = {
      {"short.png", wrongSize,
       "The picture is 256x48 pixels; a font sheet is 256x64, 512x128, 768x192 or 1024x256, or "
       "its upper half alone 256x32, 512x64, 768x96 or 1024x128."},
      {"sheet.fnt", Bytes(1024, 0x55), "This file is not a PNG or BMP picture."},
      {"cut.png", cut, "The PNG picture is damaged (the file ends early)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is emptied so that each case sees only its own message.
    dialogs.asked.clear();
    Write(Path(c.name), c.bytes);
    Answer(Path(c.name));
    // A yes stands ready, so a question asked by mistake would go on to the import and not stop at
    // a missing answer.
    dialogs.answers = {true};
    Import();
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Error!: Cannot import " + Path(c.name) + "\n" + c.why});
    EXPECT_TRUE(Questions().empty());
    EXPECT_TRUE(Packed(3) == before);
    // The unused yes must not carry over into the next case.
    dialogs.answers.clear();
  }
}

}  // namespace
}  // namespace gw
