#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/dialogs.h"
#include "ui/gui.h"
#include "ui/process_start.h"

namespace gw::ui {

// The program run with the toolkit: it gets the command line's arguments after the program's
// name, less those Qt took for itself (-platform, -style, ...), and returns the exit status.
using QtProgram =
    std::function<int(Gui&, Dialogs&, ProcessStarter&, const std::vector<std::string>& args)>;

// Starts Qt, makes the Qt toolkit layer, dialogs and start of other programs, runs program with
// them, and returns its exit status. No Qt type appears here, so main() stays toolkit-free.
int RunWithQt(int argc, char** argv, const QtProgram& program);

}  // namespace gw::ui
