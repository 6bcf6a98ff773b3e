#pragma once

#include "app/app.h"

namespace gw {

// Saves the six registers' values and display colours as a .col file.
void SaveColourFile(App& app);
// Loads a .col file into the registers and the current slot's display colours.
void LoadColourFile(App& app);

}  // namespace gw
