#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "ui/event.h"
#include "ui/gui.h"
#include "ui/pixel_canvas.h"

namespace gw {

// Drawing only what changed. A canvas that takes part keeps a record of everything its
// picture is made of (a value of its own type, taken from the state before each drawing),
// and a function that tells, from the record of the last drawing and the new one, where the
// pictures differ. A canvas that does not take part is drawn whole whenever it is asked, as
// before; so a new canvas works without any of this, and gains by adding its record.

// Where two pictures differ: nowhere (an empty list), inside these boxes, or anywhere
// (nullopt: the canvas is drawn whole).
using ChangedBoxes = std::optional<std::vector<ui::PixelBox>>;

// For records that tell no boxes: the same record draws nothing, any other draws it whole.
template <typename Shown>
ChangedBoxes WholeUnlessSame(const Shown& was, const Shown& now) {
  if (was == now) return std::vector<ui::PixelBox>{};
  return std::nullopt;
}

// What a canvas was last drawn from, and the buffer as that drawing left it: when anything
// else has drawn into the buffer since (or it was made anew, or resized), the record says
// nothing about it and the next drawing is whole.
struct DrawnCanvas {
  std::any shown;
  const ui::Pixel* pixels = nullptr;
  std::uint64_t generation = 0;
  int width = 0;
  int height = 0;
};

// The records of every canvas that takes part, by window and canvas.
class DrawnCanvases {
 public:
  // Draws the canvas from `now`: not at all (and shows an empty box) when `changed` finds
  // nothing between the last record and `now`; inside each box it gives, `draw` running once per
  // box with the canvas clipped to it, and only that part shown; otherwise whole. `draw(canvas)`
  // paints the whole picture, keeping to the canvas's clip.
  template <typename Shown, typename DrawFn, typename ChangedFn>
  void Draw(ui::Gui& gui, ui::WindowId window, int canvasId, Shown now, DrawFn&& draw,
            ChangedFn&& changed) {
    ui::PixelCanvas& canvas = gui.BeginDrawing(window, canvasId);
    DrawnCanvas& memo = canvases[{window, canvasId}];
    Shown* was = std::any_cast<Shown>(&memo.shown);
    const bool trusted = was && memo.pixels == std::as_const(canvas).Data() &&
                         memo.generation == canvas.Generation() && memo.width == canvas.Width() &&
                         memo.height == canvas.Height();
    const ChangedBoxes boxes = trusted ? changed(*was, now) : std::nullopt;
    if (!boxes) {
      canvas.ClearClip();
      draw(canvas);
      gui.EndDrawing(window, canvasId);
    } else {
      // Every drawing asked for ends as one, if only of an empty box, which shows nothing.
      ui::PixelBox shown;
      for (const ui::PixelBox& box : *boxes) {
        canvas.SetClip(box);
        if (canvas.Clip().Empty()) continue;
        draw(canvas);
        shown = ui::Union(shown, canvas.Clip());
      }
      canvas.ClearClip();
      gui.EndDrawing(window, canvasId, shown);
    }
    if (was)
      *was = std::move(now);
    else
      memo.shown = std::move(now);
    memo.pixels = std::as_const(canvas).Data();
    memo.generation = canvas.Generation();
    memo.width = canvas.Width();
    memo.height = canvas.Height();
  }
  // The next drawing of every canvas is whole.
  void Forget() { canvases.clear(); }

 private:
  std::map<std::pair<ui::WindowId, int>, DrawnCanvas> canvases;
};

}  // namespace gw
