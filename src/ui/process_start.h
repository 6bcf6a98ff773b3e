#pragma once

#include <string>
#include <vector>

namespace gw::ui {

// The start of other programs. The Qt implementation is in ui/qt/; tests record what would
// have started (ui/testing/recorded_starts.h).
class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Starts the program words[0] (a path) with the other words as its arguments, without
  // waiting for it and without a shell: in a session of its own and not a child of this
  // program, so nothing of it is left to wait for when it ends. Empty when it runs; otherwise
  // the system's reason why it could not ("No such file or directory").
  virtual std::string StartDetached(const std::vector<std::string>& words) = 0;
};

}  // namespace gw::ui
