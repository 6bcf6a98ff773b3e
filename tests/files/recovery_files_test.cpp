/*
 * Checks how unsaved work left by a killed program is found and taken over. RecoveryClaim::Make()
 * gives a running program paths for its side and project files and a held lock; ClaimLeftCopies()
 * claims the copies whose lock nobody holds, newest first, and clears away stale files. Remove()
 * deletes a claim's files, while just letting a claim go keeps them for a later claimer. The
 * fixture works in a temporary folder and plays the kill by dropping a claim without Remove().
 */
#include "files/recovery_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gw {
namespace {

namespace fs = std::filesystem;

class RecoveryFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = fs::temp_directory_path().string() + "/gw_recovery_XXXXXX";
    // mkdtemp() replaces the X's in place with a name not in use, so pattern must be a writable
    // string and holds the folder's real path afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string Path(const std::string& name) const { return dir + "/" + name; }
  static void Write(const std::string& path, const std::string& text = "x") {
    std::ofstream(path, std::ios::binary) << text;
  }
  static void Age(const std::string& path, std::time_t when) {
    // Access and modification time are both set, so the tests need not wait for files to grow old.
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // A copy left by a program that was killed: its claim's files without the lock held.
  std::string LeftCopy(bool side, bool project) {
    RecoveryClaim claim = RecoveryClaim::Make(dir);
    EXPECT_TRUE(claim.Held());
    if (side) Write(claim.SidePath());
    if (project) Write(claim.ProjectPath(1));
    // The stem drops .side, so a caller can add .side or .lock to it.
    const std::string name = fs::path(claim.SidePath()).stem();
    return name;  // the claim goes out of scope unremoved, as at a kill
  }

  std::string dir;
};

// A state folder that is null, empty or relative falls back to .local/state under the home, and a
// home that is no absolute path gives no folder.
TEST(RecoveryFolder, FromTheStateHomeOrTheHome) {
  EXPECT_EQ(RecoveryFolderFor("/s", "/h"), "/s/glyphwright");
  EXPECT_EQ(RecoveryFolderFor(nullptr, "/h"), "/h/.local/state/glyphwright");
  EXPECT_EQ(RecoveryFolderFor("", "/h"), "/h/.local/state/glyphwright");
  EXPECT_EQ(RecoveryFolderFor("state", "/h"), "/h/.local/state/glyphwright");  // not absolute
  EXPECT_EQ(RecoveryFolderFor(nullptr, "h"), "");
  EXPECT_EQ(RecoveryFolderFor(nullptr, nullptr), "");
}

TEST_F(RecoveryFiles, TheFolderAndThoseAboveAreMadePrivate) {
  // With this mask a folder asked for as 0700 would come out as 0500, and the next one could not
  // be made inside it.
  const mode_t mask = ::umask(0277);  // would leave even the owner unable to write
  const bool made = static_cast<bool>(MakePrivateFolder(Path("a/b/glyphwright")));
  ::umask(mask);
  // The mask belongs to the whole process, so it is put back before a failing ASSERT can leave the
  // test.
  ASSERT_TRUE(made);
  for (const char* folder : {"a", "a/b", "a/b/glyphwright"}) {
    struct stat st {};
    ASSERT_EQ(::stat(Path(folder).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
  EXPECT_TRUE(MakePrivateFolder(Path("a/b/glyphwright")));  // already there
  Write(Path("file"));
  EXPECT_FALSE(MakePrivateFolder(Path("file")));
  EXPECT_FALSE(MakePrivateFolder(Path("file/glyphwright")));
  EXPECT_FALSE(MakePrivateFolder("relative/glyphwright"));
}

TEST_F(RecoveryFiles, ARunningProgramsCopyIsNeverClaimed) {
  RecoveryClaim running = RecoveryClaim::Make(dir);
  ASSERT_TRUE(running.Held());
  Write(running.SidePath());
  Write(running.ProjectPath(0));
  // Holder and claimer are the same process here, so the lock has to keep out a second claim
  // within one process too.
  EXPECT_TRUE(ClaimLeftCopies(dir).empty());
  // Two claims of their own never share a name.
  RecoveryClaim other = RecoveryClaim::Make(dir);
  EXPECT_NE(other.SidePath(), running.SidePath());
  // Once it is let go without removing its copy, as at a kill, the copy can be claimed, by
  // one claimer only while it holds it.
  running = RecoveryClaim();
  std::vector<RecoveryClaim> left = ClaimLeftCopies(dir);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].SidePath(), Path(fs::path(left[0].SidePath()).filename()));
  EXPECT_TRUE(ClaimLeftCopies(dir).empty());
  left[0].Remove();
  EXPECT_EQ(Names().size(), 1u);  // the other claim's lock file alone
  EXPECT_TRUE(ClaimLeftCopies(dir).empty());
}

TEST_F(RecoveryFiles, LeftCopiesNewestFirstAndLocksWithoutACopyRemoved) {
  const std::string older = LeftCopy(true, true);
  const std::string newer = LeftCopy(false, true);  // killed before its first side file
  LeftCopy(false, false);                           // killed before any copy was written
  const std::string noLock = LeftCopy(true, false);
  ASSERT_EQ(::unlink(Path(noLock + ".lock").c_str()), 0);
  Age(Path(older + ".side"), 1000000);
  Age(Path(noLock + ".side"), 2000000);
  Write(Path("recovered-2020-01-01-000000.proj"));
  Write(Path("copy-Upper.side"));

  std::vector<RecoveryClaim> left = ClaimLeftCopies(dir);
  ASSERT_EQ(left.size(), 3u);
  // This copy has no side file, so its fresh project file puts it first; the others follow with
  // 2000000 and 1000000.
  EXPECT_EQ(left[0].SidePath(), Path(newer + ".side"));
  EXPECT_EQ(left[1].SidePath(), Path(noLock + ".side"));
  EXPECT_EQ(left[2].SidePath(), Path(older + ".side"));
  // The older copy's project file was written just now, yet the time is the side file's: that one
  // decides where it exists.
  EXPECT_EQ(left[2].WrittenAt(), std::time_t{1000000});
  EXPECT_TRUE(fs::exists(Path(noLock + ".lock")));  // made again for the claim
  for (RecoveryClaim& claim : left) claim.Remove();
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"copy-Upper.side", "recovered-2020-01-01-000000.proj"}));
}

TEST_F(RecoveryFiles, LeftoversOfSavesAndClaimsCutShortGoAfterAMinute) {
  for (const char* name : {".gwabc123", ".lock-1-abc", ".gwnew456", ".lock-2-new"})
    Write(Path(name));
  Age(Path(".gwabc123"), std::time(nullptr) - 120);
  Age(Path(".lock-1-abc"), std::time(nullptr) - 120);
  EXPECT_TRUE(ClaimLeftCopies(dir).empty());
  EXPECT_EQ(Names(), (std::vector<std::string>{".gwnew456", ".lock-2-new"}));
}

TEST_F(RecoveryFiles, MovedAsideUnderItsDateNeverOverAnotherFile) {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 25;
  when.tm_hour = 14;
  when.tm_min = 30;
  when.tm_sec = 5;
  // -1 lets mktime() find out whether summer time applies, so that the local time stays 14:30:05.
  when.tm_isdst = -1;
  const std::time_t t = std::mktime(&when);
  Write(Path("a.proj"), "first");
  Write(Path("b.proj"), "second");
  EXPECT_EQ(MoveAside(Path("a.proj"), t), Path("recovered-2026-12-25-143005.proj"));
  // Both files carry the same second, so the second one gets -2 and the first keeps its contents.
  EXPECT_EQ(MoveAside(Path("b.proj"), t), Path("recovered-2026-12-25-143005-2.proj"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"recovered-2026-12-25-143005-2.proj",
                                               "recovered-2026-12-25-143005.proj"}));
  std::ifstream first(Path("recovered-2026-12-25-143005.proj"));
  std::string text;
  first >> text;
  EXPECT_EQ(text, "first");
  EXPECT_EQ(MoveAside(Path("missing.proj"), t), "");
}

}  // namespace
}  // namespace gw
