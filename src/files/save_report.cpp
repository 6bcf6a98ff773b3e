#include "files/save_report.h"

#include "files/atomic_save.h"

namespace gw {

bool SaveOrReport(ui::Dialogs& dialogs, const std::string& path,
                  std::span<const std::uint8_t> bytes) {
  const SaveResult saved = SaveFileAtomically(path, bytes);
  if (!saved) dialogs.Message("Error!", "Cannot save " + path + "\n" + saved.reason);
  return static_cast<bool>(saved);
}

}  // namespace gw
