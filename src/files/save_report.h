#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "ui/dialogs.h"

namespace gw {

// Canvas events ignored after a file dialog closes (ClickSkip).
constexpr int kFileDialogSkip = 2;

// Saves the bytes atomically; on failure an "Error!" box names the file and the reason, and
// the old file stays as it was. True when the file was written.
bool SaveOrReport(ui::Dialogs& dialogs, const std::string& path,
                  std::span<const std::uint8_t> bytes);

}  // namespace gw
