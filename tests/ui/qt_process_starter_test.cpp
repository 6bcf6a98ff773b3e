// Programs started through the toolkit's detached start.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ui/qt/qt_process_starter.h"

namespace gw::ui {
namespace {

namespace fs = std::filesystem;

// Each test works in a directory named after the process id, so test processes running at once
// keep apart. Lister writes a script there; Listed waits for what it leaves.
struct QtProcessStart : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("gw_qt_start_" + std::to_string(::getpid()));
  QtProcessStarter starter;

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A program that lists its arguments in args.txt, one a line.
  std::string Lister() {
    const fs::path script = dir / "list.sh";
    // The list is renamed into place once written, so Listed, which waits only for args.txt to
    // exist, cannot read half of it.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << dir.string()
                          << "/args.tmp' && mv '" << dir.string() << "/args.tmp' '"
                          << dir.string() << "/args.txt'\n";
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
  }
  std::vector<std::string> Listed() {
    // Waits up to 1000 x 10 ms, about ten seconds; after that the list comes back empty.
    for (int i = 0; i < 1000 && !fs::exists(dir / "args.txt"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(dir / "args.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(QtProcessStart, StartsTheWordsAsGivenAndLeavesNoChild) {
  // A shell would split, unquote or expand these words; the last one prints as a bare newline,
  // which getline returns as "".
  EXPECT_EQ(starter.StartDetached({Lister(), "a b", "'c'", "$HOME", ""}), "");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"a b", "'c'", "$HOME", ""}));
  // A child still running would give 0 and an unreaped one its pid; -1 with ECHILD means none is
  // left.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(QtProcessStart, AFailedStartGivesTheSystemsReasonAlone) {
  // Created without execute permission, unlike Lister's script.
  std::ofstream(dir / "plain") << "x\n";
  EXPECT_EQ(starter.StartDetached({(dir / "missing").string()}), "No such file or directory");
  EXPECT_EQ(starter.StartDetached({(dir / "plain").string(), "x"}), "Permission denied");
  EXPECT_EQ(starter.StartDetached({}), "no program given");
}

// Qt hands words to the system as text: one that is not would reach the program altered, so
// nothing starts.
TEST_F(QtProcessStart, AWordThatIsNotTextStartsNothing) {
  // The byte 0xFF never occurs in UTF-8.
  const std::string word = "run-\xFF.xex";
  EXPECT_EQ(starter.StartDetached({Lister(), "x", word}),
            "a word of the command is not text: " + word);
  // Gives a wrongly started script time to write its list.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(dir / "args.txt"));
}

}  // namespace
}  // namespace gw::ui
