#pragma once

#include <string>
#include <vector>

#include "context/app.h"
#include "context/routes.h"
#include "ui/gui.h"

namespace gw {

constexpr const char* kImageExportTitle = "Export font to image PNG, BMP...";
constexpr const char* kSaveBmpTitle = "Save font to image BMP format (.bmp)";
constexpr const char* kSavePngTitle = "Save font to image PNG format (.png)";
constexpr const char* kBmpPatterns = "BMP Image (*.bmp)|*.bmp|All files (*.*)|*.*";
constexpr const char* kPngPatterns = "PNG Image (*.png)|*.png|All files (*.*)|*.*";

// Widgets of the image export window.
namespace imgexp {
enum Widget { kScaleCaption = 1, kScale, kSize, kSaveBmp, kSavePng, kScroll, kSheet };
}

// The name a picture is saved under: with the first pattern of the dialog selected, ending
// (".bmp", ".png") is appended unless the name already ends with it in any case; with
// "All files (*.*)" the name stays as typed.
std::string ImageSaveName(const std::string& name, int patternIndex, const std::string& ending);

// The modal window that previews the current font as a picture sheet at scale x1 to x4 and
// saves it as a BMP or PNG picture. The main window is disabled while it is open; the window
// closes after a save, whether or not the file could be written.
void OpenImageExport(App& app);
// The window, placed from the main window's position `at`.
ui::WindowDesc ImageExportDesc(ui::Point at);
// The IDs of the window's table of routes.
std::vector<RouteId> ImageExportRouteIds();

}  // namespace gw
