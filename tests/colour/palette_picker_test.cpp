#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "colour/colour_panel.h"
#include "colour/palette_image.h"
#include "colour/palette_picker.h"
#include "app/program.h"
#include "context/main_window.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {
namespace {

using K = ui::EventKind;

// Keeps the last state of every window it closes, so a test can look at the picker after its
// loop has ended, and the hover label's text after each event the picker handled.
struct KeepingGui : ui::FakeGui {
  std::map<ui::WindowId, Window> closed;
  std::vector<std::string> hoverTrail;
  void CloseWindow(ui::WindowId w) override {
    if (IsOpen(w)) closed[w] = Win(w);
    FakeGui::CloseWindow(w);
  }
  void RunModal(ui::WindowId w, const ui::Handler& handler) override {
    FakeGui::RunModal(w, [&](const ui::Event& e) {
      const ui::Reply r = handler(e);
      hoverTrail.push_back(Text(w, picker::kHover));
      return r;
    });
  }
};

struct PalettePicker : ::testing::Test {
  KeepingGui gui;
  ui::ScriptedDialogs dialogs;
  App app{gui, dialogs};
  AppState& st = app.st;
  ui::WindowId picker = 0;  // the id the picker will get
  void SetUp() override {
    Startup(app);
    picker = st.mainWindow + 1;
  }

  void Mouse(K kind, int x, int y, int buttons) {
    gui.Post({picker, kind, picker::kPalette, x, y, buttons, 0});
  }
  void Ok() { gui.Post({picker, K::Widget, picker::kOk, 0, 0, 0, 0}); }
  void CloseBox() { gui.Post({picker, K::Close, 0, 0, 0, 0, 0}); }

  // The picker as it was when it closed.
  const ui::FakeGui::Window& Shown() const { return gui.closed.at(picker); }
  std::string Text(int widget) const { return Shown().widgets.at(widget).text; }
  Colour Preview() const { return Shown().widgets.at(picker::kPreview).background; }
  void ExpectMainWindowBack() const {
    EXPECT_EQ(gui.active, st.mainWindow);
    EXPECT_TRUE(gui.Win(st.mainWindow).enabled);
    EXPECT_FALSE(gui.IsOpen(picker));
    EXPECT_EQ(gui.modalDepth, 0);
    EXPECT_EQ(gui.modalRunsOfModelessWindows, 0);
  }
};

TEST(PaletteText, ChosenAndCellValues) {
  struct Case {
    int value;
    const char* chosen;
    const char* cell;
  };
  const Case cases[] = {{134, "134, $86", "134, $86"},
                        {14, "14, $E", "14, $0E"},
                        {0, "0, $0", "0, $00"},
                        {255, "255, $FF", "255, $FF"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ChosenValueText(c.value), c.chosen);
    EXPECT_EQ(CellValueText(c.value), c.cell);
  }
}

TEST_F(PalettePicker, OpensOverTheMainWindowWithTheRegistersChoice) {
  OpenPalettePicker(app, kPf2);
  ASSERT_EQ(gui.closed.count(picker), 1u);
  const ui::WindowDesc& d = Shown().desc;
  const ui::Point main = gui.WindowPosition(st.mainWindow);
  EXPECT_EQ(d.title, "ATARI palette... ");
  EXPECT_EQ(d.x, main.x + 300);
  EXPECT_EQ(d.y, main.y + 150);
  EXPECT_EQ(d.width, 250);
  EXPECT_EQ(d.height, 340);
  EXPECT_TRUE(d.stayOnTop);
  EXPECT_FALSE(d.resizable);

  // The drawing area inside the sunken frame holds the whole picture.
  const ui::PixelCanvas& c = Shown().widgets.at(picker::kPalette).canvas;
  ASSERT_EQ(c.Width(), kPaletteImageWidth);
  ASSERT_EQ(c.Height(), kPaletteImageHeight);
  EXPECT_TRUE(std::equal(c.Data(), c.Data() + c.Width() * c.Height(), PaletteImage().Data()));

  EXPECT_EQ(Preview(), Rgb(44, 119, 207));
  EXPECT_EQ(Text(picker::kChosen), "134, $86");
  EXPECT_EQ(Text(picker::kHover), "134, $86");
  EXPECT_EQ(Text(picker::kOk), "OK");
  ExpectMainWindowBack();
}

TEST_F(PalettePicker, HoverNamesTheCellAndKeepsItsTextOffTheCells) {
  struct Step {
    int x, y;
    const char* hover;
  };
  const Step steps[] = {
      {64, 144, "134, $86"},  {79, 159, "134, $86"},
      {16, 16, "0, $00"},     {5, 5, "0, $00"},  // heading corner
      {150, 100, "0, $00"},                      // right margin
      {40, 280, "0, $00"},                       // bottom margin
      {143, 271, "254, $FE"},
  };
  for (const Step& s : steps) Mouse(K::MouseMove, s.x, s.y, 0);
  OpenPalettePicker(app, kLum);
  ASSERT_EQ(gui.hoverTrail.size(), std::size(steps));
  for (size_t i = 0; i < std::size(steps); ++i)
    EXPECT_EQ(gui.hoverTrail[i], steps[i].hover) << steps[i].x << "," << steps[i].y;
  EXPECT_EQ(Text(picker::kChosen), "14, $E");
  EXPECT_EQ(Preview(), Rgb(238, 238, 238));
}

TEST_F(PalettePicker, OnlyALeftPressOnACellIsTaken) {
  Mouse(K::MousePress, 32, 40, ui::kLeftButton);                     // grid line
  Mouse(K::MousePress, 40, 144, ui::kLeftButton);                    // grid line
  Mouse(K::MousePress, 70, 150, ui::kRightButton);                   // right button
  Mouse(K::MouseMove, 70, 150, ui::kLeftButton | ui::kRightButton);  // not the left alone
  Mouse(K::MousePress, 150, 150, ui::kLeftButton);                   // margin
  Ok();
  OpenPalettePicker(app, kPf0);
  EXPECT_EQ(Text(picker::kChosen), "24, $18");
  EXPECT_EQ(Preview(), Rgb(194, 119, 31));
  EXPECT_EQ(Text(picker::kHover), "134, $86");  // the hover still follows the mouse
  EXPECT_EQ(st.colours[kPf0].value, 24);
  EXPECT_EQ(st.colours[kPf0].display, Rgb(194, 119, 31));
  ExpectMainWindowBack();
}

TEST_F(PalettePicker, DragThenOkStoresTheLastAcceptedCell) {
  Mouse(K::MousePress, 70, 150, ui::kLeftButton);  // $86
  Mouse(K::MouseMove, 100, 90, ui::kLeftButton);   // $5A
  Mouse(K::MouseMove, 135, 40, ui::kLeftButton);   // $1E
  Mouse(K::MouseMove, 135, 32, ui::kLeftButton);   // grid line: not taken
  Mouse(K::MouseRelease, 135, 32, 0);
  Mouse(K::MouseMove, 20, 20, 0);  // hover only
  Ok();
  OpenPalettePicker(app, kLum);
  EXPECT_EQ(Text(picker::kChosen), "30, $1E");
  EXPECT_EQ(Preview(), Rgb(255, 226, 138));
  EXPECT_EQ(Text(picker::kHover), "0, $00");
  EXPECT_EQ(st.colours[kLum].value, 30);
  EXPECT_EQ(st.colours[kLum].display, Rgb(255, 226, 138));
  // The swatch and the left button's box show it at once; the slot's entry waits for the caller.
  const ui::PixelCanvas& swatch = gui.W(st.mainWindow, mw::kLumSwatch).canvas;
  EXPECT_EQ(swatch.ReadPixel(0, 0), Rgb(255, 226, 138));
  EXPECT_EQ(swatch.ReadPixel(25, 15), Rgb(255, 226, 138));
  EXPECT_EQ(gui.W(st.mainWindow, mw::kLmbBox).background, Rgb(255, 226, 138));
  EXPECT_EQ(st.slotColours[1][kLum], Rgb(238, 238, 238));
  ExpectMainWindowBack();

  picker = st.mainWindow + 2;
  OpenPalettePicker(app, kLum);
  EXPECT_EQ(Text(picker::kChosen), "30, $1E");
  EXPECT_EQ(Text(picker::kHover), "30, $1E");
}

TEST_F(PalettePicker, CloseBoxChangesNothing) {
  Mouse(K::MousePress, 135, 40, ui::kLeftButton);
  CloseBox();
  Ok();  // after the loop: stays queued
  OpenPalettePicker(app, kPf3);
  EXPECT_EQ(Text(picker::kChosen), "30, $1E");
  EXPECT_EQ(st.colours[kPf3].value, 68);
  EXPECT_EQ(st.colours[kPf3].display, Rgb(149, 20, 123));
  EXPECT_EQ(gui.queue.size(), 1u);
  ExpectMainWindowBack();
}

TEST_F(PalettePicker, EventsOfOtherWindowsAreDroppedWhileItRuns) {
  const ui::Event tick{st.mainWindow, K::Timer, kAnimTimer, 0, 0, 0, 0};
  const ui::Event click{st.mainWindow, K::LeftClick, mw::kBakSwatch, 5, 5, 0, 0};
  gui.Post(tick);
  gui.Post(click);
  Mouse(K::MousePress, 70, 150, ui::kLeftButton);
  gui.Post(tick);
  Ok();
  gui.Post(tick);  // after OK: left for the main loop
  OpenPalettePicker(app, kPf1);
  EXPECT_EQ(gui.dropped.size(), 3u);
  EXPECT_EQ(gui.queue.size(), 1u);
  EXPECT_EQ(st.buttons.left, kLum);  // the swatch click never arrived
  EXPECT_EQ(st.colours[kPf1].value, 134);
}

TEST_F(PalettePicker, OtherRegisterNumbersOpenNothing) {
  Ok();
  for (int reg : {0, 7, -1}) OpenPalettePicker(app, reg);
  EXPECT_TRUE(gui.closed.empty());
  EXPECT_EQ(gui.windows.size(), 1u);
  EXPECT_EQ(gui.queue.size(), 1u);
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

// The picker shows the palette in use: every cell in its colour, and a press takes that colour,
// even where a palette file's colour is the grid lines' own.
TEST_F(PalettePicker, ShowsAndTakesThePalettesColours) {
  Palette file;
  for (int v = 0; v < 256; ++v) file.colours[v] = Rgb(v, 255 - v, 100);
  file.colours[0x22] = kPaletteGridLine;
  for (const PaletteChoice& choice :
       {PaletteChoice{PaletteKind::BuiltIn, {}}, PaletteChoice{PaletteKind::Pal, {}},
        PaletteChoice{PaletteKind::Ntsc, {}}, PaletteChoice{PaletteKind::File, file}}) {
    SCOPED_TRACE(PaletteWord(choice.kind));
    st.palette = choice;
    const Palette& p = choice.Colours();
    Mouse(K::MousePress, 16 * 3 + 5, 16 * 3 + 5, ui::kLeftButton);  // $24
    Ok();
    OpenPalettePicker(app, kPf1);
    EXPECT_EQ(st.colours[kPf1].value, 0x24);
    EXPECT_EQ(st.colours[kPf1].display, p.Of(0x24));
    const ui::PixelCanvas& c = Shown().widgets.at(picker::kPalette).canvas;
    for (int hue = 0; hue < 16; ++hue)
      for (int lum = 0; lum < 8; ++lum)
        for (int corner = 0; corner < 2; ++corner) {
          const int x = 16 * (lum + 1) + 1 + 14 * corner, y = 16 * (hue + 1) + 1 + 14 * corner;
          ASSERT_EQ(c.ReadPixel(x, y), p.Of(hue * 16 + lum * 2)) << hue << " " << lum;
          ASSERT_EQ(c.ReadPixel(corner ? x + 1 : x - 1, y), kPaletteGridLine);
        }
    picker += 1;
  }
  // The file's cell of $22 is the grid lines' colour, and is taken all the same.
  Mouse(K::MousePress, 16 * 2 + 5, 16 * 3 + 5, ui::kLeftButton);
  Ok();
  OpenPalettePicker(app, kPf0);
  EXPECT_EQ(st.colours[kPf0].value, 0x22);
  EXPECT_EQ(st.colours[kPf0].display, kPaletteGridLine);
}

}  // namespace
}  // namespace gw
