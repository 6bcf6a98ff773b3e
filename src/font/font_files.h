#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "context/app.h"
#include "context/load_result.h"
#include "context/routes.h"
#include "formats/font_file.h"

namespace gw {

// The name a font save writes to: ".fnt" is appended while the first pattern is selected and
// the name does not already end with it (in any case).
std::string FontFileNameToSave(const std::string& name, int patternIndex);

// Asks for a .fnt file and loads it into the current slot, naming the slot after it; status
// field 1 shows the new name. A cancelled dialog or an unreadable file changes nothing.
void LoadFontFile(App& app);
// The same without the dialog: loads the file at `path` into `slot` (1-10) and names the slot
// after it; status field 1 shows the current slot's name. The caller redraws.
LoadResult LoadFontFromFile(App& app, int slot, const std::string& path);
// Saves the RawFontBuffer (packed from the current slot by the caller) as a .fnt file. A file
// that cannot be written gets an "Error!" box; the slot's names never change.
void SaveFontFile(App& app);
// The modal window that saves a range of glyphs of the current slot. It opens 300 right of and
// 200 below the main window, which stays disabled until it closes and is then made active.
void SaveFontRange(App& app);
// The IDs of the range window's table of routes.
std::vector<RouteId> FontRangeRouteIds();

}  // namespace gw
