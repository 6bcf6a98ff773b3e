#pragma once

#include <optional>

#include "stores/map_rect.h"
#include "stores/map_typing.h"

namespace gw {

// What the view editor is in the middle of: the framed rectangle, typing, the cell under the
// mouse and an open stroke of painting. It lasts while the editor is open.
struct ViewEditSession {
  std::optional<MapRect> selection;
  std::optional<MapCell> anchor;  // the corner a Shift drag started at, while it lasts
  std::optional<TypingCursor> typing;
  std::optional<MapCell> mouseCell;
  // A drag changes the map event by event; it becomes one step when its buttons are let go.
  bool stroke = false;
  // The press that ended typing paints nothing until its buttons are let go.
  bool holdAfterTyping = false;
};

}  // namespace gw
