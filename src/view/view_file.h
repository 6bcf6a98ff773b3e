#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "context/app.h"
#include "context/load_result.h"
#include "formats/view_file.h"
#include "stores/view_map.h"

namespace gw {

// "Save View": asks for a name and writes the map; a failed write is reported in an "Error!"
// box and changes nothing.
void SaveViewFile(App& app);

// "Load View": asks for a name and replaces the map with the file's, then repaints the view.
// A file that cannot be read only repaints; a file without the magic is refused with a
// message and leaves the map as it was.
void LoadViewFile(App& app);
// The load without the dialog, from the file at `path`: the map is replaced and the view
// repainted, or the file is refused with the same message. An unreadable file changes nothing.
LoadResult LoadViewFromFile(App& app, const std::string& path);

}  // namespace gw
