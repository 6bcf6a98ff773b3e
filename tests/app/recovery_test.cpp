#include "app/recovery.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "context/main_window.h"
#include "project/project_file.h"
#include "started_app.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// A program started after the one of the test fixture was stopped: a window, dialogs and a
// state of its own.
struct NextStart {
  ui::FakeGui gui;
  ui::ScriptedDialogs dialogs;
  App app{gui, dialogs};
  explicit NextStart(std::deque<bool> answers = {}) {
    dialogs.answers = std::move(answers);
    Startup(app);
  }
  std::string Status(int field) const { return gui.StatusText(app.st.mainWindow, field); }
  std::vector<std::string> Asked() const {
    std::vector<std::string> asked;
    for (const auto& a : dialogs.asked) asked.push_back(a.kind + " " + a.title + ": " + a.text);
    return asked;
  }
};

struct Recovery : FileTestApp {
  std::string folder;
  void SetUp() override {
    FileTestApp::SetUp();
    folder = Path("state/glyphwright");
  }

  void Route(const ui::Event& e) { RouteEvent(app, e); }
  void Menu(int id) { Route({st.mainWindow, ui::EventKind::Menu, id}); }
  // Work of every kind a copy keeps, some of it through the program's own commands.
  void Work() {
    st.fonts.SetPixel(1, 65, 3, 4, 1);
    st.fonts.SetPixel(7, 2, 0, 0, 1);
    st.sets.Set(12)[7] = 0x41;
    st.view.At(59, 39) = 200;
    st.colours[kPf2].value = 0x96;
    st.colours[kPf2].display = Rgb(1, 2, 3);
    st.fontNames[2] = {"hero.fnt", Path("fonts/hero.fnt")};
    st.exportRegion = {3, 4, 20, 30};
    st.screenMode = ScreenMode{6};
    st.projectPath = Path("work.proj");
    Menu(mw::kNextFontItem);
    Menu(mw::kNextFontItem);  // slot 3, with slot 1's colours kept in its entry
    st.colours[kLum].display = Rgb(9, 9, 9);
    Route(gui.Click(st.mainWindow, mw::kModeButton));  // GFX
  }
  // Files in the folder, but the lock files of running programs.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    if (!fs::is_directory(folder)) return names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> Recovered() const {
    std::vector<std::string> names;
    for (const std::string& n : Files())
      if (n.rfind("recovered-", 0) == 0) names.push_back(n);
    return names;
  }
  // A copy of the fixture's state written as a program keeps it, then left behind as by a kill.
  // The keeper goes without Remove(), as at a kill: its claim is let go, its files stay.
  void LeaveCopy() { LeaveCopyOf(st, folder); }
  static void LeaveCopyOf(const AppState& work, const std::string& folder) {
    RecoveryKeeper keeper(folder);
    keeper.Settle(AppState{});
    EXPECT_EQ(keeper.Idle(work, 0), 1000);
    keeper.Idle(work, 1000);
    EXPECT_EQ(keeper.Writes(), 1);
  }
  std::string FileEndingWith(const std::string& ending) const {
    for (const std::string& n : Files())
      if (n.size() > ending.size() &&
          n.compare(n.size() - ending.size(), ending.size(), ending) == 0)
        return folder + "/" + n;
    return {};
  }
};

TEST_F(Recovery, CopiesWithinTwoSecondsOfAChangeAndEveryTenWhileChangesGoOn) {
  RecoveryKeeper keeper(folder);
  keeper.Settle(st);
  // The toolkit's part: an idle call after each event and when a wake-up asked for comes due.
  std::int64_t wakeAt = -1;
  std::vector<std::int64_t> written;
  auto idle = [&](std::int64_t now) {
    const int before = keeper.Writes();
    const int again = keeper.Idle(st, now);
    if (keeper.Writes() > before) written.push_back(now);
    wakeAt = again < 0 ? -1 : now + again;
  };
  auto runUntil = [&](std::int64_t end) {
    while (wakeAt >= 0 && wakeAt <= end) idle(wakeAt);
  };
  // Nothing changed: nothing is written, and no folder is made.
  idle(0);
  runUntil(5000);
  EXPECT_TRUE(written.empty());
  EXPECT_FALSE(fs::exists(folder));
  // One change: written once, within 2 s.
  runUntil(6000);
  st.sets.Set(1)[0] = 5;
  idle(6000);
  runUntil(20000);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_LE(written[0] - 6000, 2000);
  // A change every 100 ms for 30 s, each with its event: a copy at least every 10 s, and one
  // within 2 s of the last change.
  written.clear();
  for (std::int64_t t = 30000; t < 60000; t += 100) {
    runUntil(t);
    st.view.At(static_cast<int>(t / 100 % kViewColumns), 0) = static_cast<int>(t / 100 % 100);
    idle(t);
  }
  runUntil(80000);
  ASSERT_GE(written.size(), 3u);
  EXPECT_LE(written.front() - 30000, 10000);
  for (std::size_t i = 1; i < written.size(); ++i) EXPECT_LE(written[i] - written[i - 1], 10000);
  EXPECT_LE(written.back() - 59900, 2000);
  EXPECT_GE(written.back(), 59900);
  // Back to what was written last is no change.
  const int writes = keeper.Writes();
  const int cell = st.view.At(0, 0);
  st.view.At(0, 0) = 77;
  idle(90000);
  st.view.At(0, 0) = cell;
  idle(90300);
  runUntil(100000);
  EXPECT_EQ(keeper.Writes(), writes);
}

// A look encodes the project only when a store a project holds (or the current slot) differs
// from the last encoding's; looks at a resting state, or after a change of a side field only,
// encode nothing, and a store written back as it was is no change.
TEST_F(Recovery, ALookEncodesOnlyWhenTheStoresMoved) {
  RecoveryKeeper keeper(folder, {0, 1000, 9000});
  keeper.Settle(st);
  const AppState& work = st;
  for (int t = 0; t < 10; ++t) keeper.Idle(st, 250 * t);
  EXPECT_EQ(work.sets.Set(1)[0], -1);  // a read through a const state
  keeper.Idle(st, 3000);
  EXPECT_EQ(keeper.Encodings(), 0);
  struct Case {
    const char* what;
    std::function<void()> change;
    int encodings;  // after the change
    bool copied;
  } cases[] = {
      {"a glyph pixel", [&] { st.fonts.SetPixel(1, 3, 2, 2, 1 - st.fonts.Pixel(1, 3, 2, 2)); }, 1,
       true},
      {"a set cell", [&] { st.sets.Set(9)[4] = 7; }, 2, true},
      {"a map cell written back as it was", [&] { st.view.At(1, 1) = st.view.At(1, 1); }, 2, false},
      {"a register", [&] { st.colours[kPf1].value = 0x22; }, 3, true},
      {"a slot's colours", [&] { st.slotColours[4][kBak] = Rgb(5, 5, 5); }, 4, true},
      {"a font name", [&] { st.fontNames[3].shortName = "x.fnt"; }, 5, true},
      {"the whole view, as it was", [&] { st.view = ViewMap{}; }, 5, false},
      {"the whole view", [&] { st.view.Fill(3); }, 6, true},
      {"the current slot", [&] { st.currentSlot = 2; }, 7, true},
      {"the export region, a side field", [&] { st.exportRegion.width = 9; }, 7, true},
  };
  std::int64_t now = 10000;
  for (const Case& c : cases) {
    const int writes = keeper.Writes();
    c.change();
    keeper.Idle(st, now);
    keeper.Idle(st, now + 1000);
    keeper.Idle(st, now + 1250);
    EXPECT_EQ(keeper.Encodings(), c.encodings) << c.what;
    EXPECT_EQ(keeper.Writes() - writes, c.copied ? 1 : 0) << c.what;
    now += 5000;
  }
}

// The program looks after its copy on the main window's timer tick: it hands the loop no idle
// work, so nothing but the tick wakes a resting program.
TEST(RecoveryRun, TheLookRunsOnTheTimerTickWithoutAnIdleHandler) {
  struct Gui : ui::FakeGui {
    int idleHandlers = 0;
    void SetIdleHandler(ui::IdleHandler handler) override {
      if (handler) ++idleHandlers;
      FakeGui::SetIdleHandler(std::move(handler));
    }
  } gui;
  ui::ScriptedDialogs dialogs;
  dialogs.answers = {true};
  const fs::path folder =
      fs::temp_directory_path() / ("gw_recovery_tick_" + std::to_string(::getpid()));
  for (int i = 0; i < 3; ++i) gui.Post({1, ui::EventKind::Timer, kAnimTimer});
  gui.Post({1, ui::EventKind::Close});
  EXPECT_EQ(RunProgram(gui, dialogs, NoProgramStarts(), {}, folder.string()), 0);
  EXPECT_EQ(gui.idleHandlers, 0);
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(Recovery, YesBringsBackEveryStoreAndTheSideFilesSettings) {
  Work();
  const RecoverySnapshot before = SnapshotOf(st);
  const SlotPalette slot1 = st.slotColours[1];
  LeaveCopy();

  NextStart next({true});
  RecoveryKeeper keeper(folder);
  EXPECT_TRUE(OfferLeftCopies(next.app, keeper));
  ASSERT_EQ(next.Asked().size(), 1u);
  EXPECT_TRUE(std::regex_match(
      next.Asked()[0], std::regex(R"(question Restore\.\.\.: Restore the work that was not saved )"
                                  R"(\(\d{4}-\d\d-\d\d \d\d:\d\d\)\?)")))
      << next.Asked()[0];

  const AppState& back = next.app.st;
  EXPECT_EQ(SnapshotOf(back), before);
  EXPECT_EQ(back.currentSlot, 3);
  EXPECT_EQ(back.colours.Display(kLum), Rgb(9, 9, 9));
  EXPECT_EQ(back.slotColours[1], slot1);
  EXPECT_EQ(back.displayMode, DisplayMode::Gfx);
  EXPECT_EQ(next.gui.Text(back.mainWindow, mw::kModeButton), "Change FONT");
  EXPECT_EQ(next.gui.Text(back.mainWindow, mw::kFontLabel), "3");
  EXPECT_EQ(next.Status(mw::kFontField), "Font: Empty.fnt");
  EXPECT_EQ(back.fontNames[2].path, Path("fonts/hero.fnt"));
  EXPECT_EQ(back.exportRegion, (ExportRegion{3, 4, 20, 30}));
  EXPECT_EQ(back.screenMode, ScreenMode{6});
  // The work is not in the project file: Save asks, offering that file's name.
  EXPECT_EQ(back.projectPath, "");
  EXPECT_EQ(next.Status(mw::kProjectField), "Project: work.proj (work restored, not saved yet)");
  SaveProject(next.app, ProjectSave::Save);
  EXPECT_EQ(next.dialogs.asked.back().defaultFile, Path("work.proj"));

  // The copy is this program's own now: another start finds nothing to offer, and a normal
  // end removes it.
  NextStart third;
  RecoveryKeeper other(folder);
  EXPECT_FALSE(OfferLeftCopies(third.app, other));
  EXPECT_TRUE(third.dialogs.asked.empty());
  keeper.Remove();
  EXPECT_EQ(Files(), std::vector<std::string>{});
}

TEST_F(Recovery, NoKeepsTheWorkAsAProjectAndStartsAsUsual) {
  Work();
  LeaveCopy();
  NextStart next({false});
  const NextStart usual;
  RecoveryKeeper keeper(folder);
  EXPECT_FALSE(OfferLeftCopies(next.app, keeper));
  EXPECT_EQ(SnapshotOf(next.app.st), SnapshotOf(usual.app.st));
  EXPECT_EQ(next.Status(mw::kProjectField), usual.Status(mw::kProjectField));
  const std::vector<std::string> kept = Recovered();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Files(), kept);  // the rest of the copy is gone

  // "Open project" finds the work there, as it was but for what only the side file holds.
  ASSERT_EQ(LoadProjectFromFile(next.app, folder + "/" + kept[0]), LoadResult::Loaded);
  AppState expected = st;
  ExchangeSlotColours(expected, 3, 1);
  expected.currentSlot = 1;
  EXPECT_EQ(SnapshotOf(next.app.st).project, SnapshotOf(expected).project);
}

TEST_F(Recovery, ADamagedOrForeignCopyIsKeptAsideWithAMessageNamingIt) {
  struct Case {
    const char* what;
    std::function<void(const std::string& side, const std::string& project)> harm;
  };
  const Case cases[] = {
      {"side file of another kind", [](auto& side, auto&) { Write(side, Bytes(40, 'x')); }},
      {"side file cut short",
       [](auto& side, auto&) {
         Bytes b = Read(side);
         b.resize(b.size() - 1);
         Write(side, b);
       }},
      {"side file missing", [](auto& side, auto&) { fs::remove(side); }},
      {"project copy changed",
       [](auto&, auto& project) {
         Bytes b = Read(project);
         b[5000] ^= 1;
         Write(project, b);
       }},
  };
  Work();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    LeaveCopy();
    const std::string project = FileEndingWith(".proj");
    ASSERT_FALSE(project.empty());
    c.harm(FileEndingWith(".side"), project);

    NextStart next({true});
    const NextStart usual;
    RecoveryKeeper keeper(folder);
    EXPECT_FALSE(OfferLeftCopies(next.app, keeper));
    const std::vector<std::string> kept = Recovered();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(next.Asked(),
              std::vector<std::string>{
                  "message Error!: The work that was not saved could not be restored: its copy "
                  "is damaged.\nIt was kept as " +
                  folder + "/" + kept[0]});
    EXPECT_EQ(SnapshotOf(next.app.st), SnapshotOf(usual.app.st));
    EXPECT_EQ(Files(), kept);
  }
}

// The project copies go by turns, so a kill after the next one is written but before its side
// file leaves the side file with the copy it was written for.
TEST_F(Recovery, AKillWhileACopyIsWrittenLeavesTheCopyBefore) {
  Work();
  LeaveCopy();
  const RecoverySnapshot first = SnapshotOf(st);
  const std::string written = FileEndingWith("-0.proj");
  ASSERT_FALSE(written.empty());
  st.sets.Set(100)[24] = 9;
  Write(written.substr(0, written.size() - 7) + "-1.proj", SnapshotOf(st).project);

  NextStart next({true});
  RecoveryKeeper keeper(folder);
  EXPECT_TRUE(OfferLeftCopies(next.app, keeper));
  EXPECT_EQ(SnapshotOf(next.app.st), first);
  // The next copy of this program goes into the other one.
  next.app.st.sets.Set(1)[1] = 1;
  keeper.Idle(next.app.st, 0);
  keeper.Idle(next.app.st, 1000);
  EXPECT_EQ(Read(written), first.project);
}

TEST_F(Recovery, TwoRunningProgramsKeepACopyEach) {
  RecoveryKeeper mine(folder);
  mine.Settle(AppState{});
  Work();
  mine.Idle(st, 0);
  mine.Idle(st, 1000);
  NextStart second;
  RecoveryKeeper theirs(folder);
  EXPECT_FALSE(OfferLeftCopies(second.app, theirs));
  EXPECT_TRUE(second.dialogs.asked.empty());
  theirs.Settle(second.app.st);
  second.app.st.sets.Set(2)[2] = 2;
  theirs.Idle(second.app.st, 0);
  theirs.Idle(second.app.st, 1000);
  EXPECT_EQ(theirs.Writes(), 1);
  const std::vector<std::string> files = Files();
  EXPECT_EQ(std::count_if(files.begin(), files.end(),
                          [](const std::string& n) { return n.ends_with(".side"); }),
            2);
  theirs.Remove();
  mine.Remove();
  EXPECT_EQ(Files(), std::vector<std::string>{});
}

TEST_F(Recovery, AFailedWriteSaysNothingAndTriesAgainAtTheNextChange) {
  fs::create_directories(Path("state"));
  Write(folder, Bytes{1});  // a file where the folder should be
  std::ostringstream warnings;
  RecoveryKeeper keeper(folder, {}, warnings);
  keeper.Settle(st);
  st.sets.Set(1)[1] = 1;
  keeper.Idle(st, 0);
  keeper.Idle(st, 1000);
  EXPECT_EQ(keeper.FailedWrites(), 1);
  keeper.Idle(st, 5000);
  EXPECT_EQ(keeper.FailedWrites(), 1);  // the same state is not tried again
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(warnings.str(), "glyphwright: no copy of unsaved work is kept for recovery: " + folder +
                                " is not a folder\n");

  fs::remove(folder);
  st.sets.Set(1)[1] = 2;
  keeper.Idle(st, 6000);
  keeper.Idle(st, 7000);
  EXPECT_EQ(keeper.Writes(), 1);
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// A user id with no account, for files of another user.
constexpr uid_t kOtherUser = 54321;

// What a file is, for telling that nothing changed it: kind, owner, mode, time, and its bytes
// or where it links to.
std::string Described(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "missing";
  std::string what = std::to_string(info.st_mode) + " " + std::to_string(info.st_uid) + " " +
                     std::to_string(info.st_mtime);
  if (S_ISLNK(info.st_mode)) return what + " -> " + fs::read_symlink(path).string();
  if (S_ISREG(info.st_mode)) {
    const FileTestApp::Bytes bytes = FileTestApp::Read(path);
    what += " bytes " + std::to_string(bytes.size()) + " hash " +
            std::to_string(std::hash<std::string>{}(std::string(bytes.begin(), bytes.end())));
  }
  return what;
}

// The state folder as each case leaves it before the next start; `foreign` are the files the
// program must neither offer nor touch, and `ownCopy` says whether a copy of the user's own
// is there to be offered. A case that makes files of another user says so.
TEST_F(Recovery, OnlyAPrivateFolderOfTheUsersIsUsedAndOnlyItsOwnFilesAreOffered) {
  struct Case {
    const char* what;
    bool otherUser;
    bool ownCopy;
    bool used;            // copies are written into the folder
    const char* refusal;  // what standard error says, once, when it is not used
  };
  const Case cases[] = {
      {"a folder of the user's open to all, with a copy planted by another user", true, true, true,
       nullptr},
      {"another user's folder", true, false, false, "belongs to another user"},
      {"a symbolic link to a folder with a copy", false, false, false, "is a symbolic link"},
      {"a plain file", false, false, false, "is not a folder"},
      {"another user's copy inside a private folder", true, false, true, nullptr},
      {"a FIFO named like a copy", false, false, true, nullptr},
  };
  const std::string probe = Path("probe");
  Write(probe, Bytes{1});
  const bool canGiveAway = ::lchown(probe.c_str(), kOtherUser, kOtherUser) == 0;
  std::vector<std::string> skipped;
  Work();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.otherUser && !canGiveAway) {
      skipped.push_back(c.what);
      continue;
    }
    fs::remove_all(Path("state"));
    fs::remove_all(Path("real"));
    fs::create_directories(Path("state"));
    // Files of the case that must stay as they are: the whole of `watched`, or `foreign`.
    std::vector<std::string> foreign;
    const auto leaveForeignCopy = [&] {
      const std::vector<std::string> before = Files();
      AppState theirs;
      theirs.sets.Set(9)[9] = 9;
      LeaveCopyOf(theirs, folder);
      for (const std::string& n : Files())
        if (std::find(before.begin(), before.end(), n) == before.end()) {
          foreign.push_back(folder + "/" + n);
          ASSERT_EQ(::lchown(foreign.back().c_str(), kOtherUser, kOtherUser), 0);
        }
    };
    const std::string name = c.what;
    if (name.starts_with("a folder of the user's")) {
      LeaveCopy();
      leaveForeignCopy();
      ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    } else if (name == "another user's folder") {
      LeaveCopy();
      for (const std::string& n : Files()) foreign.push_back(folder + "/" + n);
      foreign.push_back(folder);
      for (const std::string& f : foreign) ASSERT_EQ(::lchown(f.c_str(), kOtherUser, 0), 0);
    } else if (name.starts_with("a symbolic link")) {
      LeaveCopyOf(st, Path("real"));
      fs::create_directory_symlink(Path("real"), folder);
      for (const auto& e : fs::directory_iterator(Path("real"))) foreign.push_back(e.path());
      foreign.push_back(folder);
    } else if (name == "a plain file") {
      Write(folder, Bytes{7});
      foreign.push_back(folder);
    } else if (name.starts_with("another user's copy")) {
      ASSERT_TRUE(MakePrivateFolder(folder));
      leaveForeignCopy();
    } else {
      ASSERT_TRUE(MakePrivateFolder(folder));
      foreign.push_back(folder + "/copy-77-abcdefghij-0.proj");
      ASSERT_EQ(::mkfifo(foreign.back().c_str(), 0600), 0);
    }
    std::map<std::string, std::string> before;
    for (const std::string& f : foreign) before[f] = Described(f);

    NextStart next({false});
    std::ostringstream warnings;
    RecoveryKeeper keeper(folder, {}, warnings);
    EXPECT_FALSE(OfferLeftCopies(next.app, keeper));
    EXPECT_EQ(next.dialogs.asked.size(), c.ownCopy ? 1u : 0u);
    // No is the test's answer: the own copy is kept aside, the user's own file still.
    EXPECT_EQ(Recovered().size(), c.ownCopy ? 1u : 0u);
    for (const std::string& n : Recovered()) {
      struct stat info {};
      ASSERT_EQ(::lstat((folder + "/" + n).c_str(), &info), 0);
      EXPECT_EQ(info.st_uid, ::geteuid());
    }

    // The work of this start, copied where the folder may be used, with modes that do not
    // depend on the umask.
    keeper.Settle(next.app.st);
    next.app.st.sets.Set(2)[2] = 2;
    const mode_t mask = ::umask(0);
    keeper.Idle(next.app.st, 0);
    keeper.Idle(next.app.st, 1000);
    next.app.st.sets.Set(2)[2] = 3;
    keeper.Idle(next.app.st, 2000);
    keeper.Idle(next.app.st, 3000);
    ::umask(mask);
    EXPECT_EQ(keeper.Writes(), c.used ? 2 : 0);
    if (c.used) {
      struct stat info {};
      ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, 0700u);
      for (const std::string& n : Files()) {
        const std::string path = folder + "/" + n;
        if (std::find(foreign.begin(), foreign.end(), path) != foreign.end()) continue;
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u) << n;
      }
      EXPECT_EQ(warnings.str(), "");
    } else {
      EXPECT_EQ(warnings.str(), "glyphwright: no copy of unsaved work is kept for recovery: " +
                                    folder + " " + c.refusal + "\n");
    }
    for (const std::string& f : foreign) EXPECT_EQ(Described(f), before[f]) << f;

    // A start after this run ends as it should finds nothing but what it may not touch.
    keeper.Remove();
    NextStart last({true});
    RecoveryKeeper again(folder, {}, warnings);
    EXPECT_FALSE(OfferLeftCopies(last.app, again));
    EXPECT_TRUE(last.dialogs.asked.empty());
    EXPECT_EQ(SnapshotOf(last.app.st), SnapshotOf(NextStart().app.st));
  }
  if (!skipped.empty()) {
    std::string list;
    for (const std::string& s : skipped) list += "; " + s;
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true")
      ADD_FAILURE() << "files of another user cannot be made here, so these went untested" << list;
    else
      GTEST_SKIP() << "files of another user cannot be made here" << list;
  }
}

// Unmounts what the test mounted, also when it fails half-way.
struct Mounted {
  std::vector<std::string> points;
  ~Mounted() {
    for (auto it = points.rbegin(); it != points.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
  }
};

// A full disk and a folder made read-only, on a small file system of their own where mounting
// one is allowed: writing fails silently, and the last copy still brings back the work as it
// was then.
TEST_F(Recovery, AFullDiskOrAReadOnlyFolderKeepsTheLastCopy) {
  for (const bool full : {true, false}) {
    SCOPED_TRACE(full ? "full disk" : "read-only folder");
    const std::string disk = Path(full ? "full" : "readonly");
    fs::create_directories(disk);
    Mounted mounted;
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=96k") != 0)
      GTEST_SKIP() << "no file system of its own can be mounted here";
    mounted.points.push_back(disk);
    folder = disk + "/glyphwright";
    RecoveryKeeper keeper(folder);
    keeper.Settle(AppState{});
    AppState work;
    work.sets.Set(3)[3] = 3;
    keeper.Idle(work, 0);
    keeper.Idle(work, 1000);
    ASSERT_EQ(keeper.Writes(), 1);
    const RecoverySnapshot saved = SnapshotOf(work);
    if (full) {
      Write(disk + "/filler", Bytes(200 * 1024, 0));  // as much as fits
    } else {
      // The same files seen through a read-only mount: the claim's lock stays open meanwhile.
      ASSERT_EQ(::mount(disk.c_str(), disk.c_str(), nullptr, MS_BIND, nullptr), 0);
      mounted.points.push_back(disk);
      ASSERT_EQ(::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
                0);
    }
    for (int i = 0; i < 3; ++i) {
      work.sets.Set(4)[i] = i;
      keeper.Idle(work, 2000 + 2000 * i);
      keeper.Idle(work, 3000 + 2000 * i);
    }
    EXPECT_EQ(keeper.Writes(), 1);
    EXPECT_EQ(keeper.FailedWrites(), 3);
    EXPECT_TRUE(dialogs.asked.empty());
    keeper = RecoveryKeeper(folder);  // killed
    if (full) {
      fs::remove(disk + "/filler");
    } else {
      ::umount2(disk.c_str(), MNT_DETACH);
      mounted.points.pop_back();
    }

    NextStart next({true});
    RecoveryKeeper again(folder);
    EXPECT_TRUE(OfferLeftCopies(next.app, again));
    EXPECT_EQ(SnapshotOf(next.app.st), saved);
    again.Remove();
  }
}

TEST_F(Recovery, OlderCopiesAreOfferedWhenANewerOneIsRefused) {
  st.sets.Set(1)[0] = 1;
  LeaveCopy();
  const RecoverySnapshot older = SnapshotOf(st);
  // The side file's time says which is newer.
  for (const std::string& n : Files()) {
    const timespec old[2] = {{1000000, 0}, {1000000, 0}};
    ::utimensat(AT_FDCWD, (folder + "/" + n).c_str(), old, 0);
  }
  st.sets.Set(1)[0] = 2;
  LeaveCopy();

  NextStart next({false, true});
  RecoveryKeeper keeper(folder);
  EXPECT_TRUE(OfferLeftCopies(next.app, keeper));
  EXPECT_EQ(next.dialogs.asked.size(), 2u);
  EXPECT_EQ(SnapshotOf(next.app.st), older);
  EXPECT_EQ(Recovered().size(), 1u);
}

TEST(RecoveryRun, ANormalEndRemovesTheCopyAndNoCopyChangesNothing) {
  const fs::path folder =
      fs::temp_directory_path() / ("gw_recovery_run_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  // No copy: the start is the usual one, not a question more.
  {
    ui::FakeGui gui;
    ui::ScriptedDialogs dialogs;
    dialogs.answers = {true};
    gui.Post({1, ui::EventKind::Close});
    EXPECT_EQ(RunProgram(gui, dialogs, NoProgramStarts(), {}, folder.string()), 0);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Exit...");
    EXPECT_FALSE(fs::exists(folder));
  }
  // A copy left behind: asked for, brought back, and gone after Exit... Yes.
  AppState work;
  work.sets.Set(5)[5] = 5;
  Recovery::LeaveCopyOf(work, folder.string());
  {
    ui::FakeGui gui;
    ui::ScriptedDialogs dialogs;
    dialogs.answers = {true, true};
    gui.Post({1, ui::EventKind::Close});
    EXPECT_EQ(RunProgram(gui, dialogs, NoProgramStarts(), {}, folder.string()), 0);
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].title, "Restore...");
    EXPECT_EQ(dialogs.asked[1].title, "Exit...");
    EXPECT_TRUE(fs::is_empty(folder));
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace gw
