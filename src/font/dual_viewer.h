#pragma once

#include "app/app.h"

namespace gw {

// Opens the dual font viewer window (the caller checks it is closed) and draws it.
void OpenDualViewer(App& app);
// Repaints the dual font viewer's canvas while its window is open.
void DrawDualViewerWindow(App& app);

}  // namespace gw
