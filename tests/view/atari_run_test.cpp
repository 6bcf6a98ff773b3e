#include "view/atari_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "colour/colour_panel.h"
#include "formats/atari_program.h"
#include "ui/qt/qt_process_starter.h"
#include "view/view_test_app.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// The environment of one test: the emulator variable and PATH as the test sets them, put
// back afterwards.
class Environment {
 public:
  Environment() : path(Get("PATH")), emulator(Get(kEmulatorVariable)), temporary(Get("TMPDIR")) {}
  ~Environment() {
    Set("PATH", path);
    Set(kEmulatorVariable, emulator);
    Set("TMPDIR", temporary);
  }
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }

 private:
  static std::optional<std::string> Get(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  std::optional<std::string> path, emulator, temporary;
};

struct AtariRun : testing::ViewApp {
  Environment environment;
  // The emulator really starts, through the toolkit.
  ui::QtProcessStarter toolkitStarts;

  void SetUp() override {
    ViewApp::SetUp();
    starts.then = &toolkitStarts;
    PressViewEditorButton();
    // A map, a font in slot 2, GFX and colours of its own.
    for (int x = 0; x < 10; ++x) st.view.At(x + 2, 3) = x * 30 - 1;
    st.exportRegion = {2, 3, 10, 1};
    RawFont font{};
    for (int i = 0; i < kRawFontSize; ++i) font[i] = static_cast<std::uint8_t>(i * 11);
    UnpackFont(st.fonts, 2, font);
    st.currentSlot = 2;
    ChangeDisplayMode(app);
    st.colours[kPf1].value = 0x3A;
  }

  Bytes Expected() {
    RawFont font{};
    PackFont(st.fonts, 2, 2, font);
    return *EncodeAtariProgram(font, st.view, st.exportRegion, ModeOf(DisplayMode::Gfx),
                               st.colours);
  }

  // An emulator that copies the program it is given and lists its arguments, one a line.
  std::string Emulator(const std::string& name) {
    const std::string script = Path(name);
    std::ofstream(script) << "#!/bin/sh\n"
                             "PATH=/usr/bin:/bin\n"
                             "for last; do :; done\n"
                          << "here='" << dir.string()
                          << "'\n"
                             "printf '%s\\n' \"$@\" > \"$here/args.txt\"\n"
                             "cp \"$last\" \"$here/copy.tmp\" && mv \"$here/copy.tmp\" "
                             "\"$here/copy.xex\"\n";
    fs::permissions(script, fs::perms::owner_all);
    return script;
  }

  // Waits for the emulator's copy, up to ten seconds.
  bool Copied() {
    for (int i = 0; i < 1000; ++i) {
      if (fs::exists(dir / "copy.xex")) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
};

TEST_F(AtariRun, SavesTheRegionInTheSlotsFontTheModeAndTheRegisters) {
  Answer(Path("screen"));
  EditorMenu(ve::kAtariProgramItem);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].kind, "save");
  EXPECT_EQ(dialogs.asked[0].title, "Save Atari program (.xex)");
  EXPECT_EQ(dialogs.asked[0].text, "Atari program (*.xex)|*.xex|All files (*.*)|*.*");
  const Bytes expected = Expected();
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Read(Path("screen.xex")), expected);

  // "All files" keeps the name as typed; a name that ends in .XEX keeps its own.
  Answer(Path("screen"), 1);
  EditorMenu(ve::kAtariProgramItem);
  EXPECT_EQ(Read(Path("screen")), expected);
  Answer(Path("title.XEX"));
  EditorMenu(ve::kAtariProgramItem);
  EXPECT_TRUE(fs::exists(dir / "title.XEX"));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AtariRun, ARefusedRegionOrAFailedSaveSaysWhyAndChangesNothing) {
  Write(Path("old.xex"), {1, 2, 3});
  st.exportRegion = {0, 0, 41, 1};
  Answer(Path("old.xex"));
  EditorMenu(ve::kAtariProgramItem);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Error!: An Atari screen holds 40 x 24 cells; the region is 41 x 1"}));
  EXPECT_EQ(dialogs.asked.size(), 1u);  // no file dialog
  EXPECT_EQ(Read(Path("old.xex")), (Bytes{1, 2, 3}));

  st.exportRegion = {0, 0, 40, 24};
  dialogs.files.clear();
  Answer(Path("no-folder/x.xex"));
  EditorMenu(ve::kAtariProgramItem);
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1].rfind("Error!: Cannot save " + Path("no-folder/x.xex"), 0), 0u);

  Answer("");  // cancelled
  EditorMenu(ve::kAtariProgramItem);
  EXPECT_EQ(Messages().size(), 2u);
}

TEST_F(AtariRun, RunsTheCommandOfTheVariableWithTheProgramLastAndWaitsForNothing) {
  const std::string script = Emulator("my emu.sh");
  // Quoted as a shell would take it: the path with its space, a word in double quotes with an
  // escaped quote, a backslash outside quotes.
  Environment::Set(kEmulatorVariable,
                   "'" + script + "' -run \"two \\\"words\\\"\" a\\ b  # a comment");
  EditorMenu(ve::kRunEmulatorItem);
  EXPECT_TRUE(Messages().empty());
  ASSERT_TRUE(Copied());
  EXPECT_EQ(Read(Path("copy.xex")), Expected());
  std::ifstream args(dir / "args.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(args, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "-run");
  EXPECT_EQ(lines[1], "two \"words\"");
  EXPECT_EQ(lines[2], "a b");
  EXPECT_EQ(fs::path(lines[3]).extension(), ".xex");
  EXPECT_TRUE(fs::exists(lines[3]));  // the temporary file stays while the editor runs
  // The emulator is not the editor's child: nothing of it is left to wait for.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(AtariRun, WithoutTheVariableAtari800FromPathAndWithoutEitherAMessage) {
  fs::create_directory(dir / "bin");
  Environment::Set(kEmulatorVariable, std::nullopt);
  Environment::Set("PATH", (dir / "bin").string());
  EditorMenu(ve::kRunEmulatorItem);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{
                "Run in Emulator: No emulator was found. Install atari800, or set "
                "GLYPHWRIGHT_EMULATOR to the command that starts your emulator; the program's "
                "file is added as its last argument."}));
  EXPECT_EQ(dialogs.asked.size(), 1u);

  // A blank variable counts as none; atari800 in PATH then runs.
  Environment::Set(kEmulatorVariable, "  ");
  fs::copy_file(Emulator("emu.sh"), dir / "bin" / "atari800");
  EditorMenu(ve::kRunEmulatorItem);
  ASSERT_TRUE(Copied());
  EXPECT_EQ(Read(Path("copy.xex")), Expected());
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(AtariRun, AnEmulatorThatCannotStartIsReported) {
  Write(Path("not-a-program"), {'x'});
  struct Case {
    std::string command, message;
  };
  const Case cases[] = {
      {Path("missing") + " -x", "Error!: The emulator " + Path("missing") +
                                    " could not be started:\nNo such file or "
                                    "directory"},
      {Path("not-a-program"), "Error!: The emulator " + Path("not-a-program") +
                                  " could not be started:\nPermission denied"},
      {"no-such-emulator -run",
       "Error!: The emulator \"no-such-emulator\" that GLYPHWRIGHT_EMULATOR names is not on "
       "PATH."},
      {"emu 'open",
       "Error!: GLYPHWRIGHT_EMULATOR ends inside quotes or after a lone "
       "backslash:\nemu 'open"},
      // A long command is quoted by its first 200 characters, so that the box fits a screen.
      {std::string(100000, 'e') + " 'open",
       "Error!: GLYPHWRIGHT_EMULATOR ends inside quotes or after a lone "
       "backslash:\n" +
           std::string(200, 'e') + "..."},
      {std::string(300, 'n'), "Error!: The emulator \"" + std::string(200, 'n') +
                                  "...\" that GLYPHWRIGHT_EMULATOR names is not on PATH."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command.substr(0, 40));
    dialogs.asked.clear();
    Environment::Set(kEmulatorVariable, c.command);
    EditorMenu(ve::kRunEmulatorItem);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
  }
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

// The words go to the toolkit's start as the variable gives them, the program's temporary file
// last; the reason a start is refused is shown under the emulator's name.
TEST_F(AtariRun, TheToolkitStartsTheWordsOnceWithTheProgramLast) {
  starts.then = nullptr;
  const std::string script = Path("emu");
  Environment::Set(kEmulatorVariable, script + " -run 'a b'");
  EditorMenu(ve::kRunEmulatorItem);
  ASSERT_EQ(starts.started.size(), 1u);
  const std::vector<std::string>& words = starts.started[0];
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words[0], script);
  EXPECT_EQ(words[1], "-run");
  EXPECT_EQ(words[2], "a b");
  EXPECT_EQ(Read(words[3]), Expected());
  EXPECT_TRUE(Messages().empty());

  starts.reason = "Resource temporarily unavailable";
  EditorMenu(ve::kRunEmulatorItem);
  EXPECT_EQ(starts.started.size(), 2u);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error!: The emulator " + script +
                                                 " could not be started:\n"
                                                 "Resource temporarily unavailable"});
}

// Folders of run files in TMPDIR: a later start removes those of stopped runs, and leaves those
// a running program holds, those that may be about to be held, and anything not a run's own.
TEST_F(AtariRun, ALaterStartRemovesTheRunFoldersOfStoppedRunsOnly) {
  const fs::path base = dir / "tmp";
  fs::create_directory(base);
  Environment::Set("TMPDIR", base.string());
  const auto folder = [&](const std::string& name, std::vector<std::string> files,
                          std::time_t age = 0) {
    fs::create_directory(base / name);
    for (const std::string& f : files) Write((base / name / f).string(), {'x'});
    if (age) {
      const std::time_t when = std::time(nullptr) - age;
      const timespec times[2] = {{when, 0}, {when, 0}};
      ::utimensat(AT_FDCWD, (base / name).c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
  };
  folder("glyphwright-stoppd", {".held", "run-1.xex", "run-2.xex"});
  folder("glyphwright-runnin", {".held", "run-1.xex"});
  folder("glyphwright-oldone", {"run-1.xex"}, 120);
  folder("glyphwright-newone", {"run-1.xex"});
  folder("glyphwright-others", {".held", "notes.txt"}, 120);
  folder("glyphwright-longer-name", {".held"}, 120);
  folder("target", {".held"}, 120);
  fs::create_directory_symlink(base / "target", base / "glyphwright-linked");
  // Another program that runs holds its folder.
  const int running = ::open((base / "glyphwright-runnin" / ".held").c_str(), O_RDONLY);
  ASSERT_GE(running, 0);
  ASSERT_EQ(::flock(running, LOCK_EX), 0);

  RemoveLeftRunFolders();
  ::close(running);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(base)) left.push_back(e.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"glyphwright-linked", "glyphwright-longer-name",
                                            "glyphwright-newone", "glyphwright-others",
                                            "glyphwright-runnin", "target"}));
  EXPECT_TRUE(fs::exists(base / "target" / ".held"));

  // This program's own run holds its folder from the first run on, and a start meanwhile
  // leaves it.
  Environment::Set(kEmulatorVariable, Emulator("emu.sh"));
  EditorMenu(ve::kRunEmulatorItem);
  ASSERT_TRUE(Copied());
  const std::string args = [&] {
    std::ifstream in(Path("args.txt"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  const fs::path run = fs::path(args.substr(0, args.size() - 1)).parent_path();
  // The run folder is made once a process, so an earlier test of this one may have made it.
  if (run.parent_path() != base) GTEST_SKIP() << "the run folder was made before: " << run;
  EXPECT_TRUE(fs::exists(run / ".held"));
  RemoveLeftRunFolders();
  EXPECT_TRUE(fs::exists(run));
}

}  // namespace
}  // namespace gw
