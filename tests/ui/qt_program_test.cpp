#include "ui/qt/qt_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::ui {
namespace {

using Args = std::vector<std::string>;

// What is left is what the program judges before Qt starts; an option Qt takes must never be
// left, or the program would refuse it without a display.
TEST(QtProgramTest, QtsOwnOptionsAndTheirValuesAreLeftOut) {
  const struct {
    Args args;
    Args left;
  } cases[] = {
      {{"-platform", "offscreen", "--bogus"}, {"--bogus"}},
      {{"--style", "Fusion", "a.fnt", "-style=Windows", "-reverse", "--widgetcount"}, {"a.fnt"}},
      {{"-display", ":1", "-h", "-", "--", "b.fnt"}, {"-h", "-", "--", "b.fnt"}},
      {{"-platformx", "-x", "--version"}, {"-platformx", "-x", "--version"}},
      {{"a.fnt", "-geometry"}, {"a.fnt"}},  // a value left for Qt to miss
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutToolkitOptions(c.args), c.left);
}

}  // namespace
}  // namespace gw::ui
