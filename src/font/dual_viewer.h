#pragma once

#include <string>
#include <vector>

#include "context/app.h"
#include "context/load_result.h"
#include "context/routes.h"
#include "ui/pixel_canvas.h"

namespace gw {

// Widgets of the dual font viewer window.
namespace dv {
enum Widget { kCanvas = 1, kSave, kLoad, kFontsText, kPrev, kPairText, kNext };
}  // namespace dv

constexpr const char* kDualViewerTitle = "Dual Font Viewer";

// The dual font viewer window with its inner area at (x, y): the canvas, the two file buttons
// and the pair stepper.
ui::WindowDesc DualViewerDesc(int x, int y);

// Opens the dual font viewer 100 pixels right of and below the main window, showing the pair
// that starts at DualFirstSlot, and draws it; does nothing while it is open.
void OpenDualViewer(App& app);

// Every event of the viewer window. The close box closes it; "<" and ">" step through the pairs
// 1 & 2 to 9 & 10; the two file buttons load and save the pair shown as a .fn2 file; the left
// button held alone on a glyph of the upper half makes its slot current and picks the glyph
// (after ClickSkip has run out; PaintGuard plays no part).
ui::Reply DualViewerEvent(App& app, const ui::Event& event);
// The IDs of the viewer's table of routes.
std::vector<RouteId> DualViewerRouteIds();

// The picture of the viewer's canvas: the pair's glyph rows interleaved, first font above the
// second, at twice their size on a 16-pixel pitch; the upper half as the glyphs are, the lower
// half inverse. Colours are the display colours of the current slot, whichever pair is shown.
void DrawDualViewer(ui::PixelCanvas& canvas, const AppState& st);

// Repaints the viewer's canvas while its window is open; does nothing while it is closed.
void DrawDualViewerWindow(App& app);

// The "Load dual font" and "Save dual font" buttons: the pair shown from or into a .fn2 file
// chosen in a file dialog. A failed open changes nothing and says nothing; a failed save is
// reported in an "Error!" box.
void LoadDualFont(App& app);
// The load without the dialog: the file at `path` into slots `first` and `first` + 1 (first
// 1-9), named and redrawn as the button does.
LoadResult LoadDualFontFromFile(App& app, int first, const std::string& path);
void SaveDualFont(App& app);

// The name a save writes to: ".fn2" is appended (unless the name ends with it in any case) only
// while the first pattern of the dialog is selected; otherwise the name is used as typed.
std::string DualFontNameToSave(const std::string& name, int patternIndex);

}  // namespace gw
