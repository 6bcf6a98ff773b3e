#pragma once

#include <vector>

#include "context/app.h"
#include "context/routes.h"
#include "ui/gui.h"

namespace gw {

// Widgets of the "Copy Range to Slot..." window.
namespace rc {
enum Widget {
  kFromLabel = 1,
  kFrom,
  kToLabel,
  kTo,
  kSlotLabel,
  kSlot,
  kAtLabel,
  kAt,
  kReplace,
  kOr,
  kCopy,
};
}  // namespace rc

constexpr const char* kRangeCopyTitle = "Copy range to slot ...";

// The window at screen position (x, y): the FROM and TO glyphs of the current slot, the slot
// and the glyph they go to (lists filled after opening), "Replace" or "OR", and "Copy".
ui::WindowDesc RangeCopyDesc(int x, int y);

// "Copy Range to Slot...": the modal window; "Copy" copies glyphs FROM-TO of the current slot
// to the chosen slot from the chosen glyph on, replacing the glyphs there or adding their set
// pixels, as one level of the glyph undo, and closes the window; a FROM after TO is refused in
// a message and the window stays. The close box copies nothing.
void CopyRangeWindow(App& app);
// The IDs of the window's table of routes.
std::vector<RouteId> RangeCopyRouteIds();

}  // namespace gw
