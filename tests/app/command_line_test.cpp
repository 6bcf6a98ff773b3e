/*
 * Checks how the command line is parsed and what the help text says. Two tables of argument lists
 * run through ParseCommandLine, one for options and file names, one for the palette option, and
 * each row gives the action and the details expected with it. A last test looks for the list of
 * file kinds in HelpText.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

using Action = CommandLine::Action;
using Args = std::vector<std::string>;

// Among the rows, "--version" before "--help" gives Version, yet a wrong option before "--help"
// still gives Help. Of two wrong options the first is reported. After "--" every argument is a
// file, even a second "--", while a lone "-" is a file anywhere.
TEST(CommandLine, OptionsAndFiles) {
  const struct {
    Args args;
    Action action;
    Args files;
    std::string wrong;
  } cases[] = {
      {{}, Action::Run, {}, ""},
      {{"a.fnt", "b.FN2", "-"}, Action::Run, {"a.fnt", "b.FN2", "-"}, ""},
      {{"--help"}, Action::Help, {}, ""},
      {{"a.fnt", "-h"}, Action::Help, {}, ""},
      {{"--version", "--help"}, Action::Version, {}, ""},
      {{"--bogus", "--help"}, Action::Help, {}, ""},  // help wins wherever it stands
      {{"a.fnt", "-x", "--bogus"}, Action::Wrong, {"a.fnt"}, "-x"},
      {{"--", "--help", "-x.fnt"}, Action::Run, {"--help", "-x.fnt"}, ""},
      {{"a.fnt", "--", "--"}, Action::Run, {"a.fnt", "--"}, ""},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const std::string& a : c.args) trace += a + " ";
    // Names the failing row by its arguments, since all rows share the same checks.
    SCOPED_TRACE(trace);
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action);
    // The files count only when the program goes on to run; the wrong option is compared in every
    // row, so it must be empty unless the action is Wrong.
    if (c.action == Action::Run) {
      EXPECT_EQ(line.files, c.files);
    }
    EXPECT_EQ(line.wrong, c.wrong);
  }
}

// The value may follow as the next argument or after "=", and the last of several wins. An option
// with no value, or with nothing after "=", is refused, and the palette stays empty.
TEST(CommandLine, PaletteTakesItsValue) {
  const struct {
    Args args;
    Action action;
    std::string palette;
    Args files;
  } cases[] = {
      {{"--palette", "pal", "a.fnt"}, Action::Run, "pal", {"a.fnt"}},
      {{"a.proj", "--palette=my.act"}, Action::Run, "my.act", {"a.proj"}},
      {{"--palette", "-weird.pal"}, Action::Run, "-weird.pal", {}},  // the value, whatever it is
      {{"--palette", "ntsc", "--palette", "builtin"}, Action::Run, "builtin", {}},
      {{"--", "--palette", "pal"}, Action::Run, "", {"--palette", "pal"}},
      {{"a.fnt", "--palette"}, Action::Refused, "", {"a.fnt"}},
      {{"--palette="}, Action::Refused, "", {}},
      {{"--palette", "--help"}, Action::Run, "--help", {}},  // taken as the value
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const std::string& a : c.args) trace += a + " ";
    SCOPED_TRACE(trace);
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.palette, c.palette);
    EXPECT_EQ(line.files, c.files);
    // Only this part of the message is fixed; the words around it may change.
    if (c.action == Action::Refused)
      EXPECT_NE(line.wrong.find("--palette needs a value"), std::string::npos);
  }
}

// --help lists the kinds of file the main window opens, each with where it goes.
TEST(CommandLine, HelpListsTheFilesItOpens) {
  // Matched as one block, so the order, the spacing and the blank line before "-h, --help" all
  // count.
  const std::string kinds =
      "Opens each FILE once the main window is up, by the ending of its name:\n"
      "  .fnt   a font, into font slot 1, 2, ... in the order given\n"
      "  .fn2   a dual font, into font slots 1 and 2\n"
      "  .set   a set, into set 1\n"
      "  .sets  all hundred sets\n"
      "  .col   the colours\n"
      "  .ved   the view map\n"
      "  .proj  a project, which becomes the current project file\n"
      "\n"
      "  -h, --help";
  EXPECT_NE(HelpText().find(kinds), std::string::npos) << HelpText();
}

}  // namespace
}  // namespace gw
