#pragma once

#include <string>
#include <vector>

#include "ui/process_start.h"

namespace gw::ui {

// Programs started through QProcess's detached start.
class QtProcessStarter : public ProcessStarter {
 public:
  std::string StartDetached(const std::vector<std::string>& words) override;
};

}  // namespace gw::ui
