/*
 * Checks the colour panel: which register each mouse button draws with, how swatch clicks and the
 * display mode change that, and how display colours move between font slots. The tests call the
 * panel functions directly on a started app and read the results from st and from the fake
 * window's boxes and swatches. The button registers live in st.buttons, and the boxes show them
 * only after a repaint, so state and boxes are checked separately.
 */
#include <gtest/gtest.h>

#include "colour/colour_panel.h"
#include "colour/palette_picker.h"
#include "context/app.h"
#include "context/main_window.h"
#include "started_app.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {
namespace {

struct ColourPanel : StartedApp {
  Colour Box(int widget) const { return gui.W(st.mainWindow, widget).background; }
  // The swatch's colour, or 1 when its drawing area is not one colour.
  Colour Swatch(int widget) const {
    // Every pixel is compared with the top left one, so a swatch that is only partly repainted
    // fails the test.
    const ui::PixelCanvas& c = gui.W(st.mainWindow, widget).canvas;
    const Colour first = c.ReadPixel(0, 0);
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x)
        if (c.ReadPixel(x, y) != first) return 1;
    return first;
  }
  void Click(int swatch, ui::EventKind kind) {
    SwatchClick(app, {st.mainWindow, kind, swatch, 5, 5, 0, 0});
  }
};

constexpr Colour kLightGrey = Rgb(238, 238, 238);

TEST_F(ColourPanel, ShowsButtonRegistersAndSwatches) {
  RefreshColourPanel(app);
  EXPECT_EQ(Box(mw::kLmbBox), kLightGrey);
  EXPECT_EQ(Box(mw::kRmbBox), Rgb(0, 0, 0));
  for (int i = 1; i <= kRegisters; ++i)
    EXPECT_EQ(Swatch(RegisterSwatch(i)), st.colours.Display(i)) << "register " << i;
  EXPECT_EQ(gui.W(st.mainWindow, mw::kLumSwatch).canvas.Width(), 26);

  // A register number outside 1-5 leaves its box as it was.
  st.buttons.right = kPf3;
  // PF3 starts as Rgb(149, 20, 123), so if the box were repainted the black expected below would
  // be gone.
  RefreshColourPanel(app);
  EXPECT_EQ(Box(mw::kRmbBox), Rgb(0, 0, 0));
}

TEST_F(ColourPanel, SwatchClicksFollowTheDisplayMode) {
  using K = ui::EventKind;
  struct Case {
    DisplayMode mode;
    int swatch;
    K kind;
    int left, right;  // afterwards
  };
  // Font mode accepts only the LUM and BAK swatches. Gfx mode refuses LUM and PF3 but takes BAK,
  // PF1 and PF2. A right click on LUM in Font mode shows that both buttons may hold the same
  // register.
  const Case cases[] = {
      {DisplayMode::Font, mw::kPf1Swatch, K::LeftClick, kLum, kBak},
      {DisplayMode::Font, mw::kLumSwatch, K::RightClick, kLum, kLum},
      {DisplayMode::Font, mw::kBakSwatch, K::LeftClick, kBak, kBak},
      {DisplayMode::Font, mw::kPf3Swatch, K::RightClick, kLum, kBak},
      {DisplayMode::Font, mw::kBakSwatch, K::MouseMove, kLum, kBak},
      {DisplayMode::Gfx, mw::kLumSwatch, K::LeftClick, kPf0, kBak},
      {DisplayMode::Gfx, mw::kPf3Swatch, K::RightClick, kPf0, kBak},
      {DisplayMode::Gfx, mw::kPf2Swatch, K::LeftClick, kPf2, kBak},
      {DisplayMode::Gfx, mw::kPf1Swatch, K::RightClick, kPf0, kPf1},
      {DisplayMode::Gfx, mw::kBakSwatch, K::LeftClick, kBak, kBak},
      {DisplayMode::Gfx, mw::kPf2Swatch, K::MousePress, kPf0, kBak},
  };
  for (const Case& c : cases) {
    st.displayMode = c.mode;
    // The registers are set directly, without a repaint, so the boxes still show the previous case
    // until the click is handled.
    st.buttons.left = c.mode == DisplayMode::Font ? kLum : kPf0;
    st.buttons.right = kBak;
    SwatchClick(app, {st.mainWindow, c.kind, c.swatch, 5, 5, 0, 0});
    SCOPED_TRACE(::testing::Message() << "swatch " << c.swatch << " kind " << int(c.kind));
    EXPECT_EQ(st.buttons.left, c.left);
    EXPECT_EQ(st.buttons.right, c.right);
    // Even a refused click must repaint: in the first Gfx row LUM is refused, yet the left box has
    // to change from LUM to PF0. Other events are left out, since the boxes may still show an
    // earlier row.
    if (c.kind == K::LeftClick || c.kind == K::RightClick) {
      EXPECT_EQ(Box(mw::kLmbBox), st.colours.Display(c.left));
      EXPECT_EQ(Box(mw::kRmbBox), st.colours.Display(c.right));
    }
  }
}

TEST_F(ColourPanel, ClickSkipSwallowsEventsFirst) {
  gui.SetBackground(st.mainWindow, mw::kLmbBox, Rgb(9, 9, 9));
  // The move and the first click use up one count each, 2 to 1 to 0, so the second click is the
  // first to act. A move counts although it would do nothing by itself.
  st.clickSkip = 2;
  Click(mw::kBakSwatch, ui::EventKind::MouseMove);
  Click(mw::kBakSwatch, ui::EventKind::LeftClick);
  EXPECT_EQ(st.clickSkip, 0);
  EXPECT_EQ(st.buttons.left, kLum);
  EXPECT_EQ(Box(mw::kLmbBox), Rgb(9, 9, 9));  // not even repainted
  Click(mw::kBakSwatch, ui::EventKind::LeftClick);
  EXPECT_EQ(st.buttons.left, kBak);
  EXPECT_EQ(Box(mw::kLmbBox), Rgb(0, 0, 0));
}

TEST_F(ColourPanel, ModeChangeKeepsTheGfxChoice) {
  const int drawnBefore = gui.W(st.mainWindow, mw::kGlyphEditor).drawn;
  ChangeDisplayMode(app);
  EXPECT_EQ(st.displayMode, DisplayMode::Gfx);
  // The button names the mode it leads to, not the current one.
  EXPECT_EQ(gui.Text(st.mainWindow, mw::kModeButton), "Change FONT");
  EXPECT_EQ(st.buttons.left, kPf0);
  EXPECT_EQ(st.buttons.right, kBak);
  EXPECT_EQ(Box(mw::kLmbBox), st.colours.Display(kPf0));
  EXPECT_GT(gui.W(st.mainWindow, mw::kGlyphEditor).drawn, drawnBefore);  // everything redrawn

  // Picks registers other than the Gfx defaults PF0 and BAK, so that the last mode change can tell
  // a remembered choice from a reset one.
  Click(mw::kPf2Swatch, ui::EventKind::LeftClick);
  Click(mw::kPf1Swatch, ui::EventKind::RightClick);
  ChangeDisplayMode(app);
  EXPECT_EQ(st.displayMode, DisplayMode::Font);
  EXPECT_EQ(gui.Text(st.mainWindow, mw::kModeButton), "Change GFX");
  EXPECT_EQ(st.buttons.left, kLum);
  EXPECT_EQ(st.buttons.right, kBak);
  EXPECT_EQ(Box(mw::kLmbBox), kLightGrey);

  ChangeDisplayMode(app);
  EXPECT_EQ(st.buttons.left, kPf2);
  EXPECT_EQ(st.buttons.right, kPf1);
  EXPECT_EQ(Box(mw::kRmbBox), st.colours.Display(kPf1));
}

TEST_F(ColourPanel, SlotExchangeKeepsDisplayColoursPerSlot) {
  const Colour picked = Rgb(255, 226, 138);
  // Puts the live display colours away in slot 1 and brings in those of slot 3. The exchange is
  // given its slots as arguments, so the test sets currentSlot itself; StoreSlotColours below
  // files the picked colour under that slot.
  ExchangeSlotColours(st, 1, 3);
  st.currentSlot = 3;
  // Pick $1E for PF0 as the "<" button does: the picker, then the slot's entry.
  const ui::WindowId picker = 1 + st.mainWindow;  // the next window the fake opens
  // The events are queued first because the picker handles them inside OpenPalettePicker, which
  // returns with the choice already made. The press at 135, 40 lands on $1E, which is the value
  // 30.
  gui.Post({picker, ui::EventKind::MousePress, picker::kPalette, 135, 40, ui::kLeftButton, 0});
  gui.Post({picker, ui::EventKind::Widget, picker::kOk, 0, 0, 0, 0});
  OpenPalettePicker(app, kPf0);
  StoreSlotColours(st);
  ASSERT_EQ(st.colours[kPf0].value, 30);
  EXPECT_EQ(st.slotColours[3][kPf0], picked);
  EXPECT_EQ(st.slotColours[1][kPf0], kStartDisplay[kPf0]);

  // Slot 4 still has the start colour, and going back to slot 3 must restore the picked one from
  // the table.
  ExchangeSlotColours(st, 3, 4);
  EXPECT_EQ(st.colours.Display(kPf0), kStartDisplay[kPf0]);
  ExchangeSlotColours(st, 4, 3);
  EXPECT_EQ(st.colours.Display(kPf0), picked);
  EXPECT_EQ(st.colours[kPf0].value, 30);  // one value for every slot

  // Slots outside 1-10 change nothing at all.
  const SlotColours before = st.slotColours;
  // Each pair has one bad slot and one good one, so a check on just one side would not do. With 0
  // and 4, loading slot 4 anyway would replace the picked colour with the start colour.
  for (auto [from, to] : {std::pair{0, 4}, {3, 11}, {-1, 3}}) {
    ExchangeSlotColours(st, from, to);
    EXPECT_EQ(st.colours.Display(kPf0), picked);
    EXPECT_EQ(st.slotColours.slot, before.slot);
  }
}

}  // namespace
}  // namespace gw
