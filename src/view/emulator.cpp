#include "view/emulator.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gw {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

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

// A write that the grandchild uses to report why exec failed: nothing but the system call.
void ReportErrno(int fd, int error) {
  while (write(fd, &error, sizeof error) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::optional<std::vector<std::string>> SplitCommandWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (IsBlank(c)) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else if (c == '#' && !inWord) {
      break;  // a comment runs to the end
    } else if (c == '\\') {
      if (i + 1 == n) return std::nullopt;
      if (text[++i] == '\n') continue;
      word += text[i];
      inWord = true;
    } else if (c == '\'') {
      const std::size_t close = text.find('\'', i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      word.append(text.substr(i + 1, close - i - 1));
      i = close;
      inWord = true;
    } else if (c == '"') {
      inWord = true;
      for (++i;; ++i) {
        if (i == n) return std::nullopt;
        if (text[i] == '"') break;
        if (text[i] == '\\' && i + 1 < n && std::strchr("\"\\$`\n", text[i + 1])) {
          if (text[++i] != '\n') word += text[i];
        } else {
          word += text[i];
        }
      }
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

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

std::string StartDetached(const std::vector<std::string>& args) {
  if (args.empty()) return "no program given";
  // Everything the children use is made before fork: between fork and exec only plain
  // system calls are safe in a program with threads.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  sigset_t none;
  sigemptyset(&none);

  // exec closes the pipe, so the parent reads nothing when the program runs, or its errno.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return std::strerror(errno);
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    return std::strerror(error);
  }
  if (child == 0) {
    close(report[0]);
    const pid_t grandchild = fork();
    if (grandchild < 0) {
      ReportErrno(report[1], errno);
      _exit(1);
    }
    if (grandchild > 0) _exit(0);  // the program becomes a child of init, which reaps it
    setsid();
    sigprocmask(SIG_SETMASK, &none, nullptr);
#ifdef CLOSE_RANGE_CLOEXEC
    close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);  // no window connection or file goes along
#endif
    execv(argv[0], argv.data());
    ReportErrno(report[1], errno);
    _exit(127);
  }
  close(report[1]);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  return got == static_cast<ssize_t>(sizeof error) ? std::strerror(error) : "";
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
