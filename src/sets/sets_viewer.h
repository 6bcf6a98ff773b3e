#pragma once

#include <vector>

#include "context/app.h"
#include "context/routes.h"

namespace gw {

// Widgets of the sets viewer window.
namespace sv {
enum Widget { kStrip = 1, kFirstLabel = 2, kScrollBar = kFirstLabel + 10 };
}  // namespace sv

constexpr const char* kSetsViewerTitle = "SETS Viewer";

// The sets viewer window: the strip canvas, ten "SET: n" labels under it and the scroll bar
// over the hundred sets.
ui::WindowDesc SetsViewerDesc();

// Opens the sets viewer at its first ten sets and draws it; does nothing while it is open.
void OpenSetsViewer(App& app);

// Every event of the viewer window. The close box closes it; the scroll bar picks the first set
// shown; the left button held alone on the strip makes the set under the mouse the current set
// (after ClickSkip has run out; PaintGuard plays no part).
ui::Reply SetsViewerEvent(App& app, const ui::Event& event);
// The IDs of the viewer's table of routes.
std::vector<RouteId> SetsViewerRouteIds();

// Repaints the strip while the viewer is open; does nothing while it is closed.
void DrawSetsViewerWindow(App& app);

}  // namespace gw
