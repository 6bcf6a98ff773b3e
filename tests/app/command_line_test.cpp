#include "app/command_line.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

using Action = CommandLine::Action;
using Args = std::vector<std::string>;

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
    SCOPED_TRACE(trace);
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action);
    if (c.action == Action::Run) {
      EXPECT_EQ(line.files, c.files);
    }
    EXPECT_EQ(line.wrong, c.wrong);
  }
}

}  // namespace
}  // namespace gw
