#include "view/atari_run.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "files/command_words.h"
#include "files/file_name.h"
#include "files/quoted_text.h"
#include "files/save_report.h"
#include "font/disk_windows.h"
#include "formats/atari_program.h"
#include "stores/display_mode.h"
#include "view/emulator.h"

namespace gw {

namespace {

constexpr const char* kPatterns = "Atari program (*.xex)|*.xex|All files (*.*)|*.*";
constexpr const char* kDefaultEmulator = "atari800";
// The run folders TemporaryRunFile makes: glyphwright-XXXXXX in $TMPDIR, else /tmp.
constexpr std::string_view kRunFolderPrefix = "glyphwright-";
constexpr std::size_t kRunFolderNameSize = kRunFolderPrefix.size() + 6;
constexpr const char* kHeldName = ".held";
// A folder without its hold is left alone this long: a run may be about to hold it.
constexpr std::time_t kUnheldSeconds = 60;

std::string RunFolderBase() {
  const char* base = std::getenv("TMPDIR");
  return base && *base ? base : "/tmp";
}

// Holds the run's folder for as long as the program runs; the lock goes with the program,
// however it ends, and no started emulator inherits it.
void HoldRunFolder(const std::string& folder) {
  static int held = -1;
  if (held >= 0) return;
  const std::string path = folder + "/" + kHeldName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return;
  }
  held = fd;
}

// Whether the folder at `path` is one a stopped run left: a real folder of this user's with
// nothing but the run's files (run-N.xex) and its hold, which no running program holds.
bool LeftByAStoppedRun(const std::string& path, std::time_t now) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
    return false;
  const std::time_t folderTime = info.st_mtime;
  bool hasHold = false;
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return false;
  bool onlyRunFiles = true;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat file {};
    const bool ownFile = ::lstat((path + "/" + std::string(name)).c_str(), &file) == 0 &&
                         S_ISREG(file.st_mode) && file.st_uid == ::geteuid();
    if (!ownFile || !(name == kHeldName || name.starts_with("run-"))) onlyRunFiles = false;
    if (name == kHeldName) hasHold = true;
  }
  ::closedir(dir);
  if (!onlyRunFiles) return false;
  if (!hasHold) return now - folderTime > kUnheldSeconds;
  const std::string held = path + "/" + kHeldName;
  const int fd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  // Taken only for the look: the folder goes at once, or stays held by its program.
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

// The program of the current state, or nullopt after the reason was shown.
std::optional<std::vector<std::uint8_t>> ProgramOrReport(App& app) {
  AppState& st = app.st;
  PackFont(st.fonts, -1, st.currentSlot, st.rawFont);
  AtariProgram program =
      EncodeAtariProgram(st.rawFont, st.view, st.exportRegion, ShownMode(st), st.colours);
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
                                      " ends inside quotes or after a lone backslash:\n" +
                                      Quoted(given));
    return std::nullopt;
  }
  if (!words->empty()) {
    std::vector<std::string> command = *words;
    const std::string program = FindProgram(command[0], path);
    if (program.empty()) {
      app.dialogs.Message("Error!", "The emulator \"" + Quoted(command[0]) + "\" that " +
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

void SaveAtariProgramToDiskImage(App& app) {
  const auto bytes = ProgramOrReport(app);
  if (!bytes) return;
  SaveToDiskImage(app, "Save Atari program to disk image (.atr, .xfd)", "SCREEN.XEX", *bytes);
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
  HoldRunFolder(file.substr(0, file.rfind('/')));
  if (!SaveOrReport(app.dialogs, file, *bytes)) return;
  command->push_back(file);
  const std::string failed = app.processes.StartDetached(*command);
  if (!failed.empty())
    app.dialogs.Message(
        "Error!", "The emulator " + Quoted((*command)[0]) + " could not be started:\n" + failed);
}

void RemoveLeftRunFolders() {
  const std::string base = RunFolderBase();
  DIR* dir = ::opendir(base.c_str());
  if (!dir) return;
  std::vector<std::string> left;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() != kRunFolderNameSize || !name.starts_with(kRunFolderPrefix)) continue;
    const std::string path = base + "/" + std::string(name);
    if (LeftByAStoppedRun(path, now)) left.push_back(path);
  }
  ::closedir(dir);
  for (const std::string& path : left) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
}

}  // namespace gw
