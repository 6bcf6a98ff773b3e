#pragma once

#include <string>

#include "app/app.h"

namespace gw {

// Opens a .proj file: fonts, sets, colours, view, slot colours and font names.
void LoadProject(App& app);
// Saves the project: mode "zapisz" saves into ProjectPath when one is known, "zapiszjako"
// always asks for a name.
void SaveProject(App& app, const std::string& mode);

}  // namespace gw
