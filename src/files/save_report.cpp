/*
 * Saves bytes to a path and turns a failure into a message, with the path shortened so the box
 * stays readable.
 */
#include "files/save_report.h"

#include "files/atomic_save.h"
#include "files/quoted_text.h"

namespace gw {

bool SaveOrReport(ui::Dialogs& dialogs, const std::string& path,
                  std::span<const std::uint8_t> bytes) {
  const SaveResult saved = SaveFileAtomically(path, bytes);
  if (!saved) dialogs.Message("Error!", "Cannot save " + Quoted(path) + "\n" + saved.reason);
  return static_cast<bool>(saved);
}

}  // namespace gw
