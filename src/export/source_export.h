#pragma once

#include <vector>

#include "context/app.h"
#include "context/routes.h"
#include "ui/gui.h"

namespace gw {

constexpr const char* kSourceExportTitle = "Export font as...";

// Widgets of the source export window.
namespace srcexport {
enum Widget { kLabel = 1, kFormatList, kText, kSave, kCancel };
}

// The modal window that exports the current font as source text: a list of formats, the
// text of the chosen one in an editable field, and "Save" to write the field to a .txt file.
// The main window is disabled while it is open; it returns when the window is closed.
void OpenSourceExport(App& app);
// The window, placed from the main window's position `at`.
ui::WindowDesc SourceExportDesc(ui::Point at);
// The IDs of the window's table of routes.
std::vector<RouteId> SourceExportRouteIds();

// Packs the current font slot and replaces the field's text with the lines of source target
// `format` (its number in SourceTargets()), labelled after the slot's font name where the
// target writes a label; a number outside the table leaves the field empty.
void GenerateSourceText(App& app, ui::WindowId window, int format);

// Asks for a file name and writes the field's lines to it, ".txt" appended unless the name
// ends with it. A failed save is reported in an "Error!" box.
void SaveSourceText(App& app, ui::WindowId window);

}  // namespace gw
