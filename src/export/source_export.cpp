#include "export/source_export.h"

namespace gw {

// The source export is not there yet: "Export As..." already reaches it.
void OpenSourceExport(App&) {}

}  // namespace gw
