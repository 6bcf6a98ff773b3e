#pragma once

#include <string>
#include <vector>

namespace gw {

// What the arguments after the program's name ask for.
struct CommandLine {
  enum class Action {
    Run,      // start, then open `files`
    Help,     // print HelpText() and end
    Version,  // print VersionText() and end
    Wrong,    // an option the program does not know: `wrong`
  };
  Action action = Action::Run;
  std::vector<std::string> files;
  std::string wrong;
};

// --help (-h) and --version win wherever they stand; any other argument that starts with "-"
// (but "-" alone) is an unknown option; "--" ends the options, so that every argument after
// it is a file, whatever its name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string HelpText();
// "Glyphwright " and the release the build is of, as the package and the converter name it.
std::string VersionText();
// What stderr gets for an unknown option.
std::string WrongOptionText(const std::string& option);

}  // namespace gw
