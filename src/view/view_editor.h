#pragma once

#include "app/app.h"

namespace gw {

// Opens the view editor window (the caller checks it is closed) and draws its map.
void OpenViewEditor(App& app);
// Repaints the view editor's map while its window is open.
void DrawViewEditorWindow(App& app);

}  // namespace gw
