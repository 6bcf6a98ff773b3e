#include "files/font_files.h"

namespace gw {

// Font files are not there yet: the menu items and buttons already reach these.
void LoadFontFile(App&) {}
void SaveFontFile(App&) {}
void SaveFontRange(App&) {}

}  // namespace gw
