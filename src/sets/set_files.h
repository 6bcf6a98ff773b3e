#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "context/app.h"
#include "context/load_result.h"
#include "formats/set_file.h"

namespace gw {

// Asks for a file and loads it: mode 1 a .set into the current set, mode 2 a .sets into all
// hundred sets, then RedrawAll. A file of the wrong kind is refused with an "Error!" box;
// a cancelled dialog or a file that cannot be read changes nothing and says nothing.
void LoadSetFile(App& app, int mode);
// The load without the dialog, from the file at `path`, with the same refusal and redraw.
LoadResult LoadSetsFromFile(App& app, int mode, const std::string& path);
// Asks for a name and saves: mode 1 the current set as .set, mode 2 all sets as .sets, mode 3
// the current set's glyphs of the current slot as .bin. The ending is appended while the first
// pattern is selected; a file that cannot be written gets an "Error!" box naming it and the
// reason, and an existing file stays as it was.
void SaveSetFile(App& app, int mode);

// The name to save under: `ending` (".set") is appended when the name does not already end
// with it, compared in upper case, and the first pattern is the one selected.
std::string SetFileNameToSave(const std::string& name, int patternIndex, const std::string& ending);

}  // namespace gw
