#include "colour/colour_files.h"

namespace gw {

// Colour files are not there yet: the panel's buttons already reach these.
void SaveColourFile(App&) {}
void LoadColourFile(App&) {}

}  // namespace gw
