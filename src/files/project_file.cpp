#include "files/project_file.h"

namespace gw {

// Project files are not there yet: the menu items already reach these.
void LoadProject(App&) {}
void SaveProject(App&, const std::string&) {}

}  // namespace gw
