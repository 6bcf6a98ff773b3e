// Files dropped onto windows with the real toolkit: which drags a window takes, the one event a
// drop becomes, and a drop onto the program's main window while a modal window is open and after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// The program's headers before Qt's, whose `slots` macro would break the font store's member.
#include "colour/palette_picker.h"
#include "app/program.h"
#include "context/main_window.h"
#include "ui/testing/scripted_dialogs.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "ui/qt/qt_gui.h"
#include "ui/qt_test_support.h"

namespace gw {
namespace {

using ui::testing::Collect;
using ui::testing::OfKind;

std::unique_ptr<QMimeData> Urls(const QStringList& urls) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> list;
  for (const QString& u : urls) list.push_back(QUrl(u));
  data->setUrls(list);
  return data;
}

// A drag enters `target` (Qt hands it to the first parent that takes drops); true when taken,
// which is what shows the "accept" cursor.
bool DragEnter(QWidget* target, const QMimeData* data,
               Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction,
               Qt::DropAction* taken = nullptr) {
  QDragEnterEvent e(QPoint(5, 5), offered, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &e);
  if (taken) *taken = e.dropAction();
  return e.isAccepted();
}

bool Drop(QWidget* target, const QMimeData* data) {
  QDropEvent e(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &e);
  QCoreApplication::processEvents();  // the drop is handed on once it is over
  return e.isAccepted();
}

TEST(QtDrop, AWindowTakesOnlyLocalFilesWithItsEndings) {
  ui::QtGui gui;
  ui::WindowDesc d;
  d.title = "Drops";
  d.width = 200;
  d.height = 100;
  d.widgets = {ui::MakeWidget(ui::WidgetKind::Button, 1, 10, 10, 60, 20, "B")};
  d.dropEndings = {".fnt", ".ved"};
  const ui::WindowId window = gui.OpenWindow(d);
  d.dropEndings.clear();
  const ui::WindowId none = gui.OpenWindow(d);
  QWidget* button = gui.QtWidget(window, 1);

  const struct {
    QStringList urls;
    bool taken;
  } cases[] = {
      {{"file:///tmp/a.fnt"}, true},
      {{"file:///tmp/A.FNT", "file:///tmp/map.Ved"}, true},
      {{"file:///tmp/a.fnt", "file:///tmp/notes.txt"}, false},  // all or nothing
      {{"file:///tmp/fnt"}, false},
      {{"https://example.invalid/a.fnt"}, false},
      {{}, false},
  };
  // Inside the program's loop, which takes the window's events.
  const auto data = Urls({"file:///tmp/A.FNT", "file:///tmp/map%20one.ved"});
  bool dropped = false;
  const auto events = Collect(gui, window, [&] {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.urls.join(' ').toStdString());
      const auto urls = Urls(c.urls);
      EXPECT_EQ(DragEnter(button, urls.get()), c.taken);
      EXPECT_FALSE(DragEnter(gui.QtWidget(none, 1), urls.get()));
    }
    // Never as a move, after which the file manager would delete the files.
    Qt::DropAction taken = Qt::IgnoreAction;
    EXPECT_TRUE(DragEnter(button, data.get(), Qt::MoveAction | Qt::CopyAction, &taken));
    EXPECT_EQ(taken, Qt::CopyAction);
    EXPECT_FALSE(DragEnter(button, data.get(), Qt::MoveAction));
    dropped = Drop(button, data.get());
  });
  EXPECT_TRUE(dropped);
  const auto drops = OfKind(events, ui::EventKind::Drop);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].window, window);
  EXPECT_EQ(drops[0].paths, (std::vector<std::string>{"/tmp/A.FNT", "/tmp/map one.ved"}));
}

TEST(QtDrop, TheMainWindowLoadsADroppedFontOnceNoModalWindowIsOpen) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("gw_qt_drop_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string font = (dir / "hero.fnt").string();
  std::ofstream(font, std::ios::binary) << std::string(kRawFontSize, '\x5A');
  const auto data = Urls({QUrl::fromLocalFile(QString::fromStdString(font)).toString()});

  ui::QtGui gui;
  ui::ScriptedDialogs dialogs;
  App app{gui, dialogs};
  Startup(app);
  AppState& st = app.st;
  st.currentSlot = 4;
  QWidget* overview = gui.QtWidget(st.mainWindow, mw::kOverview);

  // The palette picker leaves the main window enabled, but its loop takes no other events.
  bool takenWhileModal = true, droppedWhileModal = true;
  QTimer::singleShot(0, [&] {
    takenWhileModal = DragEnter(overview, data.get());
    droppedWhileModal = Drop(overview, data.get());
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != gui.QtWindow(st.mainWindow)) w->close();
  });
  OpenPalettePicker(app, kPf0);
  EXPECT_FALSE(takenWhileModal);
  EXPECT_FALSE(droppedWhileModal);
  EXPECT_EQ(st.fontNames[4].shortName, "Empty.fnt");

  bool taken = false;
  constexpr int kEnd = -1;
  QTimer::singleShot(0, [&] {
    taken = DragEnter(overview, data.get());
    Drop(overview, data.get());
    QTimer::singleShot(0, [&] { gui.Deliver({st.mainWindow, ui::EventKind::Other, kEnd}); });
  });
  gui.Run([&](const ui::Event& e) {
    return e.id == kEnd && e.kind == ui::EventKind::Other ? ui::Reply::Close : RouteEvent(app, e);
  });
  EXPECT_TRUE(taken);
  EXPECT_EQ(st.fontNames[4].shortName, "hero.fnt");
  EXPECT_EQ(st.fonts.Glyph(4, 0).Get(1, 0), 1);  // 0x5A: the second pixel of every row is set
  EXPECT_EQ(gui.StatusText(st.mainWindow, mw::kFontField), "Font: hero.fnt");
  EXPECT_TRUE(dialogs.asked.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gw
