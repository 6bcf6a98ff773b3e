// Glyphwright: an editor for Atari 8-bit character sets.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "context/palette_change.h"
#include "files/recovery_files.h"
#include "ui/qt/qt_program.h"

namespace {

// Prints what a command line that does not start the editor asks for; -1 when it starts it.
int Answer(const gw::CommandLine& line) {
  switch (line.action) {
    case gw::CommandLine::Action::Help:
      std::cout << gw::HelpText();
      return 0;
    case gw::CommandLine::Action::Version:
      std::cout << gw::VersionText();
      return 0;
    case gw::CommandLine::Action::Wrong:
      std::cerr << gw::WrongOptionText(line.wrong);
      return 2;
    case gw::CommandLine::Action::Refused:
      std::cerr << gw::RefusedText(line.wrong);
      return 2;
    case gw::CommandLine::Action::Run:
      break;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  // --help, --version and an unknown option are answered before the toolkit starts, so they
  // need no display; the toolkit's own options (-platform, -style) are left to it.
  const gw::CommandLine early = gw::ParseCommandLine(
      gw::ui::WithoutToolkitOptions(std::vector<std::string>(argv + 1, argv + argc)));
  if (const int status = Answer(early); status >= 0) return status;

  return gw::ui::RunWithQt(
      argc, argv,
      [](gw::ui::Gui& gui, gw::ui::Dialogs& dialogs, gw::ui::ProcessStarter& processes,
         const std::vector<std::string>& args) {
        const gw::CommandLine line = gw::ParseCommandLine(args);
        if (const int status = Answer(line); status >= 0) return status;
        std::optional<gw::PaletteChoice> palette;
        if (!line.palette.empty()) {
          gw::Result<gw::PaletteChoice> chosen = gw::PaletteOfArgument(line.palette);
          if (!chosen) {
            std::cerr << gw::RefusedText(chosen.reason());
            return 1;
          }
          palette = *std::move(chosen);
        }
        // A font slot remembers the whole path, which its file dialogs start from.
        std::vector<std::string> files;
        for (const std::string& file : line.files) {
          std::error_code error;
          const std::filesystem::path whole = std::filesystem::absolute(file, error);
          files.push_back(error ? file : whole.string());
        }
        return gw::RunProgram(
            gui, dialogs, processes, files,
            gw::RecoveryFolderFor(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")), palette);
      });
}
