/*
 * Checks the splitting of a command line into words by shell quoting rules, where $HOME, ~ and *
 * stay plain text and an unfinished quote or escape gives no result at all.
 */
#include "files/command_words.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace gw {
namespace {

using Words = std::vector<std::string>;

TEST(CommandWords, SplitAsAShellSplitsThemWithNothingExpanded) {
  // Inside double quotes a backslash is dropped only before a double quote, a backslash, a dollar
  // sign, a backtick or a newline. A # starts a comment only at the start of an unquoted word.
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

}  // namespace
}  // namespace gw
