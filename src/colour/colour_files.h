#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "context/app.h"
#include "context/load_result.h"
#include "formats/colour_file.h"

namespace gw {

// Asks for a name and saves the six registers' values and display colours; ".col" is appended
// whichever pattern is selected. A file that cannot be written gets an "Error!" box.
void SaveColourFile(App& app);
// Asks for a .col file and loads it into the register values and the display colours, which
// also become the current slot's saved colours; then repaints. A file of the wrong kind is
// refused with an "Error!" box; a cancelled dialog or unreadable file changes nothing.
void LoadColourFile(App& app);
// The load without the dialog, from the file at `path`, with the same refusal and repaint.
LoadResult LoadColoursFromFile(App& app, const std::string& path);

}  // namespace gw
