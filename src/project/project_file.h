#pragma once

#include <string>

#include "context/app.h"
#include "context/load_result.h"
#include "formats/project_format.h"

namespace gw {

// Asks for a .proj file and replaces the fonts, sets, colours, view and font names with its
// content; slot 1 becomes the current slot. A file of the wrong kind gets "Error!" and changes
// nothing; a cancelled dialog or an unreadable file changes nothing and says nothing.
void LoadProject(App& app);
// The load without the dialog: the file at `path` replaces the project data and becomes the
// current project file, or is refused with the same message. The caller redraws.
LoadResult LoadProjectFromFile(App& app, const std::string& path);
// What a load does with a decoded project, less the project file's name: the stores replaced,
// slot 1 current in its own colours, the colour panel, the font number and name shown. The
// caller redraws.
void ShowProject(App& app, const Project& project);
// The two ways of saving a project: into the known file, or always under a name asked for.
enum class ProjectSave { Save, SaveAs };

// Saves the project: SaveAs always asks for a name; Save saves into ProjectPath when one is
// known, else asks. The dialog offers ProjectPath, or while that is
// empty the project restored work came from, else "default.proj" for Save. ".proj" is
// appended unless the name ends with it.
// A file that cannot be written gets an "Error!" box and ProjectPath stays as it was.
void SaveProject(App& app, ProjectSave how);

}  // namespace gw
