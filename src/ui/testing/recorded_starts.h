#pragma once

#include <string>
#include <vector>

#include "ui/process_start.h"

namespace gw::ui {

// Starts that only record the words they were asked to start and answer `reason` (empty: the
// program runs). With `then` set they are handed on to it, and its answer is given.
class RecordedStarts : public ProcessStarter {
 public:
  std::string StartDetached(const std::vector<std::string>& words) override {
    started.push_back(words);
    return then ? then->StartDetached(words) : reason;
  }

  std::vector<std::vector<std::string>> started;
  std::string reason;
  ProcessStarter* then = nullptr;
};

}  // namespace gw::ui
