#include "context/file_kinds.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_name.h"
#include "files/quoted_text.h"

namespace gw {

namespace {

struct Ending {
  const char* text;
  FileKind kind;
};

constexpr Ending kEndings[] = {
    {".fnt", FileKind::Font},     {".fn2", FileKind::DualFont}, {".set", FileKind::Set},
    {".sets", FileKind::AllSets}, {".col", FileKind::Colours},  {".ved", FileKind::View},
    {".proj", FileKind::Project},
};

}  // namespace

FileKind FileKindOf(std::string_view path) {
  for (const Ending& e : kEndings)
    if (EndsWithNoCase(path, e.text)) return e.kind;
  return FileKind::Unknown;
}

std::vector<std::string> OpenableEndings() {
  std::vector<std::string> endings;
  for (const Ending& e : kEndings) endings.emplace_back(e.text);
  return endings;
}

std::string UnreadableReason(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(st.st_mode)) return "Not a regular file";
  if (::access(path.c_str(), R_OK) != 0) return std::strerror(errno);
  return "The file cannot be read";
}

void ReportCannotOpen(ui::Dialogs& dialogs, const std::string& path, const std::string& reason) {
  dialogs.Message("Error!", "Cannot open " + Quoted(path) + "\n" + reason);
}

}  // namespace gw
