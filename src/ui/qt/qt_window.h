#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <vector>

#include "ui/gui.h"
#include "ui/qt/qt_canvas.h"

class QLabel;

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

 protected:
  // The close box only asks: the program decides whether the window really closes.
  void closeEvent(QCloseEvent* event) override;

 private:
  void MakeShortcuts(const WindowDesc& desc);
  void MakeStatusBar(const WindowDesc& desc);
  void MakeMenus(const WindowDesc& desc);

  EventSink sink;
  ContentWidget* content = nullptr;
  std::vector<QLabel*> status;
  QSize reported;  // the inner size last reported, so layout passes raise no Resize
};

// A shortcut written as "Ctrl+V", "Shift+Left", "F5", "PageDown", "Delete" in Qt's notation.
QString QtKeys(const std::string& keys);

}  // namespace gw::ui::detail
