#include "files/recovery_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>

#include "files/atomic_save.h"

namespace gw {

namespace {

constexpr const char* kPrefix = "copy-";
constexpr const char* kLockEnding = ".lock";
constexpr const char* kSideEnding = ".side";
constexpr const char* kProjectEndings[] = {"-0.proj", "-1.proj"};
// A lock file is made under this name, locked, and only then linked to its own, so that no
// one ever finds a claim's lock file unlocked while its program runs.
constexpr const char* kNewLockPrefix = ".lock-";
// Leftovers older than this are of programs that were stopped; no save or claim takes so long.
constexpr std::time_t kLeftoverSeconds = 60;

// A plain file of this user's: the only kind of file in the folder that is taken as a copy's.
bool IsOwnFile(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

PrivateFolder Refused(std::string problem) {
  return {PrivateFolder::Kind::Refused, std::move(problem)};
}

// A name made by this program: lower-case letters, digits and dashes.
bool GoodName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-';
  });
}

// The claim name of a copy's file name, or empty for any other file.
std::string ClaimNameOf(const std::string& file) {
  if (!file.starts_with(kPrefix)) return {};
  std::string rest = file.substr(std::string(kPrefix).size());
  for (const std::string& ending :
       {std::string(kLockEnding), std::string(kSideEnding), std::string(kProjectEndings[0]),
        std::string(kProjectEndings[1])}) {
    if (rest.ends_with(ending)) {
      rest.resize(rest.size() - ending.size());
      return GoodName(rest) ? rest : std::string();
    }
  }
  return {};
}

std::string NewName() {
  std::uint64_t random = 0;
  if (::getrandom(&random, sizeof random, GRND_NONBLOCK) != sizeof random)
    random =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) *
        0x9E3779B97F4A7C15ull;
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string name = std::to_string(::getpid()) + "-";
  for (int i = 0; i < 10; ++i) {
    name += kDigits[random % 36];
    random /= 36;
  }
  return name;
}

// Puts a file at `to` that is `from`, unless `to` is taken: a hard link, or where the file
// system has none, a rename after a look. Returns 0 or an errno value.
int LinkNew(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) return 0;
  const int error = errno;
  if (error != EPERM && error != EOPNOTSUPP && error != ENOSYS) return error;
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// A lock file under `lockPath`, made and locked under a name of its own first. The open and
// locked descriptor, or -1; `taken` tells that another program had made it first.
int MakeLock(const std::string& folder, const std::string& lockPath, bool& taken) {
  taken = false;
  const std::string made = folder + "/" + kNewLockPrefix + NewName();
  const int fd = ::open(made.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    ::unlink(made.c_str());
    return -1;
  }
  const int error = LinkNew(made, lockPath);
  ::unlink(made.c_str());
  if (error != 0) {
    ::close(fd);
    taken = error == EEXIST;
    return -1;
  }
  return fd;
}

// Locks the lock file of a left copy, making it when it is missing. -1 when a running program
// holds it, or it went away meanwhile (whoever removed it saw to its copy).
int LockLeft(const std::string& folder, const std::string& lockPath) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
      if (errno != ENOENT) return -1;
      bool taken = false;
      fd = MakeLock(folder, lockPath, taken);
      if (fd >= 0) return fd;
      if (taken) continue;
      return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return -1;
    }
    struct stat held {
    }, named{};
    if (::fstat(fd, &held) != 0 || !IsOwnFile(held) || ::lstat(lockPath.c_str(), &named) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
      ::close(fd);
      return -1;
    }
    return fd;
  }
  return -1;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string RecoveryFolderFor(const char* stateHome, const char* home) {
  if (stateHome && stateHome[0] == '/') return std::string(stateHome) + "/glyphwright";
  if (home && home[0] == '/') return std::string(home) + "/.local/state/glyphwright";
  return {};
}

PrivateFolder CheckPrivateFolder(const std::string& folder) {
  if (folder.empty() || folder[0] != '/') return Refused("is not a full path");
  // Opened without following a link, so that the folder looked at is the one changed.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st {};
  if (fd < 0) {
    const int error = errno;
    if (::lstat(folder.c_str(), &st) != 0)
      return errno == ENOENT ? PrivateFolder{PrivateFolder::Kind::Missing, {}}
                             : Refused(std::string("cannot be used: ") + std::strerror(errno));
    if (S_ISLNK(st.st_mode)) return Refused("is a symbolic link");
    if (!S_ISDIR(st.st_mode)) return Refused("is not a folder");
    return Refused(std::string("cannot be used: ") + std::strerror(error));
  }
  PrivateFolder result{PrivateFolder::Kind::Private, {}};
  if (::fstat(fd, &st) != 0)
    result = Refused(std::string("cannot be used: ") + std::strerror(errno));
  else if (st.st_uid != ::geteuid())
    result = Refused("belongs to another user");
  else if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
    result = Refused(std::string("cannot be made private: ") + std::strerror(errno));
  ::close(fd);
  return result;
}

PrivateFolder MakePrivateFolder(const std::string& folder) {
  if (folder.empty() || folder[0] != '/') return Refused("is not a full path");
  for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) == 0) {
      (void)::chmod(part.c_str(), 0700);  // whatever the umask took away
    } else if (errno != EEXIST) {
      return Refused(std::string("cannot be made: ") + std::strerror(errno));
    }
    if (at == std::string::npos) break;
  }
  PrivateFolder checked = CheckPrivateFolder(folder);
  if (checked.kind == PrivateFolder::Kind::Missing) return Refused("cannot be made");
  return checked;
}

RecoveryClaim::RecoveryClaim(std::string folder, std::string name, int fd)
    : folder(std::move(folder)), name(std::move(name)), fd(fd) {}

RecoveryClaim::~RecoveryClaim() {
  if (fd >= 0) ::close(fd);
}

RecoveryClaim::RecoveryClaim(RecoveryClaim&& other) noexcept
    : folder(std::move(other.folder)), name(std::move(other.name)), fd(other.fd) {
  other.fd = -1;
}

RecoveryClaim& RecoveryClaim::operator=(RecoveryClaim&& other) noexcept {
  if (this != &other) {
    if (fd >= 0) ::close(fd);
    folder = std::move(other.folder);
    name = std::move(other.name);
    fd = other.fd;
    other.fd = -1;
  }
  return *this;
}

RecoveryClaim RecoveryClaim::Make(const std::string& folder) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    const std::string name = NewName();
    bool taken = false;
    const int fd = MakeLock(folder, folder + "/" + kPrefix + name + kLockEnding, taken);
    if (fd >= 0) return RecoveryClaim(folder, name, fd);
    if (!taken) break;
  }
  return {};
}

std::string RecoveryClaim::Path(const std::string& ending) const {
  return folder + "/" + kPrefix + name + ending;
}

std::string RecoveryClaim::SidePath() const {
  return Path(kSideEnding);
}

std::string RecoveryClaim::ProjectPath(int copy) const {
  return Path(kProjectEndings[copy == 1 ? 1 : 0]);
}

std::optional<std::time_t> RecoveryClaim::WrittenAt() const {
  if (const auto side = FileWrittenAt(SidePath())) return side;
  const auto first = FileWrittenAt(ProjectPath(0)), second = FileWrittenAt(ProjectPath(1));
  if (first && second) return std::max(*first, *second);
  return first ? first : second;
}

void RecoveryClaim::Remove() {
  if (fd < 0) return;
  ::unlink(SidePath().c_str());
  ::unlink(ProjectPath(0).c_str());
  ::unlink(ProjectPath(1).c_str());
  ::unlink(Path(kLockEnding).c_str());
  ::close(fd);
  fd = -1;
}

std::vector<RecoveryClaim> ClaimLeftCopies(const std::string& folder) {
  std::set<std::string> names, foreign;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return {};
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string file = entry->d_name;
    const std::string path = folder + "/" + file;
    struct stat st {};
    const bool own = ::lstat(path.c_str(), &st) == 0 && IsOwnFile(st);
    if (std::string name = ClaimNameOf(file); !name.empty()) {
      (own ? names : foreign).insert(std::move(name));
    } else if (own && (file.starts_with(kAtomicSavePrefix) || file.starts_with(kNewLockPrefix)) &&
               now - st.st_mtime > kLeftoverSeconds) {
      ::unlink(path.c_str());
    }
  }
  ::closedir(dir);
  for (const std::string& name : foreign) names.erase(name);

  std::vector<RecoveryClaim> claims;
  for (const std::string& name : names) {
    const int fd = LockLeft(folder, folder + "/" + kPrefix + name + kLockEnding);
    if (fd < 0) continue;
    RecoveryClaim claim(folder, name, fd);
    if (!Exists(claim.SidePath()) && !Exists(claim.ProjectPath(0)) &&
        !Exists(claim.ProjectPath(1))) {
      claim.Remove();
      continue;
    }
    claims.push_back(std::move(claim));
  }
  std::stable_sort(claims.begin(), claims.end(),
                   [](const RecoveryClaim& a, const RecoveryClaim& b) {
                     return a.WrittenAt().value_or(0) > b.WrittenAt().value_or(0);
                   });
  return claims;
}

std::optional<std::time_t> FileWrittenAt(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return st.st_mtime;
}

std::string MoveAside(const std::string& path, std::time_t when) {
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  std::tm local{};
  char stamp[32] = "";
  if (::localtime_r(&when, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  for (int n = 1; n < 1000; ++n) {
    const std::string to =
        folder + "/recovered-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".proj";
    const int error = LinkNew(path, to);
    if (error == EEXIST) continue;
    if (error != 0) return {};
    ::unlink(path.c_str());
    return to;
  }
  return {};
}

}  // namespace gw
