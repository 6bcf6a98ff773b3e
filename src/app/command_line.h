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
    Refused,  // an option without its value: `wrong` says what is missing
  };
  Action action = Action::Run;
  std::vector<std::string> files;
  std::string wrong;
  // --palette's value, "builtin", "pal", "ntsc" or a palette file; empty when not given.
  std::string palette;
};

// --help (-h) and --version win wherever they stand; --palette takes the next argument or the
// value after "=", the last one given counting; any other argument that starts with "-" (but
// "-" alone) is an unknown option; "--" ends the options, so that every argument after it is a
// file, whatever its name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string HelpText();
// "Glyphwright " and the release the build is of, as the package and the converter name it.
std::string VersionText();
// What stderr gets for an unknown option.
std::string WrongOptionText(const std::string& option);
// What stderr gets for a command line refused for `reason`, or for a palette that cannot be
// shown.
std::string RefusedText(const std::string& reason);

}  // namespace gw
