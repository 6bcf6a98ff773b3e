/*
 * Turns the program's arguments into a CommandLine and builds the texts printed for help, version
 * and errors. ParseCommandLine reads the arguments once from left to right, gathering files, the
 * palette and one complaint, while `options` says whether a leading "-" still has a meaning.
 * Nothing is printed or opened here: main.cpp prints the texts and picks the exit status.
 */
#include "app/command_line.h"

#include "context/file_kinds.h"

#ifndef GW_VERSION
#define GW_VERSION "unknown"
#endif

namespace gw {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options && (arg == "--palette" || arg.starts_with("--palette="))) {
      // "--palette" is 9 characters long, so anything longer that got here holds "=" and its value
      // starts at 10: "--palette=pal" gives "pal", and "--palette=" gives an empty value, refused
      // below.
      const bool joined = arg.size() > 9;
      if (!joined && i + 1 == args.size()) {
        if (line.wrong.empty() && line.action == CommandLine::Action::Run) {
          line.action = CommandLine::Action::Refused;
          line.wrong = "--palette needs a value: builtin, pal, ntsc or a palette file";
        }
        continue;
      }
      line.palette = joined ? arg.substr(10) : args[++i];
      if (line.palette.empty() && line.action == CommandLine::Action::Run) {
        line.action = CommandLine::Action::Refused;
        line.wrong = "--palette needs a value: builtin, pal, ntsc or a palette file";
      }
    } else if (options && arg == "--") {
      options = false;
    } else if (options && (arg == "--help" || arg == "-h")) {
      return {CommandLine::Action::Help, {}, {}, {}};
    } else if (options && arg == "--version") {
      return {CommandLine::Action::Version, {}, {}, {}};
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      // An unknown option replaces an earlier Refused, but not an earlier Wrong, so the first
      // unknown option is the one reported.
      if (line.action != CommandLine::Action::Wrong) {
        line.action = CommandLine::Action::Wrong;
        line.wrong = arg;
      }
    } else {
      line.files.push_back(arg);
    }
  }
  return line;
}

std::string HelpText() {
  std::string text =
      "Usage: glyphwright [FILE]...\n"
      "Glyphwright, an editor for Atari 8-bit character sets.\n"
      "\n"
      "Opens each FILE once the main window is up, by the ending of its name:\n";
  for (const FileKindRow& row : FileKindRows()) {
    if (!row.opens) continue;
    std::string line = std::string("  ") + row.ending;
    // Pads the ending to a 9-character column: "  .fnt" is 6 long and gets 3 spaces. An ending
    // over 7 characters would be cut.
    line.resize(9, ' ');
    text += line + row.opens + "\n";
  }
  return text +
         "\n"
         "  -h, --help     show this help and exit\n"
         "      --version  show the version and exit\n"
         "  --palette P    show the colours in the palette P: builtin (the default),\n"
         "                 pal, ntsc, or a palette file of 768 bytes (.pal, .act)\n"
         "  --             take every argument after it as a file\n";
}

std::string VersionText() {
  return std::string("Glyphwright ") + GW_VERSION + "\n";
}

std::string RefusedText(const std::string& reason) {
  return "glyphwright: " + reason + "\nTry 'glyphwright --help' for more information.\n";
}

std::string WrongOptionText(const std::string& option) {
  return "glyphwright: unknown option '" + option +
         "'\nTry 'glyphwright --help' for more information.\n";
}

}  // namespace gw
