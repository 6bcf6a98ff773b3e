#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "context/app.h"
#include "context/routes.h"
#include "formats/font_finder.h"
#include "ui/gui.h"
#include "ui/pixel_canvas.h"

namespace gw {

// Widgets and keys of the "Find Fonts in File..." window.
namespace ff {
enum Widget { kSheets = 1, kInfo, kLoad, kClose };
// The keys, as shortcuts of the window.
enum Key { kStepBack = 1, kStepOn, kGlyphBack, kGlyphOn, kFontBack, kFontOn, kLoadKey, kCloseKey };
}  // namespace ff

constexpr const char* kFontFinderTitle = "Find Fonts in File...";
// The windows shown at once: two columns of three.
constexpr std::size_t kFontFinderShown = 6;
constexpr int kFontFinderCellWidth = 270;
constexpr int kFontFinderCellHeight = 148;

ui::WindowDesc FontFinderDesc(int x, int y);
std::vector<RouteId> FontFinderRouteIds();

// What the window shows: the file searched, its best windows and the one chosen.
struct FontFinderView {
  FontSource source;
  std::vector<FontCandidate> shown;
  int selected = 0;
};

// The view of a file: its best windows, the program's CHBAS page first.
FontFinderView FontFinderViewOf(std::span<const std::uint8_t> file);

// Moves the chosen window by `step` bytes, kept inside the file, and scores it anew.
void StepFontWindow(FontFinderView& view, long long step);

// Each window as a font sheet (16 x 8 glyphs, each pixel 2 x 2) under a line with its offset
// and score, two columns of three; the chosen one framed.
void DrawFontFinder(ui::PixelCanvas& canvas, const FontFinderView& view);

// The window shown at (x, y) of the canvas, or -1.
int FontFinderCellAt(const FontFinderView& view, int x, int y);

// "Find Fonts in File...": asks for any file (a file of a disk image through the disk image
// window) and shows its most font-like windows; Return or "Load" puts the chosen one into the
// current slot, named after the file and the offset. The caller redraws.
void FindFontsInFile(App& app);

}  // namespace gw
