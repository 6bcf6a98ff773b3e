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

// The arguments without the options Qt takes for itself (-platform NAME, -style=NAME, -reverse,
// ...) and their values, so that the program's own options can be judged before Qt starts.
// Qt's options are known by a list; an option that may be Qt's is left out.
std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& args);

// Starts Qt, makes the Qt toolkit layer, dialogs and start of other programs, runs program with
// them, and returns its exit status. No Qt type appears here, so main() stays toolkit-free.
int RunWithQt(int argc, char** argv, const QtProgram& program);

}  // namespace gw::ui
