#include "export/image_export.h"

namespace gw {

// The image export is not there yet: "Export to image" already reaches it.
void OpenImageExport(App&) {}

}  // namespace gw
