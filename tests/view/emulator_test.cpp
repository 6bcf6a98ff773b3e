#include "view/emulator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace gw {
namespace {

using Words = std::vector<std::string>;

TEST(CommandWords, SplitAsAShellSplitsThemWithNothingExpanded) {
  const std::pair<const char*, Words> cases[] = {
      {"atari800", {"atari800"}},
      {"  atari800\t-xl \n -run ", {"atari800", "-xl", "-run"}},
      {"", {}},
      {"   ", {}},
      {"'/opt/my emu/run' -a", {"/opt/my emu/run", "-a"}},
      {"a'b c'd", {"ab cd"}},
      {"''", {""}},
      {"\"\"x", {"x"}},
      {"'it''s'", {"its"}},
      {"'a \\ \" $HOME'", {"a \\ \" $HOME"}},
      {"\"a \\\" \\\\ \\$ \\` \\n b\"", {"a \" \\ $ ` \\n b"}},
      {"\"two\\\nlines\"", {"twolines"}},
      {"a\\ b \\'c", {"a b", "'c"}},
      {"a\\\nb", {"ab"}},
      {"$HOME ~ *.xex", {"$HOME", "~", "*.xex"}},
      {"emu # the rest", {"emu"}},
      {"emu a#b", {"emu", "a#b"}},
      {"emu '#' \\#x", {"emu", "#", "#x"}},
  };
  for (const auto& [text, words] : cases) {
    SCOPED_TRACE(text);
    const auto split = SplitCommandWords(text);
    ASSERT_TRUE(split.has_value());
    EXPECT_EQ(*split, words);
  }
  for (const char* open : {"'a", "a \"b", "\"a\\\"", "a\\"}) {
    SCOPED_TRACE(open);
    EXPECT_FALSE(SplitCommandWords(open).has_value());
  }
}

TEST(CommandWords, AProgramIsFoundInPathAsTheShellFindsIt) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gw_find_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "a");
  fs::create_directories(dir / "b");
  fs::create_directories(dir / "c" / "emu");           // a folder is not a program
  std::ofstream(dir / "a" / "emu") << "plain file\n";  // neither is a file that cannot run
  std::ofstream(dir / "b" / "emu") << "#!/bin/sh\n";
  fs::permissions(dir / "b" / "emu", fs::perms::owner_all);
  const std::string a = (dir / "a").string(), b = (dir / "b").string(), c = (dir / "c").string();
  EXPECT_EQ(FindProgram("emu", c + ":" + a + ":" + b), (dir / "b" / "emu").string());
  EXPECT_EQ(FindProgram("emu", c + ":" + a), "");
  EXPECT_EQ(FindProgram("emu", ""), "");
  EXPECT_EQ(FindProgram("./x/emu", a), "./x/emu");  // a path stands as it is
  EXPECT_EQ(FindProgram("", b), "");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gw
