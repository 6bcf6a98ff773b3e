#pragma once

#include "context/app.h"

namespace gw {

// The Start button: plays the sets from "Anim start" to "Anim stop", ten ticks per set after
// the first. A stop set before the start set is refused with an "Error anim!" box and a running
// animation goes on with its old range; Start while playing restarts with the new range.
void StartAnimation(App& app);

// One tick of the animation timer: while the animation runs, shows the next set in the
// animation preview and counts down; the preview keeps the last set shown. A range of one set
// shows it once and stops.
void AnimationTick(App& app);

// Draws set n into the animation preview of the main window.
void DrawAnimationPreviewCanvas(App& app, int set);

}  // namespace gw
