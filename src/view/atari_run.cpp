#include "view/atari_run.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "files/command_words.h"
#include "files/file_name.h"
#include "files/save_report.h"
#include "formats/atari_program.h"
#include "stores/display_mode.h"
#include "view/emulator.h"

namespace gw {

namespace {

constexpr const char* kPatterns = "Atari program (*.xex)|*.xex|All files (*.*)|*.*";
constexpr const char* kDefaultEmulator = "atari800";

// The program of the current state, or nullopt after the reason was shown.
std::optional<std::vector<std::uint8_t>> ProgramOrReport(App& app) {
  AppState& st = app.st;
  PackFont(st.fonts, -1, st.currentSlot, st.rawFont);
  AtariProgram program =
      EncodeAtariProgram(st.rawFont, st.view, st.exportRegion, ModeOf(st.displayMode), st.colours);
  if (!program) {
    app.dialogs.Message("Error!", program.reason());
    return std::nullopt;
  }
  return *std::move(program);
}

// The emulator's words with its program's path resolved, or nullopt after a message saying
// what is wrong or missing.
std::optional<std::vector<std::string>> EmulatorOrReport(App& app) {
  const char* pathVariable = std::getenv("PATH");
  const std::string path = pathVariable ? pathVariable : "";
  const char* given = std::getenv(kEmulatorVariable);
  // Set but blank is taken as not set.
  const auto words = SplitCommandWords(given ? given : "");
  if (!words) {
    app.dialogs.Message("Error!", std::string(kEmulatorVariable) +
                                      " ends inside quotes or after a lone backslash:\n" + given);
    return std::nullopt;
  }
  if (!words->empty()) {
    std::vector<std::string> command = *words;
    const std::string program = FindProgram(command[0], path);
    if (program.empty()) {
      app.dialogs.Message("Error!", "The emulator \"" + command[0] + "\" that " +
                                        kEmulatorVariable + " names is not on PATH.");
      return std::nullopt;
    }
    command[0] = program;
    return command;
  }
  const std::string program = FindProgram(kDefaultEmulator, path);
  if (program.empty()) {
    app.dialogs.Message("Run in Emulator",
                        std::string("No emulator was found. Install atari800, or set ") +
                            kEmulatorVariable +
                            " to the command that starts your emulator; the program's file "
                            "is added as its last argument.");
    return std::nullopt;
  }
  return std::vector<std::string>{program};
}

}  // namespace

void SaveAtariProgram(App& app) {
  const auto bytes = ProgramOrReport(app);
  if (!bytes) return;
  const ui::FileAnswer answer =
      app.dialogs.SaveFile({"Save Atari program (.xex)", "", kPatterns, 0});
  if (answer.path.empty()) return;
  const std::string path = answer.patternIndex == 0 ? WithEnding(answer.path, ".xex") : answer.path;
  SaveOrReport(app.dialogs, path, *bytes);
}

void RunInEmulator(App& app) {
  auto command = EmulatorOrReport(app);
  if (!command) return;
  const auto bytes = ProgramOrReport(app);
  if (!bytes) return;
  const std::string file = TemporaryRunFile(".xex");
  if (file.empty()) {
    app.dialogs.Message("Error!", "No folder for temporary files could be made.");
    return;
  }
  if (!SaveOrReport(app.dialogs, file, *bytes)) return;
  command->push_back(file);
  const std::string failed = app.processes.StartDetached(*command);
  if (!failed.empty())
    app.dialogs.Message("Error!",
                        "The emulator " + (*command)[0] + " could not be started:\n" + failed);
}

}  // namespace gw
