// A bare Qt window the size of the editor's main window, set up for input as the editor is:
// what start-up and a mouse drag cost with nothing of the program in them, measured beside
// the editor by bench/measure-frames. With --text it also shows one button in the editor's
// style and font: the least any window with a caption pays for loading fonts.
#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <cstring>

#include "ui/qt/qt_setup.h"

int main(int argc, char** argv) {
  const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
  gw::ui::PrepareQt();
  QApplication app(argc, argv);
  if (text) gw::ui::StyleApplication(app);
  QWidget window;
  window.setWindowTitle("bare");
  window.resize(945, 710);
  if (text) (new QPushButton("Load FNT", &window))->setGeometry(675, 450, 90, 20);
  window.show();
  return app.exec();
}
