// The standard dialogs over Qt's own widgets, answered from inside their loops.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ui/qt/qt_dialogs.h"
#include "ui/qt/qt_gui.h"
#include "ui/qt_test_support.h"

namespace gw::ui {
namespace {

// Does act with the dialog that opens next, once it is up.
template <typename Dialog>
void WhenOpen(std::function<void(Dialog*)> act) {
  // A dialog call blocks until it is answered, so this must be queued before the call; the zero
  // timer then fires inside the dialog's own event loop. The callback is copied into the timer
  // because this function has returned by then, while the test's locals it refers to are still
  // alive during the blocking call.
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    // Queues itself again for the next turn of the loop, until a modal dialog of the wanted type
    // is active.
    if (dialog == nullptr) return WhenOpen<Dialog>(act);  // not up yet
    act(dialog);
  });
}

// Labels and patterns alternate between the bars. A pattern list in the label is replaced by the
// real one, semicolons become spaces, "*.*" becomes "*", and a last label without a pattern is
// dropped.
TEST(QtDialogsTest, PatternListsBecomeQtNameFilters) {
  const struct {
    const char* patterns;
    QStringList filters;
  } cases[] = {
      {"Font (*.fnt)|*.fnt|All files (*.*)|*.*", {"Font (*.fnt)", "All files (*)"}},
      {"Dual font|*.fn2", {"Dual font (*.fn2)"}},
      {"Pictures (*.png;*.bmp)|*.png;*.bmp", {"Pictures (*.png *.bmp)"}},
      {"Odd|*.odd|Dangling", {"Odd (*.odd)"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(NameFilters(c.patterns), c.filters) << c.patterns;
}

TEST(QtDialogsTest, SaveDialogReturnsTheTypedNameAndTheFilterLeftSelected) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QtDialogs dialogs(nullptr);
  QString title, startFilter;
  WhenOpen<QFileDialog>([&](QFileDialog* d) {
    title = d->windowTitle();
    startFilter = d->selectedNameFilter();
    d->selectNameFilter("All files (*)");
    // As a user does: type a name into the name field and press Enter.
    auto* name = d->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText("glyphs");
    QTest::keyClick(name, Qt::Key_Return);
  });
  const FileAnswer answer =
      dialogs.SaveFile({"Save font (.fnt)", (dir.path() + "/Default.fnt").toStdString(),
                        "Font (*.fnt)|*.fnt|All files (*.*)|*.*", 0});
  EXPECT_EQ(title, "Save font (.fnt)");
  EXPECT_EQ(startFilter, "Font (*.fnt)");
  // The name comes back as typed, with no .fnt added, in the folder of the suggested path.
  EXPECT_EQ(answer.path, (dir.path() + "/glyphs").toStdString());
  // The dialog started on filter 0; index 1 is the "All files" pair that was selected before
  // Enter.
  EXPECT_EQ(answer.patternIndex, 1);
}

TEST(QtDialogsTest, CancelledOpenDialogReturnsNoPath) {
  QtDialogs dialogs(nullptr);
  WhenOpen<QFileDialog>([](QFileDialog* d) { d->reject(); });
  const FileAnswer answer = dialogs.OpenFile({"Load font (.fnt)", "", "Font (*.fnt)|*.fnt", 0});
  EXPECT_TRUE(answer.path.empty());
}

TEST(QtDialogsTest, QuestionIsTrueOnYesOnly) {
  for (const auto button : {QMessageBox::Yes, QMessageBox::No}) {
    QtDialogs dialogs(nullptr);
    QString title, text;
    WhenOpen<QMessageBox>([&](QMessageBox* box) {
      // Title and text are copied before the click, as the click ends the dialog.
      title = box->windowTitle();
      text = box->text();
      QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
    EXPECT_EQ(dialogs.Question("Exit...", "Do you want to exit?"), button == QMessageBox::Yes);
    EXPECT_EQ(title, "Exit...");
    EXPECT_EQ(text, "Do you want to exit?");
  }
}

// The handler's first timer tick opens a message box, and while it is up an event is delivered by
// hand and the timer goes on. Whatever reaches the handler once the box has been asked for is
// recorded, and an empty event marks the moment the box has closed. Dropped events therefore leave
// exactly two entries: the marker and the next tick.
TEST(QtDialogsTest, EveryEventIsDroppedWhileADialogIsOpen) {
  QtGui gui;
  WindowDesc desc;
  desc.width = 100;
  desc.height = 100;
  const WindowId win = gui.OpenWindow(desc);
  QtDialogs dialogs(&gui);
  gui.StartTimer(win, 125, 1);
  std::vector<Event> seen;
  bool open = false;
  WhenOpen<QMessageBox>([&](QMessageBox* box) {
    Event raised;
    raised.window = win;
    raised.id = 77;
    gui.Deliver(raised);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20) QApplication::processEvents();  // the timer ticks
    box->accept();
  });
  gui.Run([&](const Event& e) {
    // The flag is set before the box opens, so an event let through during the dialog would land
    // in front of the marker.
    if (open) seen.push_back(e);
    if (e.kind != EventKind::Timer) return Reply::Continue;
    // The first tick after the dialog has been recorded by now and ends the run.
    if (!seen.empty() || open) return Reply::Close;
    // The first tick opens the dialog; the next event that arrives after it is a fresh tick.
    open = true;
    dialogs.Message("Error!", "Wrong file.");
    seen.push_back(Event{});
    return Reply::Continue;
  });
  // The hand-delivered event has the same kind as the marker, so it is the count that shows it
  // never arrived.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, EventKind::Other);  // the marker: nothing came in between
  EXPECT_EQ(seen[1].kind, EventKind::Timer);
}

}  // namespace
}  // namespace gw::ui
