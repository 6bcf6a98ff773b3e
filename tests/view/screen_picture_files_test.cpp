#include "view/screen_picture_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font/glyph_test_util.h"
#include "formats/png_writer.h"
#include "formats/screen_picture.h"
#include "stores/atari_palette.h"
#include "view/view_test_app.h"

namespace gw {
namespace {

using testing::Bytes;

// The view editor open on slot 3, which holds a few glyphs laid out on the map, in colours of
// its own.
struct ScreenFiles : testing::ViewApp {
  RawFont font{};
  void SetUp() override {
    ViewApp::SetUp();
    for (int i = 0; i < kRawFontSize; ++i) font[i] = static_cast<std::uint8_t>(i * 167 + 13);
    st.currentSlot = 3;
    st.rawFont = font;
    UnpackFont(st.fonts, 3, st.rawFont);
    testing::UseTestPalette(st);
    for (int x = 0; x < 6; ++x) st.view.At(2 + x, 1) = x == 4 ? kViewEmpty : 10 + x;
    st.view.At(3, 2) = 12 + kViewInverseOffset;
    st.exportRegion = {2, 1, 5, 3};
    PressViewEditorButton();
  }
  RawFont Packed(int slot) const {
    RawFont f{};
    PackFont(st.fonts, slot, st.currentSlot, f);
    return f;
  }
};

// The ending chooses the kind; a name without .png or .bmp gets .png, whatever the pattern.
TEST_F(ScreenFiles, SaveWritesTheExportRegionAtScale1ByTheNamesEnding) {
  const struct {
    const char* typed;
    int pattern;
    DisplayMode mode;
    const char* written;
    PictureKind kind;
  } cases[] = {
      {"title", 0, DisplayMode::Font, "title.png", PictureKind::Png},
      {"title.BMP", 0, DisplayMode::Gfx, "title.BMP", PictureKind::Bmp},
      {"shot.png", 1, DisplayMode::Gfx, "shot.png", PictureKind::Png},
      {"shot.bmp.txt", 1, DisplayMode::Font, "shot.bmp.txt.png", PictureKind::Png},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    dialogs.asked.clear();
    st.displayMode = c.mode;
    Answer(Path(c.typed), c.pattern);
    EditorMenu(ve::kSaveScreenItem);
    const Bytes written = Read(Path(c.written));
    EXPECT_EQ(written, EncodeScreenPicture(ScreenOf(st), ModeOf(c.mode), st.exportRegion, 1, c.kind,
                                           BuiltInPalette()));
    EXPECT_EQ(written[0], c.kind == PictureKind::Bmp ? 'B' : 0x89);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].kind, "save");
    EXPECT_EQ(dialogs.asked[0].title, "Save screen picture (.png, .bmp)");
    EXPECT_EQ(dialogs.asked[0].text,
              "PNG Image (*.png)|*.png|BMP Image (*.bmp)|*.bmp|All files (*.*)|*.*");
  }
  // 5 x 3 cells of 8 x 8 pixels.
  const Result<ScreenRead> read =
      ReadScreenPicture(Read(Path("title.png")), ModeOf(DisplayMode::Font), {}, BuiltInPalette());
  ASSERT_TRUE(read) << read.reason();
  EXPECT_EQ(read->columns, 5);
  EXPECT_EQ(read->rows, 3);
}

TEST_F(ScreenFiles, SaveRefusesARegionThatIsEmptyOrDoesNotFit) {
  for (const ExportRegion& region : {ExportRegion{10, 0, 50, 4}, ExportRegion{0, 0, 0, 4}}) {
    dialogs.asked.clear();
    st.exportRegion = region;
    Answer(Path("none.png"));
    EditorMenu(ve::kSaveScreenItem);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].substr(0, 32), "Error!: The region of Export Vie");
    EXPECT_EQ(dialogs.asked.size(), 1u);  // no dialog
    EXPECT_FALSE(std::filesystem::exists(Path("none.png")));
    dialogs.files.clear();
  }
}

// Yes: the picture's glyphs replace slot 3's, its cells the view from the top-left, its
// colours the registers and slot 3's own colours; the rest of the map is emptied, the other
// slots keep theirs, and everything is drawn again.
TEST_F(ScreenFiles, ImportReplacesTheFontTheViewAndTheColours) {
  st.displayMode = DisplayMode::Gfx;
  Screen screen;
  screen.font[8 * 0 + 3] = 0x1B;  // BAK, PF0, PF1, PF2 in this order
  for (int x = 0; x < 3; ++x) screen.view.At(x, 0) = 0;
  screen.colours[kBak] = {0x86, AtariColour(0x86)};
  screen.colours[kPf0] = {0x18, AtariColour(0x18)};
  screen.colours[kPf1] = {0xB8, AtariColour(0xB8)};
  screen.colours[kPf2] = {0x44, AtariColour(0x44)};
  Write(Path("title.png"), EncodeScreenPicture(screen, ModeOf(DisplayMode::Gfx), {0, 0, 3, 1}, 2,
                                               PictureKind::Png, BuiltInPalette()));
  const RawFont slot1 = Packed(1);
  const SlotPalette slot2Colours = st.slotColours[2];
  const int lumBefore = st.colours[kLum].value;
  const int drawn = ViewDrawn();

  Answer(Path("title.png"));
  dialogs.answers = {true};
  EditorMenu(ve::kImportScreenItem);
  EXPECT_TRUE(Messages().empty());
  ASSERT_EQ(dialogs.asked.size(), 2u);
  EXPECT_EQ(dialogs.asked[0].kind, "open");
  EXPECT_EQ(dialogs.asked[0].title, "Import screen picture (.png, .bmp)");
  EXPECT_EQ(dialogs.asked[0].text, "Image (*.png;*.bmp)|*.png;*.bmp|All files (*.*)|*.*");
  EXPECT_EQ(Questions(), std::vector<std::string>{"Import Screen Picture...: Replace font 3, the "
                                                  "view and the colours with the picture?\n(Undo "
                                                  "in the View Editor takes back only the view.)"});
  RawFont expected{};
  expected[3] = 0x1B;
  EXPECT_TRUE(Packed(3) == expected);
  EXPECT_TRUE(Packed(1) == slot1);
  ViewMap view;
  for (int x = 0; x < 3; ++x) view.At(x, 0) = 0;
  EXPECT_EQ(st.view, view);
  for (int reg : {kBak, kPf0, kPf1, kPf2}) {
    EXPECT_EQ(st.colours[reg].value, screen.colours[reg].value) << reg;
    EXPECT_EQ(st.colours[reg].display, screen.colours[reg].display) << reg;
    EXPECT_EQ(st.slotColours[3][reg], screen.colours[reg].display) << reg;
  }
  EXPECT_EQ(st.colours[kLum].value, lumBefore);  // not in a GFX picture
  EXPECT_EQ(st.slotColours[2], slot2Colours);
  EXPECT_GT(ViewDrawn(), drawn);
  EXPECT_EQ(ViewCanvas().ReadPixel(16 * 1 + 4, 2 * 3), AtariColour(0x18));  // PF0 in cell 1
}

// After a Yes the picture's cells are the export region from 0, 0, as far as a region reaches,
// shown in the export window while it is open, and the slot's font is named after the picture
// in the status bar, as after a load.
TEST_F(ScreenFiles, ImportMakesThePicturesCellsTheRegionAndNamesTheFontAfterIt) {
  const struct {
    int columns, rows;
    const char* file;
    ExportRegion region;
    const char* font;
  } cases[] = {
      {40, 24, "title.png", {0, 0, 40, 24}, "title.fnt"},
      {40, 25, "tall.screen.PNG", {0, 0, 40, 25}, "tall.screen.fnt"},
      {60, 40, "whole", {0, 0, 59, 39}, "whole.fnt"},
      {3, 1, "small.bmp", {0, 0, 3, 1}, "small.fnt"},
  };
  EditorMenu(ve::kExportItem);
  ASSERT_NE(Export(), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Screen screen;
    screen.colours = st.colours;
    screen.font[8 + 2] = 0x81;
    for (int y = 0; y < c.rows; ++y)
      for (int x = 0; x < c.columns; ++x) screen.view.At(x, y) = (x + y) % 2;
    Write(Path(c.file),
          EncodeScreenPicture(screen, ModeOf(DisplayMode::Font), {0, 0, c.columns, c.rows}, 1,
                              PictureKind::Png, BuiltInPalette()));
    Answer(Path(c.file));
    dialogs.answers = {true};
    EditorMenu(ve::kImportScreenItem);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(st.exportRegion, c.region);
    EXPECT_EQ(gui.Text(Export(), vx::kWidthField), std::to_string(c.region.width));
    EXPECT_EQ(gui.Text(Export(), vx::kHeightField), std::to_string(c.region.height));
    EXPECT_EQ(gui.Selected(Export(), vx::kHeightUpDown), c.region.height);
    EXPECT_EQ(gui.Text(Export(), vx::kStartXField), "0");
    EXPECT_EQ(st.fontNames[3].shortName, c.font);
    EXPECT_EQ(st.fontNames[3].path, Path(c.font));
    EXPECT_EQ(gui.StatusText(st.mainWindow, mw::kFontField), std::string("Font: ") + c.font);
  }
}

// No, a cancelled dialog, an unreadable file and a picture that is no screen change nothing;
// the last is refused with its reason and without the question.
TEST_F(ScreenFiles, ImportThatDoesNotHappenChangesNothing) {
  Write(Path("title.png"),
        EncodeScreenPicture(ScreenOf(st), ModeOf(DisplayMode::Font), {0, 0, 8, 3}, 1,
                            PictureKind::Png, BuiltInPalette()));
  Write(Path("odd.png"), EncodePng(ui::PixelCanvas(20, 8)));
  const AppState before = st;
  const auto unchanged = [&] {
    EXPECT_TRUE(Packed(3) == font);
    EXPECT_EQ(st.view, before.view);
    for (int reg = kLum; reg <= kPf3; ++reg) {
      EXPECT_EQ(st.colours[reg].value, before.colours[reg].value);
      EXPECT_EQ(st.colours[reg].display, before.colours[reg].display);
    }
    EXPECT_EQ(st.slotColours[3], before.slotColours[3]);
    EXPECT_EQ(st.exportRegion, before.exportRegion);
    EXPECT_EQ(st.fontNames[3].shortName, before.fontNames[3].shortName);
  };

  Answer(Path("title.png"));
  dialogs.answers = {false};
  EditorMenu(ve::kImportScreenItem);
  EXPECT_EQ(Questions().size(), 1u);
  unchanged();

  EditorMenu(ve::kImportScreenItem);  // cancelled
  Answer(Path("missing.png"));
  EditorMenu(ve::kImportScreenItem);
  EXPECT_TRUE(Messages().empty());
  unchanged();

  dialogs.asked.clear();
  Answer(Path("odd.png"));
  dialogs.answers = {true};
  EditorMenu(ve::kImportScreenItem);
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "Error!: Cannot import " + Path("odd.png") +
                            "\nThe picture is 20x8 pixels, not whole cells of 8x8 pixels; the "
                            "largest screen picture within it is 16x8."});
  EXPECT_TRUE(Questions().empty());
  unchanged();
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

// A picture whose ink the machine cannot show in its own hue: the question says so, and the
// import goes on in the palette shown.
TEST_F(ScreenFiles, TheQuestionSaysWhenTheInkIsNotInThePapersHue) {
  st.palette = {PaletteKind::Ntsc, {}};
  ui::PixelCanvas title(8, 8, NtscPalette().Of(0x86));
  title.FillBox(2, 2, 3, 3, NtscPalette().Of(0x1C));
  Write(Path("title.png"), EncodePng(title));
  Answer(Path("title.png"));
  dialogs.answers = {true};
  EditorMenu(ve::kImportScreenItem);
  EXPECT_EQ(Questions(), std::vector<std::string>{
                             std::string(kImportScreenQuestionTitle) +
                             ": Replace font 3, the view and the colours with the picture?\n"
                             "(Undo in the View Editor takes back only the view.)\n"
                             "On the Atari the ink shows in the paper's hue."});
  EXPECT_EQ(st.colours[kBak].value, 0x86);
  EXPECT_EQ(st.colours[kBak].display, NtscPalette().Of(0x86));
  EXPECT_EQ(st.colours[kLum].value & 0x0F, 0x0C);
}

}  // namespace
}  // namespace gw
