#include "files/atomic_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <optional>
#include <system_error>
#include <utility>

namespace gw {
namespace {

// Links are followed at most this many times, as the kernel does, so a loop ends.
constexpr int kMaxLinkHops = 40;

SaveResult Failure(int error, std::string reason = {}) {
  if (reason.empty()) reason = std::error_code(error, std::generic_category()).message();
  return SaveResult{false, std::move(reason), error};
}

// The folder part of `path` ("." for a bare name) and its last component.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symlinks from `path` to the file that a save should replace. The end of the chain
// may not exist yet (a link to a file still to be made). Sets `existing` from lstat of the
// final path when it exists. Returns 0 or an errno value.
int ResolveTarget(const std::string& path, std::string& resolved,
                  std::optional<struct stat>& existing) {
  std::string current = path;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno != ENOENT) return errno;
      resolved = current;
      existing.reset();
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      resolved = current;
      existing = st;
      return 0;
    }
    if (hops >= kMaxLinkHops) return ELOOP;

    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) >= link.size()) return ENAMETOOLONG;
    link.resize(static_cast<std::size_t>(n));
    if (link.empty()) return ENOENT;
    if (link.front() != '/' && current.find('/') != std::string::npos) {
      link = FolderOf(current) + "/" + link;
    }
    current = std::move(link);
  }
}

// A short file name, so that it fits in the folder even when the target's own name is near
// the length limit. Leading dot keeps it out of ordinary listings should a crash leave it.
std::string TemporaryName(int attempt) {
  static std::atomic<unsigned> counter{0};
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  unsigned mix = static_cast<unsigned>(now) ^ (static_cast<unsigned>(::getpid()) << 16) ^
                 (counter.fetch_add(1) * 2654435761u) ^ static_cast<unsigned>(attempt);
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string name = kAtomicSavePrefix;
  for (int i = 0; i < 6; ++i) {
    name += kDigits[mix % 36];
    mix /= 36;
  }
  return name;
}

// Writes all of `bytes`, resuming after short writes and interrupted calls.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A regular file only reports zero bytes written when it cannot take more.
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int SyncFile(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

SaveResult SaveFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                              SaveMode mode) {
  if (path.empty()) return Failure(ENOENT);

  const bool own = mode == SaveMode::Private;
  std::string target;
  std::optional<struct stat> existing;
  if (own) {
    target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode)) return Failure(EINVAL, "Not a regular file");
      if (st.st_uid != ::geteuid()) return Failure(EPERM);
      existing = st;
    } else if (errno != ENOENT) {
      return Failure(errno);
    }
  } else if (const int error = ResolveTarget(path, target, existing)) {
    return Failure(error);
  }

  // Renaming over a directory, device or pipe would replace it rather than write to it.
  if (existing && S_ISDIR(existing->st_mode)) return Failure(EISDIR);
  if (existing && !S_ISREG(existing->st_mode)) return Failure(EINVAL, "Not a regular file");
  if (NameOf(target).empty()) return Failure(EISDIR);
  // Replacing goes through the folder, which would let a save overwrite a file the user
  // may not write to; refuse as writing it in place would.
  if (existing && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    return Failure(errno);
  }

  const std::string folder = FolderOf(target);
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = folder + "/" + TemporaryName(attempt);
    // 0666 is narrowed by the umask, as for any new file.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, own ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST && errno != EINTR) return Failure(errno);
  }
  if (fd < 0) return Failure(EEXIST);

  auto abandon = [&](int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    return Failure(error);
  };

  if (own) {
    if (::fchmod(fd, 0600) != 0) return abandon(errno);  // whatever the umask
  } else if (existing) {
    if (::fchmod(fd, existing->st_mode & 07777) != 0) return abandon(errno);
    // Only root can give the file back to its owner; a plain user keeps it as their own.
    if (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()) {
      (void)::fchown(fd, existing->st_uid, existing->st_gid);
    }
  }
  if (const int error = WriteAll(fd, bytes)) return abandon(error);
  if (const int error = SyncFile(fd)) return abandon(error);
  // Some file systems report a failed write-back only here. On Linux the descriptor is gone
  // even when close fails, so it must not be closed again.
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return abandon(errno);

  if (::rename(temporary.c_str(), target.c_str()) != 0) return abandon(errno);

  // The new file is in place now. A failure to flush the folder cannot be undone and does not
  // make the save untrue, so it is not reported.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    (void)SyncFile(dirFd);
    ::close(dirFd);
  }
  return SaveResult{true, {}, 0};
}

}  // namespace gw
