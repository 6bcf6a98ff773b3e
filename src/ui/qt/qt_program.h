#pragma once

#include <functional>

#include "ui/dialogs.h"
#include "ui/gui.h"

namespace gw::ui {

// Starts Qt, makes the Qt toolkit layer and dialogs, runs program with them, and returns its
// exit status. No Qt type appears here, so main() stays toolkit-free.
int RunWithQt(int argc, char** argv, const std::function<int(Gui&, Dialogs&)>& program);

}  // namespace gw::ui
