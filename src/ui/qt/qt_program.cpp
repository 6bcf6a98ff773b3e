#include "ui/qt/qt_program.h"

#include <QApplication>
#include <QFont>

#include "ui/qt/qt_dialogs.h"
#include "ui/qt/qt_gui.h"
#include "ui/qt/qt_process_starter.h"
#include "ui/qt/qt_setup.h"

namespace gw::ui {

void PrepareQt() {
  // A drag must reach the handlers as every move the system reports, not merged ones.
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
}

void StyleApplication(QApplication& app) {
  QApplication::setStyle("Fusion");
  // The widgets are small and fixed in pixels (20 x 20 buttons, 40 x 20 labels): a compact
  // font of 11 pixels, DejaVu Sans 8 pt at the usual 96 dpi, fits every caption whatever
  // the screen's dpi setting.
  QFont font("DejaVu Sans");
  font.setPixelSize(11);
  app.setFont(font);
}

int RunWithQt(int argc, char** argv, const QtProgram& program) {
  PrepareQt();
  int count = argc;
  // Takes Qt's own options out of argv and count.
  QApplication app(count, argv);
  StyleApplication(app);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.emplace_back(argv[i]);
  int status = 0;
  {
    QtGui gui;
    QtDialogs dialogs(&gui);
    QtProcessStarter processes;
    status = program(gui, dialogs, processes, args);
  }
  return status;
}

}  // namespace gw::ui
