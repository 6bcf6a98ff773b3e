#include "font/dual_viewer.h"

namespace gw {

// The dual font viewer is not there yet: its button and RedrawAll already reach these.
void OpenDualViewer(App&) {}
void DrawDualViewerWindow(App&) {}

}  // namespace gw
