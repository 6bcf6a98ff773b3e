#pragma once

#include "app/app.h"

namespace gw {

// The modal window that saves the current font as a PNG or BMP picture.
void OpenImageExport(App& app);

}  // namespace gw
