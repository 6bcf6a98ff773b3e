#pragma once

#include <string>

#include "context/app.h"
#include "context/app_state.h"
#include "ui/gui.h"
#include "ui/pixel_canvas.h"

namespace gw {

namespace ap {
enum Widget { kCanvas = 1 };
}  // namespace ap

// The preview shows the machine's whole screen at twice the screen picture's scale 1: 640 x 384.
constexpr int kPreviewScale = 2;
constexpr int kPreviewWidth = 320 * kPreviewScale;
constexpr int kPreviewHeight = 192 * kPreviewScale;
// Right of the screen, the slot each row of the region is shown in, in the machine's own digits.
constexpr int kPreviewSlotStrip = 48;
// The preview window's whole width: the picture and the strip of row slots beside it.
constexpr int kPreviewWindowWidth = kPreviewWidth + kPreviewSlotStrip;

// The preview's title: the mode and the region ("Atari Preview: ANTIC 6, 20 x 10"), and the
// size of the screen when the region is larger than it.
std::string AtariPreviewTitle(const AppState& st);

// The export region as the machine shows it in the view's screen mode, its part that fits the
// mode's screen, at kPreviewScale from the top-left corner; black beyond it, and all black
// for a region that does not fit the map. Each row in its row's font; while some row names a
// slot of its own, each shown row's slot in the strip right of the screen.
void DrawAtariPreview(ui::PixelCanvas& canvas, const AppState& st);

// Opens the modeless preview at `at` and draws it; does nothing while it is open.
void OpenAtariPreview(App& app, ui::Point at);

// Redraws the preview and its title while it is open; nothing while it is closed.
void DrawAtariPreviewWindow(App& app);

// Every event of the preview: the close box closes it.
ui::Reply AtariPreviewEvent(App& app, const ui::Event& e);

}  // namespace gw
