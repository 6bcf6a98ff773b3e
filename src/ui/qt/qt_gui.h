#pragma once

#include <QPointer>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "ui/gui.h"
#include "ui/qt/qt_widgets.h"
#include "ui/qt/qt_window.h"

class QEventLoop;
class QObject;
class QTimer;

namespace gw::ui {

// The toolkit layer over Qt Widgets. Every signal and input event of a window becomes one
// Event handed to Deliver, which passes it to the handler of the innermost running loop:
// Run's route, or the handler of the window that RunModal runs. Events that no running loop
// takes are dropped: those raised before Run starts, those of other windows while a modal
// loop runs, and every event while a standard dialog is open.
//
// Re-entrancy: while a handler runs, an event raised for the same loop (a widget signal or a
// key that Qt sends synchronously from inside the handler) is queued and handed to the
// handler, in order, as soon as the running call returns, so a handler never runs inside
// itself. A handler that opens a modal loop starts a new level: events then go to the modal
// handler, and the outer handler's queue waits until it returns. Once a handler answers
// Close, the rest of its queue is dropped.
class QtGui : public Gui {
 public:
  QtGui();
  ~QtGui() override;
  QtGui(const QtGui&) = delete;
  QtGui& operator=(const QtGui&) = delete;

  WindowId OpenWindow(const WindowDesc& desc) override;
  void CloseWindow(WindowId window) override;
  bool IsOpen(WindowId window) const override;
  void SetWindowTitle(WindowId window, std::string_view title) override;
  void SetWindowEnabled(WindowId window, bool enabled) override;
  void ActivateWindow(WindowId window) override;
  void SetStayOnTop(WindowId window, bool onTop) override;
  Point WindowPosition(WindowId window) const override;
  Area ScreenArea(WindowId window) const override;

  void SetText(WindowId window, int widget, std::string_view text) override;
  std::string Text(WindowId window, int widget) const override;
  void SetChecked(WindowId window, int widget, bool checked) override;
  bool Checked(WindowId window, int widget) const override;
  void SetMenuChecked(WindowId window, int menuId, bool checked) override;
  void SetSelected(WindowId window, int widget, int value) override;
  int Selected(WindowId window, int widget) const override;
  void AddItem(WindowId window, int widget, std::string_view text) override;
  void SetEnabled(WindowId window, int widget, bool enabled) override;
  void SetMenuEnabled(WindowId window, int menuId, bool enabled) override;
  void FocusWidget(WindowId window, int widget) override;
  void SetBackground(WindowId window, int widget, Colour colour) override;
  void SetGeometry(WindowId window, int widget, int x, int y, int width, int height) override;
  void SetStatusText(WindowId window, int field, std::string_view text) override;
  std::string StatusText(WindowId window, int field) const override;

  PixelCanvas& BeginDrawing(WindowId window, int canvas) override;
  void EndDrawing(WindowId window, int canvas) override;
  void EndDrawing(WindowId window, int canvas, PixelBox changed) override;
  MouseState Mouse(WindowId window, int canvas) const override;
  void StartTimer(WindowId window, int number, int milliseconds) override;

  void Run(const Handler& route) override;
  void RunModal(WindowId window, const Handler& handler) override;
  void SetIdleHandler(IdleHandler handler) override;

  // The Qt objects behind a window and its widgets (nullptr when there is none), for the
  // dialogs and for tests.
  detail::WindowWidget* QtWindow(WindowId window) const;
  QWidget* QtWidget(WindowId window, int widget) const;

  // Hands one event to the innermost running loop (see the class comment).
  void Deliver(const Event& event);
  // Whether an event of the window would reach a handler now.
  bool TakesEvents(WindowId window) const;

  // Held while a standard dialog is open: every event is dropped meanwhile, timer ticks
  // included, which would otherwise reach the handlers through the dialog's own loop.
  class DialogScope {
   public:
    explicit DialogScope(QtGui* gui) : gui(gui) {
      if (gui) ++gui->dialogDepth;
    }
    ~DialogScope() {
      if (gui) --gui->dialogDepth;
    }
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

   private:
    QtGui* gui;
  };

 private:
  struct WindowRec {
    detail::WindowWidget* window = nullptr;
    std::map<int, detail::WidgetRec> widgets;
    std::map<int, QTimer*> timers;
  };
  struct Level {
    WindowId window = 0;  // 0: every window's events
    const Handler* handler = nullptr;
    QEventLoop* loop = nullptr;
    bool busy = false;
    bool done = false;
    std::deque<Event> queue;
  };
  class KeyFilter;

  const WindowRec* Find(WindowId window) const;
  const detail::WidgetRec* FindWidget(WindowId window, int widget) const;
  WindowId WindowOf(const QWidget* topLevel) const;
  void RunLevel(Level& level);
  void Finish(Level& level);
  // The event loop is about to wait: the idle handler's turn, when nothing is running.
  void Waiting();

  std::map<WindowId, std::unique_ptr<WindowRec>> windows;
  std::vector<QPointer<QWidget>> closing;  // closed windows waiting for deferred deletion
  std::vector<Level*> levels;              // running loops, innermost last
  int dialogDepth = 0;
  WindowId next = 1;
  PixelCanvas scratch;  // what BeginDrawing hands out for a widget that is not a canvas
  std::unique_ptr<KeyFilter> keyFilter;
  IdleHandler idle;
  bool idling = false;
  // Wakes the waiting loop when the idle handler asked to be called again.
  std::unique_ptr<QTimer> wake;
};

}  // namespace gw::ui
