#include "files/atomic_save.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace gw {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes Pattern(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  return bytes;
}

void WriteRaw(const std::string& path, const Bytes& bytes, mode_t mode = 0644) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  ASSERT_TRUE(out) << path;
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

Bytes ReadRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Everything under a folder, without following links: a file's bytes, a link's text. Equal
// snapshots mean no file was changed and nothing (a temporary file) was left behind.
void SnapshotInto(const fs::path& root, const fs::path& folder,
                  std::map<std::string, std::string>& out) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(root).string();
    const fs::file_type type = entry.symlink_status().type();
    if (type == fs::file_type::symlink) {
      out[name] = "link " + fs::read_symlink(entry.path()).string();
    } else if (type == fs::file_type::regular) {
      const Bytes bytes = ReadRaw(entry.path().string());
      out[name] = "file " + std::string(bytes.begin(), bytes.end());
    } else if (type == fs::file_type::directory) {
      out[name] = "folder";
      SnapshotInto(root, entry.path(), out);
    } else {
      out[name] = "other";
    }
  }
}

std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> out;
  SnapshotInto(root, root, out);
  return out;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class AtomicSave : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = fs::temp_directory_path().string() + "/gw_save_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    if (!mountPoint.empty()) ::umount2(mountPoint.c_str(), MNT_DETACH);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string Path(const std::string& name) const { return dir + "/" + name; }

  std::string dir;
  std::string mountPoint;
};

TEST_F(AtomicSave, ReplacesContentAndKeepsMode) {
  const std::string path = Path("font.fnt");
  WriteRaw(path, Pattern(1024, 1), 0640);
  // A reader that has the old file open keeps seeing it whole: the new file is a new inode.
  const int oldFd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(oldFd, 0);

  const Bytes fresh = Pattern(700, 9);
  const SaveResult result = SaveFileAtomically(path, fresh);
  ASSERT_TRUE(result.ok) << result.reason;
  EXPECT_TRUE(result.reason.empty());
  EXPECT_EQ(ReadRaw(path), fresh);
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(Names(dir), std::vector<std::string>{"font.fnt"});

  Bytes seen(2048);
  const ssize_t n = ::pread(oldFd, seen.data(), seen.size(), 0);
  ::close(oldFd);
  seen.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  EXPECT_EQ(seen, Pattern(1024, 1));
}

TEST_F(AtomicSave, NewFilesFollowTheUmask) {
  const mode_t previous = ::umask(027);
  const SaveResult made = SaveFileAtomically(Path("new.fnt"), Pattern(10, 3));
  const SaveResult empty = SaveFileAtomically(Path("empty.fnt"), {});
  ::umask(previous);
  ASSERT_TRUE(made.ok) << made.reason;
  ASSERT_TRUE(empty.ok) << empty.reason;
  EXPECT_EQ(ModeOf(Path("new.fnt")), 0640u);
  EXPECT_EQ(ReadRaw(Path("new.fnt")), Pattern(10, 3));
  EXPECT_TRUE(ReadRaw(Path("empty.fnt")).empty());
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"empty.fnt", "new.fnt"}));
}

// A private save makes the file 0600 whatever the umask or the old mode, and replaces only a
// plain file of its own: a link, a pipe or another user's file stays as it is.
TEST_F(AtomicSave, APrivateSaveIsTheOwnersAloneAndFollowsNoLink) {
  WriteRaw(Path("old"), Pattern(5, 1), 0644);
  WriteRaw(Path("target"), Pattern(5, 2), 0644);
  ASSERT_EQ(::symlink("target", Path("link").c_str()), 0);
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  WriteRaw(Path("theirs"), Pattern(5, 3), 0666);
  const bool theirs = ::chown(Path("theirs").c_str(), 54321, 54321) == 0;
  const mode_t previous = ::umask(0);
  const SaveResult made = SaveFileAtomically(Path("new"), Pattern(10, 3), SaveMode::Private);
  const SaveResult replaced = SaveFileAtomically(Path("old"), Pattern(10, 4), SaveMode::Private);
  ::umask(previous);
  ASSERT_TRUE(made.ok) << made.reason;
  ASSERT_TRUE(replaced.ok) << replaced.reason;
  EXPECT_EQ(ModeOf(Path("new")), 0600u);
  EXPECT_EQ(ModeOf(Path("old")), 0600u);
  EXPECT_EQ(ReadRaw(Path("old")), Pattern(10, 4));

  const auto before = Snapshot(dir);
  EXPECT_FALSE(SaveFileAtomically(Path("link"), Pattern(10, 5), SaveMode::Private).ok);
  EXPECT_FALSE(SaveFileAtomically(Path("fifo"), Pattern(10, 5), SaveMode::Private).ok);
  if (theirs)
    EXPECT_FALSE(SaveFileAtomically(Path("theirs"), Pattern(10, 5), SaveMode::Private).ok);
  EXPECT_EQ(Snapshot(dir), before);
  const char* ci = std::getenv("CI");
  if (!theirs && ci && std::string(ci) == "true")
    ADD_FAILURE() << "no file of another user can be made here, so that case went untested";
}

// The temporary file's name must fit where the target's name just fits, and a bare name
// saves into the working folder.
TEST_F(AtomicSave, LongestNameAndBareNameSave) {
  const std::string longest(NAME_MAX, 'n');
  const SaveResult result = SaveFileAtomically(Path(longest), Pattern(5, 1));
  ASSERT_TRUE(result.ok) << result.reason;
  EXPECT_EQ(ReadRaw(Path(longest)), Pattern(5, 1));

  const int here = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(here, 0);
  ASSERT_EQ(::chdir(dir.c_str()), 0);
  const SaveResult bare = SaveFileAtomically("bare.fnt", Pattern(6, 2));
  ASSERT_EQ(::fchdir(here), 0);
  ::close(here);
  ASSERT_TRUE(bare.ok) << bare.reason;
  EXPECT_EQ(ReadRaw(Path("bare.fnt")), Pattern(6, 2));
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"bare.fnt", longest}));
}

TEST_F(AtomicSave, SavesThroughAChainOfRelativeLinks) {
  fs::create_directory(Path("a"));
  fs::create_directory(Path("b"));
  WriteRaw(Path("b/real.fnt"), Pattern(64, 1), 0600);
  fs::create_symlink("../b/real.fnt", Path("a/link.fnt"));
  fs::create_symlink("link.fnt", Path("a/first.fnt"));

  const SaveResult result = SaveFileAtomically(Path("a/first.fnt"), Pattern(80, 5));
  ASSERT_TRUE(result.ok) << result.reason;
  EXPECT_EQ(ReadRaw(Path("b/real.fnt")), Pattern(80, 5));
  EXPECT_EQ(ModeOf(Path("b/real.fnt")), 0600u);
  ASSERT_TRUE(fs::is_symlink(Path("a/first.fnt")));
  ASSERT_TRUE(fs::is_symlink(Path("a/link.fnt")));
  EXPECT_EQ(fs::read_symlink(Path("a/first.fnt")), "link.fnt");
  EXPECT_EQ(fs::read_symlink(Path("a/link.fnt")), "../b/real.fnt");
  EXPECT_EQ(Names(Path("a")), (std::vector<std::string>{"first.fnt", "link.fnt"}));
  EXPECT_EQ(Names(Path("b")), std::vector<std::string>{"real.fnt"});
}

TEST_F(AtomicSave, ADanglingLinkGetsItsFileMade) {
  fs::create_symlink(Path("made.fnt"), Path("link.fnt"));
  const SaveResult result = SaveFileAtomically(Path("link.fnt"), Pattern(3, 4));
  ASSERT_TRUE(result.ok) << result.reason;
  EXPECT_TRUE(fs::is_symlink(Path("link.fnt")));
  EXPECT_EQ(ReadRaw(Path("made.fnt")), Pattern(3, 4));
}

// Each bad target fails with the system's reason and leaves the folder as it was.
TEST_F(AtomicSave, BadTargetsChangeNothing) {
  struct Case {
    const char* what;
    std::function<std::string()> prepare;  // returns the path to save to
    int error;
  };
  const Case cases[] = {
      {"parent is a regular file",
       [&] {
         WriteRaw(Path("plain"), Pattern(4, 0));
         return Path("plain/font.fnt");
       },
       ENOTDIR},
      {"name one longer than allowed", [&] { return Path(std::string(NAME_MAX + 1, 'n')); },
       ENAMETOOLONG},
      {"missing folder", [&] { return Path("nowhere/font.fnt"); }, ENOENT},
      {"target is a folder",
       [&] {
         fs::create_directory(Path("sub"));
         WriteRaw(Path("sub/inside"), Pattern(4, 2));
         return Path("sub");
       },
       EISDIR},
      {"target is a pipe",
       [&] {
         EXPECT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
         return Path("pipe");
       },
       EINVAL},
      {"links in a loop",
       [&] {
         fs::create_symlink("loop2", Path("loop1"));
         fs::create_symlink("loop1", Path("loop2"));
         return Path("loop1");
       },
       ELOOP},
      {"empty path", [] { return std::string(); }, ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directory(dir);
    WriteRaw(Path("font.fnt"), Pattern(100, 1));
    const std::string target = c.prepare();
    const auto before = Snapshot(dir);

    const SaveResult result = SaveFileAtomically(target, Pattern(50, 2));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(result.error, c.error) << result.reason;
    EXPECT_EQ(Snapshot(dir), before);
  }
}

// Runs `save` in a child process as the user nobody, who owns the test folder, and gives
// back what it returned; nullopt when there is no such user or the switch is not allowed.
// Root may write any file, so a check of what a plain user may not write needs one.
std::optional<SaveResult> SaveAsNobody(const std::string& folder,
                                       const std::function<SaveResult()>& save) {
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr || nobody->pw_uid == 0) return std::nullopt;
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (::lchown(entry.path().c_str(), uid, gid) != 0) return std::nullopt;
  if (::chown(folder.c_str(), uid, gid) != 0) return std::nullopt;

  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::close(fds[0]);
    // The answer is a flag (0 could not switch or reach the folder, 1 saved), the errno
    // value and the reason's text.
    char flag = 0;
    SaveResult result;
    if (::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 &&
        ::geteuid() == uid && ::access(folder.c_str(), W_OK | X_OK) == 0) {
      result = save();
      flag = 1;
    }
    const std::string answer = std::string(1, flag) + static_cast<char>(result.ok) +
                               std::to_string(result.error) + '\n' + result.reason;
    (void)!::write(fds[1], answer.data(), answer.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, n);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (answer.size() < 3 || answer[0] != 1) return std::nullopt;
  const std::size_t line = answer.find('\n');
  SaveResult result;
  result.ok = answer[1] != 0;
  result.error = std::stoi(answer.substr(2, line - 2));
  result.reason = answer.substr(line + 1);
  return result;
}

// Writing in place would fail on a file the user may not write, so replacing it must too,
// even though the user may write the folder.
TEST_F(AtomicSave, ReadOnlyFileIsNotReplaced) {
  const std::string path = Path("font.fnt");
  WriteRaw(path, Pattern(100, 1), 0444);
  const auto save = [&] { return SaveFileAtomically(path, Pattern(50, 2)); };
  const auto before = Snapshot(dir);
  const std::optional<SaveResult> result = ::geteuid() != 0 ? save() : SaveAsNobody(dir, save);
  if (!result) GTEST_SKIP() << "root may write any file, and cannot run the save as nobody";
  EXPECT_FALSE(result->ok);
  EXPECT_EQ(result->error, EACCES) << result->reason;
  EXPECT_EQ(Snapshot(dir), before);
}

// Fills a small file system for real: a 64 KiB tmpfs where mounting is allowed, otherwise a
// 64 KiB file size limit. Either way a write fails part-way through the temporary file.
TEST_F(AtomicSave, FullDiskKeepsTheOldFile) {
  const std::string disk = Path("disk");
  fs::create_directory(disk);
  const std::string path = disk + "/font.fnt";
  const Bytes old = Pattern(1000, 1);
  const Bytes big = Pattern(256 * 1024, 2);

  SaveResult result;
  int expected = 0;
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") == 0) {
    mountPoint = disk;
    WriteRaw(path, old);
    result = SaveFileAtomically(path, big);
    expected = ENOSPC;
  } else {
    WriteRaw(path, old);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    if (small.rlim_cur > saved.rlim_max) GTEST_SKIP() << "neither a tmpfs nor a file size limit";
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
      std::signal(SIGXFSZ, oldHandler);
      GTEST_SKIP() << "neither a tmpfs nor a file size limit";
    }
    result = SaveFileAtomically(path, big);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    expected = EFBIG;
  }

  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, expected) << result.reason;
  if (expected == ENOSPC) {
    EXPECT_EQ(result.reason, "No space left on device");
  }
  EXPECT_EQ(ReadRaw(path), old);
  EXPECT_EQ(Names(disk), std::vector<std::string>{"font.fnt"});

  // The space the failed attempt took is given back, so a save that fits goes through.
  const Bytes fits = Pattern(2000, 3);
  const SaveResult retry = SaveFileAtomically(path, fits);
  ASSERT_TRUE(retry.ok) << retry.reason;
  EXPECT_EQ(ReadRaw(path), fits);
}

}  // namespace
}  // namespace gw
