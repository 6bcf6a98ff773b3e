// Child windows opened through the real handlers on the Qt layer: each opens at its offset
// from its parent's outer top-left corner, whether the parent or the child has a menu bar.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

// The program's headers before Qt's, whose `slots` macro would break the font store's member.
#include "colour/palette_picker.h"
#include "app/program.h"
#include "export/image_export.h"
#include "export/source_export.h"
#include "font/dual_viewer.h"
#include "font/font_files.h"
#include "ui/testing/scripted_dialogs.h"
#include "view/view_editor.h"

#include <QApplication>
#include <QMenuBar>
#include <QTimer>

#include "ui/qt/qt_gui.h"

namespace gw {
namespace {

std::set<QWidget*> OpenWindows() {
  std::set<QWidget*> open;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && qobject_cast<ui::detail::WindowWidget*>(w)) open.insert(w);
  return open;
}

// Where the window that `open` opens lies from `parent`'s outer corner at that moment. A modal
// window is measured from inside its loop and then closed through its close box, which ends the
// loop; a modeless one is measured when `open` returns.
QPoint OpenedFrom(const QWidget* parent, const std::function<void()>& open) {
  const std::set<QWidget*> before = OpenWindows();
  const QPoint corner = parent->frameGeometry().topLeft();
  std::optional<QPoint> at;
  auto measure = [&](bool close) {
    for (QWidget* w : OpenWindows())
      if (!at && !before.count(w)) {
        at = w->frameGeometry().topLeft() - corner;
        if (close) w->close();
      }
  };
  QTimer inLoop;  // cancelled on return, so it cannot reach a later window
  inLoop.setSingleShot(true);
  QObject::connect(&inLoop, &QTimer::timeout, [&] { measure(true); });
  inLoop.start(0);
  open();
  measure(false);
  return at.value_or(QPoint(-1000, -1000));
}

TEST(QtChildWindows, EveryChildOpensAtItsOffsetFromItsParentsOuterCorner) {
  ui::QtGui gui;
  ui::ScriptedDialogs dialogs;
  App app{gui, dialogs};
  Startup(app);
  AppState& st = app.st;
  ui::detail::WindowWidget* main = gui.QtWindow(st.mainWindow);
  ASSERT_NE(main, nullptr);
  ASSERT_GT(main->menuBar()->height(), 0);  // else the two readings could not differ

  struct Case {
    const char* window;
    std::function<void()> open;
    QPoint offset;
  };
  const Case cases[] = {
      {"source export", [&] { OpenSourceExport(app); }, {200, 10}},
      {"image export", [&] { OpenImageExport(app); }, {100, 100}},
      {"range window", [&] { SaveFontRange(app); }, {300, 200}},
      {"palette picker", [&] { OpenPalettePicker(app, kPf0); }, {300, 150}},
      {"dual viewer", [&] { OpenDualViewer(app); }, {100, 100}},
      {"view editor", [&] { OpenViewEditor(app); }, {100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    EXPECT_EQ(OpenedFrom(main, c.open), c.offset);
  }

  // The view export, from the view editor's outer corner above its menu bar.
  ui::detail::WindowWidget* editor = gui.QtWindow(st.viewEditor);
  ASSERT_NE(editor, nullptr);
  ASSERT_GT(editor->menuBar()->height(), 0);
  ui::Event item;
  item.window = st.viewEditor;
  item.kind = ui::EventKind::Menu;
  item.id = ve::kExportItem;
  EXPECT_EQ(OpenedFrom(editor, [&] { ViewEditorEvent(app, item); }), QPoint(50, 50));
}

}  // namespace
}  // namespace gw
