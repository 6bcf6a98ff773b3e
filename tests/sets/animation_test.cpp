/*
 * Plays ranges of sets in the preview by calling AnimationTick directly, without a timer. The sets
 * are filled so that the position of the lit cell tells which one is drawn. Choose picks the
 * range, StartAnimation arms it, and PlayToTheEnd collects the frames as a string of digits to
 * compare.
 */
#include "sets/animation.h"

#include <gtest/gtest.h>

#include "context/main_window.h"
#include "started_app.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {
namespace {

constexpr int kSolid = 0x60;

struct Animation : StartedApp {
  // Set n shows a solid glyph in cell n - 1 only, so the preview tells the sets apart.
  void SetUp() override {
    Startup(app);
    for (auto& row : st.fonts.Glyph(1, kSolid).px) row.fill(1);
    for (int n = 1; n <= kSetCells; ++n) st.sets.Set(n)[n - 1] = kSolid;
  }
  void Choose(int start, int stop) {
    // The lists count from 0, the sets from 1.
    gui.SetSelected(st.mainWindow, mw::kAnimStart, start - 1);
    gui.SetSelected(st.mainWindow, mw::kAnimStop, stop - 1);
  }
  const ui::FakeGui::Widget& Preview() const { return gui.W(st.mainWindow, mw::kAnimPreview); }
  // The set in the preview, or 0 for none.
  int Shown() const {
    // Samples the middle of each 16-pixel cell: cell 6 is column 1, row 1, so pixel (24, 24).
    for (int k = 0; k < kSetCells; ++k)
      if (Preview().canvas.ReadPixel(16 * (k % 5) + 8, 16 * (k / 5) + 8) ==
          st.colours.Display(kLum))
        return k + 1;
    return 0;
  }
  // Ticks until the animation ends; the sets shown, one digit each.
  std::string PlayToTheEnd() {
    std::string shown;
    // The bound ends the loop even if the animation does not stop by itself.
    for (int i = 0; i < 1000 && st.animation.running == 1; ++i) {
      AnimationTick(app);
      // One digit is enough for sets 1 to 9; 0 means no set was seen.
      shown += static_cast<char>('0' + Shown());
    }
    return shown;
  }
};

TEST_F(Animation, PlaysTenTicksPerStepAndKeepsTheLastFrame) {
  struct Case {
    int start, stop;
    std::string shown;
  };
  // A range lasts 10 * (stop - start) ticks: 3 to 5 gives 20, six full rounds and two more frames,
  // so set 4 stays on show.
  const Case cases[] = {
      {1, 2, "1212121212"},
      {3, 5, "34534534534534534534"},
      {1, 5, std::string("1234512345") + "1234512345" + "1234512345" + "1234512345"},
      {2, 2, "2"},  // a single set is shown once, then the animation stops
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " to " << c.stop);
    Choose(c.start, c.stop);
    StartAnimation(app);
    EXPECT_EQ(st.animation.start, c.start);
    EXPECT_EQ(st.animation.stop, c.stop);
    EXPECT_EQ(PlayToTheEnd(), c.shown);
    EXPECT_EQ(st.animation.running, 0);
    EXPECT_EQ(st.animation.ticksLeft, 0);
    const int drawn = Preview().drawn;
    AnimationTick(app);  // a tick while stopped does nothing
    EXPECT_EQ(Preview().drawn, drawn);
    EXPECT_EQ(Shown(), c.shown.back() - '0');
  }
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(Animation, AReversedRangeIsRefusedAndTheRunningAnimationGoesOn) {
  Choose(1, 2);
  StartAnimation(app);
  AnimationTick(app);
  const AnimationState before = st.animation;
  Choose(5, 3);
  StartAnimation(app);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].kind, "message");
  EXPECT_EQ(dialogs.asked[0].title, "Error anim!");
  EXPECT_FALSE(dialogs.asked[0].text.empty());
  EXPECT_EQ(st.animation.running, before.running);
  EXPECT_EQ(st.animation.start, before.start);
  EXPECT_EQ(st.animation.stop, before.stop);
  EXPECT_EQ(st.animation.frame, before.frame);
  EXPECT_EQ(st.animation.ticksLeft, before.ticksLeft);
  // One of the ten ticks was used before the refusal, so nine remain, beginning with set 2.
  EXPECT_EQ(PlayToTheEnd(), "212121212");
}

TEST_F(Animation, StartWhilePlayingRestartsWithTheNewRange) {
  Choose(1, 3);
  StartAnimation(app);
  for (int i = 0; i < 4; ++i) AnimationTick(app);
  Choose(4, 5);
  StartAnimation(app);
  EXPECT_EQ(st.animation.frame, 4);
  EXPECT_EQ(st.animation.ticksLeft, 10);
  EXPECT_EQ(PlayToTheEnd(), "4545454545");
}

TEST_F(Animation, APaintedGlyphShowsAtTheNextTick) {
  Choose(1, 2);
  StartAnimation(app);
  AnimationTick(app);
  st.fonts.Glyph(1, kSolid).Set(4, 4, 0);  // the preview's sample point for set 1
  // The canvas keeps the old drawing until a tick paints it again.
  EXPECT_EQ(Shown(), 1);
  AnimationTick(app);
  AnimationTick(app);
  // The first of the two ticks drew set 2; the second came back to set 1, whose sample point is
  // now clear.
  EXPECT_EQ(Shown(), 0);
}

}  // namespace
}  // namespace gw
