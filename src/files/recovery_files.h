#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace gw {

// The folder of the recovery copies by the environment: $XDG_STATE_HOME/glyphwright, or
// $HOME/.local/state/glyphwright when XDG_STATE_HOME is unset, empty or not an absolute path.
// Empty when neither gives one.
std::string RecoveryFolderFor(const char* stateHome, const char* home);

// Whether a folder can hold recovery copies: it must be a real folder (a symbolic link to
// one is not followed), of this user's, that no one else may enter.
struct PrivateFolder {
  enum class Kind {
    Private,  // it is one now
    Missing,  // there is nothing of that name yet
    Refused,  // it cannot be one: `problem` says why ("is a symbolic link")
  };
  Kind kind = Kind::Refused;
  std::string problem;
  explicit operator bool() const { return kind == Kind::Private; }
};

// Looks at the folder without making it; a folder of this user's that others may enter is
// made 0700 first.
PrivateFolder CheckPrivateFolder(const std::string& folder);

// The same once the folder and those above it that are missing are made, each with mode 0700.
PrivateFolder MakePrivateFolder(const std::string& folder);

// A claim on one recovery copy in a folder: the lock file copy-NAME.lock, held with flock for
// as long as the claim lives, so that no two running programs hold the same copy, and the
// names of the copy's files beside it: the side file copy-NAME.side and the two project
// copies copy-NAME-0.proj and copy-NAME-1.proj.
class RecoveryClaim {
 public:
  RecoveryClaim() = default;
  ~RecoveryClaim();
  RecoveryClaim(RecoveryClaim&& other) noexcept;
  RecoveryClaim& operator=(RecoveryClaim&& other) noexcept;
  RecoveryClaim(const RecoveryClaim&) = delete;
  RecoveryClaim& operator=(const RecoveryClaim&) = delete;

  // A claim of its own in the folder under a new name; one that is not held when the lock
  // file cannot be made. Its files are made 0600.
  static RecoveryClaim Make(const std::string& folder);

  bool Held() const { return fd >= 0; }
  std::string SidePath() const;
  std::string ProjectPath(int copy) const;
  // When the copy was last written: the time of its side file, or of its newer project copy
  // when the side file is missing.
  std::optional<std::time_t> WrittenAt() const;
  // Removes the copy's files, then the lock file, and lets the claim go.
  void Remove();

 private:
  friend std::vector<RecoveryClaim> ClaimLeftCopies(const std::string& folder);
  RecoveryClaim(std::string folder, std::string name, int fd);
  std::string Path(const std::string& ending) const;

  std::string folder;
  std::string name;
  int fd = -1;
};

// Claims the copies in the folder that no running program holds: those of programs that ended
// without removing them. Newest first. A claim with no copy beside its lock is removed on the
// way, as are the temporary files of saves and claims cut short more than a minute ago. Only
// plain files of this user's are looked at: a copy with any other file among its own (another
// user's, a link, a pipe) is left alone whole, and so is every such file.
std::vector<RecoveryClaim> ClaimLeftCopies(const std::string& folder);

// The time the file was last written; nullopt when there is no such file.
std::optional<std::time_t> FileWrittenAt(const std::string& path);

// Moves the file to recovered-DATE.proj in its folder, DATE the local time `when` as
// 2026-12-25-143005 ("-2", "-3", ... added while that name is taken), never replacing a file.
// The new path, or empty when it could not be moved.
std::string MoveAside(const std::string& path, std::time_t when);

}  // namespace gw
