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

// The set files: the current set as .set, all hundred sets as .sets, and (saved only) the
// current set's glyphs of the current slot as .bin.
enum class SetFileKind { OneSet, AllSets, SetBin };

// Asks for a file and loads it: a .set into the current set, or a .sets into all hundred sets,
// then RedrawAll; SetBin loads nothing. A file of the wrong kind is refused with an "Error!"
// box; a cancelled dialog or a file that cannot be read changes nothing and says nothing.
void LoadSetFile(App& app, SetFileKind kind);
// The load without the dialog, from the file at `path`, with the same refusal and redraw.
LoadResult LoadSetsFromFile(App& app, SetFileKind kind, const std::string& path);
// Asks for a name and saves the current set, all sets, or the current set's glyphs of the
// current slot, as the kind says. The ending is appended while the first pattern is selected;
// a file that cannot be written gets an "Error!" box naming it and the reason, and an existing
// file stays as it was.
void SaveSetFile(App& app, SetFileKind kind);

// The name to save under: `ending` (".set") is appended when the name does not already end
// with it, compared in upper case, and the first pattern is the one selected.
std::string SetFileNameToSave(const std::string& name, int patternIndex, const std::string& ending);

}  // namespace gw
