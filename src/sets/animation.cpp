/*
 * Plays a range of sets in the animation preview. Starting only fills the shared animation state;
 * each timer tick then draws a frame, steps to the next and counts down to the end.
 */
#include "sets/animation.h"

#include <algorithm>

#include "context/main_window.h"
#include "sets/set_drawing.h"

namespace gw {

namespace {

// Sets 3 to 5 give (5 - 3) * 10 = 20 ticks: six rounds of three sets, then 3 and 4, so set 4 stays
// shown.
constexpr int kTicksPerStep = 10;

}  // namespace

void DrawAnimationPreviewCanvas(App& app, int set) {
  ui::PixelCanvas& canvas = app.gui.BeginDrawing(app.st.mainWindow, mw::kAnimPreview);
  DrawAnimationFrame(canvas, app.st, set);
  app.gui.EndDrawing(app.st.mainWindow, mw::kAnimPreview);
}

void StartAnimation(App& app) {
  const int a = app.gui.Selected(app.st.mainWindow, mw::kAnimStart) + 1;
  const int b = app.gui.Selected(app.st.mainWindow, mw::kAnimStop) + 1;
  if (a < 1 || a > kSets || b < 1 || b > kSets) return;  // a list with nothing chosen
  if (b < a) {
    app.dialogs.Message("Error anim!", "The stop set must not come before the start set.");
    return;
  }
  AnimationState& anim = app.st.animation;
  anim.start = a;
  anim.stop = b;
  anim.running = 1;
  anim.frame = a;
  // A single set still gets its one tick, so the count reaches 0 and the animation ends.
  anim.ticksLeft = std::max(1, (b - a) * kTicksPerStep);
}

void AnimationTick(App& app) {
  AnimationState& anim = app.st.animation;
  if (anim.running != 1) return;
  DrawAnimationPreviewCanvas(app, anim.frame);
  // Stepping comes after drawing, so the start set is the first one shown.
  if (++anim.frame > anim.stop) anim.frame = anim.start;
  if (--anim.ticksLeft <= 0) anim.running = 0;
}

}  // namespace gw
