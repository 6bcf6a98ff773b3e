#pragma once

#include <QAction>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/gui.h"
#include "ui/qt/qt_canvas.h"

class QLabel;
class QMimeData;
class QDropEvent;

namespace gw::ui::detail {

// The inner area of a window: widgets sit on it at absolute positions. It reports the
// user's resizing of a resizable window.
class ContentWidget : public QWidget {
  Q_OBJECT

 public:
  ContentWidget(QWidget* parent, std::function<void(int, int)> resized)
      : QWidget(parent), resized(std::move(resized)) {}
  // The size the window asks for, which the main window's layout gives it.
  void SetHint(QSize size) { hint = size; }
  QSize sizeHint() const override { return hint; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::function<void(int, int)> resized;
  QSize hint;
};

// A top-level window made from a WindowDesc: its shortcuts, status bar and menus are made
// by the constructor, in that order; the widgets are added to Content() afterwards, and
// Place() then fixes the size and position.
class WindowWidget : public QMainWindow {
  Q_OBJECT

 public:
  WindowWidget(const WindowDesc& desc, EventSink sink);

  QWidget* Content() const { return content; }
  const std::vector<QLabel*>& StatusFields() const { return status; }
  // Sets the size limits and opens the window where desc asks for it.
  void Place(const WindowDesc& desc);
  void SetStayOnTop(bool onTop);
  // The checkable menu item of the ID, or nullptr.
  QAction* CheckableItem(int id) const;
  void SetMenuEnabled(int id, bool enabled);
  // Asked before files are taken by drag and drop: false while the window's events would be
  // dropped (a modal window or a standard dialog is open).
  void SetDropGate(std::function<bool()> gate) { dropGate = std::move(gate); }
  // The local files of a drag, as the program names them, when the window takes every one of
  // them by its ending; empty otherwise.
  std::vector<std::string> FilesTaken(const QMimeData* data) const;

 protected:
  // The close box only asks: the program decides whether the window really closes.
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void MakeShortcuts(const WindowDesc& desc);
  void MakeStatusBar(const WindowDesc& desc);
  void MakeMenus(const WindowDesc& desc);

  // Accepts the drag or drop as a copy when the window takes it now; ignores it otherwise.
  bool TakeDrag(QDropEvent* event) const;

  EventSink sink;
  std::vector<std::string> dropEndings;
  std::function<bool()> dropGate;
  ContentWidget* content = nullptr;
  std::vector<QLabel*> status;
  std::map<int, QAction*> actions;  // menu items by their id
  QSize reported;  // the inner size last reported, so layout passes raise no Resize
};

// A shortcut written as "Ctrl+V", "Shift+Left", "F5", "PageDown", "Delete" in Qt's notation.
QString QtKeys(const std::string& keys);

}  // namespace gw::ui::detail
