#pragma once

#include "app/app.h"

namespace gw {

// The modal window that exports the current font as source text.
void OpenSourceExport(App& app);

}  // namespace gw
