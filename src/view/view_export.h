#pragma once

#include <cstdint>
#include <vector>

#include "context/app.h"
#include "context/routes.h"
#include "formats/view_region.h"
#include "stores/font_store.h"
#include "stores/view_map.h"
#include "ui/gui.h"

namespace gw {

// Widgets of the view export window.
namespace vx {
enum Widget {
  kStartXLabel = 1,
  kStartXField,
  kStartXUpDown,
  kStartYLabel,
  kStartYField,
  kStartYUpDown,
  kWidthLabel,
  kWidthField,
  kWidthUpDown,
  kHeightLabel,
  kHeightField,
  kHeightUpDown,
  kCancelButton,
  kSaveCharsButton,
  kSaveBinButton,
};
}  // namespace vx

constexpr const char* kViewExportTitle = "Export View to bin or chars:";

// The export window at `at`, its fields and up/down controls showing the region.
ui::WindowDesc ViewExportDesc(const ExportRegion& region, ui::Point at);

// Opens the view export window with its top-left corner at `at`; does nothing while it is
// open.
void OpenViewExport(App& app, ui::Point at);

// Shows the export region in the export window's fields and up/down controls, while it is
// open.
void ShowExportRegion(App& app);

// Every event of the export window: the close box and "Cancel" close it, the fields and
// up/down controls change the region and redraw its frame in the view, "Save chars" and
// "Save bin" export it.
ui::Reply ViewExportEvent(App& app, const ui::Event& event);
// The IDs of the export window's table of routes.
std::vector<RouteId> ViewExportRouteIds();

// Ask for a name and write the region as .bin or .char; nothing at all for an invalid region.
void ExportViewBin(App& app);
void ExportViewChars(App& app);

}  // namespace gw
