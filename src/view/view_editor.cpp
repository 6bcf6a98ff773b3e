#include "view/view_editor.h"

namespace gw {

// The view editor is not there yet: "View Editor >>>" and RedrawAll already reach these.
void OpenViewEditor(App&) {}
void DrawViewEditorWindow(App&) {}

}  // namespace gw
