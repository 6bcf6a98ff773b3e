#include "ui/qt/qt_program.h"

#include <QApplication>
#include <QFont>

#include <algorithm>
#include <iterator>
#include <string_view>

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

namespace {

// The options of QGuiApplication, QApplication and the X11 and Wayland platforms, which Qt also
// takes with two dashes and, with a value, as -option=value.
constexpr std::string_view kValueOptions[] = {"platform",        "platformpluginpath",
                                              "platformtheme",   "plugin",
                                              "qwindowgeometry", "geometry",
                                              "qwindowtitle",    "title",
                                              "qwindowicon",     "icon",
                                              "display",         "name",
                                              "session",         "style",
                                              "stylesheet",      "visual",
                                              "qmljsdebugger",   "cmap",
                                              "ncols",           "im",
                                              "inputstyle"};
constexpr std::string_view kFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb",
                                             "sync",    "testability", "qdevel"};

template <std::size_t N>
bool Listed(const std::string_view (&list)[N], std::string_view name) {
  return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

}  // namespace

std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& args) {
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg.size() < 2 || arg[0] != '-') {
      kept.push_back(args[i]);
      continue;
    }
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    if (Listed(kFlagOptions, name)) continue;
    if (Listed(kValueOptions, name)) {
      if (equals == std::string_view::npos) ++i;  // its value
      continue;
    }
    kept.push_back(args[i]);
  }
  return kept;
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
