// Runs the tests of the Qt toolkit layer on the offscreen platform, with the program's look.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/qt/qt_setup.h"

int main(int argc, char** argv) {
  // Set here rather than by ctest: test discovery runs this binary without ctest's
  // environment.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  gw::ui::PrepareQt();
  QApplication app(argc, argv);
  gw::ui::StyleApplication(app);
  return RUN_ALL_TESTS();
}
