#include "view/emulator.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace gw {

namespace {

// The run's folder of temporary files; it goes with the program's static objects at exit.
struct RunFolder {
  std::string path;
  int files = 0;
  ~RunFolder() {
    if (path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

std::string FindProgram(const std::string& word, std::string_view path) {
  if (word.empty()) return "";
  if (word.find('/') != std::string::npos) return word;
  std::size_t from = 0;
  while (from <= path.size()) {
    std::size_t to = path.find(':', from);
    if (to == std::string_view::npos) to = path.size();
    const std::string folder(path.substr(from, to - from));
    // An empty entry is the current folder, as for the shell.
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + word;
    struct stat info {};
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        access(candidate.c_str(), X_OK) == 0)
      return candidate;
    from = to + 1;
  }
  return "";
}

std::string TemporaryRunFile(const std::string& ending) {
  static RunFolder folder;
  if (folder.path.empty()) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/glyphwright-XXXXXX";
    if (!mkdtemp(pattern.data())) return "";
    folder.path = pattern;
  }
  return folder.path + "/run-" + std::to_string(++folder.files) + ending;
}

}  // namespace gw
