/*
 * Carries out the program's window and widget calls on Qt objects, which it looks up by window id
 * and widget number. Calls naming an unknown window or widget do nothing or return a default
 * value, so callers may go on using an id after its window has closed. Events take the other way:
 * widget sinks and timers put the window's id into an Event and hand it to Deliver. Drawing is a
 * pair of calls, BeginDrawing for the buffer and EndDrawing to get it shown.
 */
#include "ui/qt/qt_gui.h"

#include <QGuiApplication>
#include <QLabel>
#include <QRect>
#include <QScreen>
#include <QTimer>

namespace gw::ui {

using detail::WidgetRec;

// The record belongs to the windows map, so the pointer must not be kept past CloseWindow, which
// erases it.
const QtGui::WindowRec* QtGui::Find(WindowId window) const {
  auto it = windows.find(window);
  return it == windows.end() ? nullptr : it->second.get();
}

// Null covers both an unknown window and an unknown widget, so callers need a single test.
const WidgetRec* QtGui::FindWidget(WindowId window, int widget) const {
  const WindowRec* w = Find(window);
  if (w == nullptr) return nullptr;
  auto it = w->widgets.find(widget);
  return it == w->widgets.end() ? nullptr : &it->second;
}

// Searches by widget pointer through the open windows; 0 means that none matches, which includes a
// window already closed but not yet deleted.
WindowId QtGui::WindowOf(const QWidget* topLevel) const {
  for (const auto& [id, rec] : windows)
    if (rec->window == topLevel) return id;
  return 0;
}

detail::WindowWidget* QtGui::QtWindow(WindowId window) const {
  const WindowRec* w = Find(window);
  return w ? w->window : nullptr;
}

QWidget* QtGui::QtWidget(WindowId window, int widget) const {
  const WidgetRec* w = FindWidget(window, widget);
  return w ? w->widget : nullptr;
}

WindowId QtGui::OpenWindow(const WindowDesc& desc) {
  // The id is taken before anything is built, because the sink and the drop gate below capture it.
  // They hold the id and not the record, so they keep no pointer that CloseWindow could leave
  // dangling.
  const WindowId id = next++;
  auto rec = std::make_unique<WindowRec>();
  const detail::EventSink sink = [this, id](const Event& e) {
    // Widgets do not know their window's id, so it is filled in on a copy of the event.
    Event full = e;
    full.window = id;
    Deliver(full);
  };
  rec->window = new detail::WindowWidget(desc, sink);
  rec->window->SetDropGate([this, id] { return TakesEvents(id); });
  detail::WidgetBuilder builder(rec->window->Content());
  for (const WidgetDesc& d : desc.widgets) {
    WidgetRec w = builder.Build(d, sink);
    rec->widgets.emplace(d.id, w);  // a repeated id keeps its first widget
  }
  rec->window->Place(desc);
  // Qt takes the modality when the window is shown. The loop drops the other windows'
  // events; this keeps the user's keys and pastes from their fields meanwhile, which would
  // show what the program never heard of.
  if (desc.modal) rec->window->setWindowModality(Qt::ApplicationModal);
  rec->window->show();
  // From here on lookups find the window; moving the record into the map leaves the widget
  // pointers in it unchanged.
  windows.emplace(id, std::move(rec));
  return id;
}

// A second call for the same window finds no entry and returns, so the widget is not scheduled for
// deletion twice.
void QtGui::CloseWindow(WindowId window) {
  auto it = windows.find(window);
  if (it == windows.end()) return;
  // Levels tied to this window are finished while its record still exists.
  for (Level* level : levels)
    if (level->window == window) Finish(*level);
  WindowRec& rec = *it->second;
  // The timers are children of the window widget, which lives on until deleteLater takes effect.
  // Stopped here, they cannot tick for a closed window in between.
  for (auto& [number, timer] : rec.timers) timer->stop();
  rec.window->hide();
  // The window may be closed from inside one of its own events, which Qt is still
  // delivering: delete it once control is back in the event loop.
  rec.window->deleteLater();
  // The pointer has to be saved before the erase, which destroys the record that `rec` refers to.
  closing.emplace_back(rec.window);
  windows.erase(it);
}

bool QtGui::IsOpen(WindowId window) const {
  return Find(window) != nullptr;
}

void QtGui::SetWindowTitle(WindowId window, std::string_view title) {
  if (auto* w = QtWindow(window)) w->setWindowTitle(detail::ToQt(title));
}

// Qt passes the state down to the child widgets, but a widget disabled on its own through
// SetEnabled stays disabled when the window is enabled again.
void QtGui::SetWindowEnabled(WindowId window, bool enabled) {
  if (auto* w = QtWindow(window)) w->setEnabled(enabled);
}

// Raising changes the stacking order and activating asks for the keyboard focus; neither implies
// the other on every platform.
void QtGui::ActivateWindow(WindowId window) {
  if (auto* w = QtWindow(window)) {
    w->raise();
    w->activateWindow();
  }
}

void QtGui::SetStayOnTop(WindowId window, bool onTop) {
  if (auto* w = QtWindow(window)) w->SetStayOnTop(onTop);
}

Point QtGui::WindowPosition(WindowId window) const {
  auto* w = QtWindow(window);
  if (w == nullptr) return {};
  const QPoint p = w->pos();  // the frame's corner, as Place takes it
  return {p.x(), p.y()};
}

// Gives the usable part of the screen the window is on, without the space reserved for task bars.
// An unknown window gets the primary screen, and with no screen at all the area is
// default-constructed.
Area QtGui::ScreenArea(WindowId window) const {
  const QWidget* w = QtWindow(window);
  const QScreen* screen = w != nullptr ? w->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QRect r = screen->availableGeometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

void QtGui::SetText(WindowId window, int widget, std::string_view text) {
  if (const WidgetRec* w = FindWidget(window, widget)) detail::SetWidgetText(*w, text);
}

std::string QtGui::Text(WindowId window, int widget) const {
  const WidgetRec* w = FindWidget(window, widget);
  return w ? detail::WidgetText(*w) : std::string();
}

void QtGui::SetChecked(WindowId window, int widget, bool checked) {
  if (const WidgetRec* w = FindWidget(window, widget)) detail::SetWidgetChecked(*w, checked);
}

// An item that is not found as checkable is left alone.
void QtGui::SetMenuChecked(WindowId window, int menuId, bool checked) {
  if (auto* w = QtWindow(window))
    if (QAction* item = w->CheckableItem(menuId)) item->setChecked(checked);
}

bool QtGui::Checked(WindowId window, int widget) const {
  const WidgetRec* w = FindWidget(window, widget);
  return w && detail::WidgetChecked(*w);
}

void QtGui::SetSelected(WindowId window, int widget, int value) {
  if (const WidgetRec* w = FindWidget(window, widget)) detail::SetWidgetSelected(*w, value);
}

int QtGui::Selected(WindowId window, int widget) const {
  const WidgetRec* w = FindWidget(window, widget);
  return w ? detail::WidgetSelected(*w) : 0;
}

void QtGui::AddItem(WindowId window, int widget, std::string_view text) {
  if (const WidgetRec* w = FindWidget(window, widget)) detail::AddWidgetItem(*w, text);
}

void QtGui::SetEnabled(WindowId window, int widget, bool enabled) {
  if (const WidgetRec* w = FindWidget(window, widget)) w->widget->setEnabled(enabled);
}

void QtGui::SetMenuEnabled(WindowId window, int menuId, bool enabled) {
  if (auto* w = QtWindow(window)) w->SetMenuEnabled(menuId, enabled);
}

void QtGui::FocusWidget(WindowId window, int widget) {
  if (const WidgetRec* w = FindWidget(window, widget)) w->widget->setFocus(Qt::OtherFocusReason);
}

void QtGui::SetBackground(WindowId window, int widget, Colour colour) {
  if (const WidgetRec* w = FindWidget(window, widget)) detail::SetWidgetBackground(*w, colour);
}

void QtGui::SetGeometry(WindowId window, int widget, int x, int y, int width, int height) {
  if (const WidgetRec* w = FindWidget(window, widget))
    detail::SetWidgetGeometry(*w, x, y, width, height);
}

void QtGui::SetStatusText(WindowId window, int field, std::string_view text) {
  auto* w = QtWindow(window);
  // The size is cast to int so that the comparison is signed. With three fields, 0 to 2 are
  // accepted and other numbers are ignored.
  if (w == nullptr || field < 0 || field >= static_cast<int>(w->StatusFields().size())) return;
  w->StatusFields()[field]->setText(detail::ToQt(text));
}

std::string QtGui::StatusText(WindowId window, int field) const {
  auto* w = QtWindow(window);
  if (w == nullptr || field < 0 || field >= static_cast<int>(w->StatusFields().size())) return {};
  return detail::FromQt(w->StatusFields()[field]->text());
}

// The buffer is fitted to the canvas's present size first. If that size has changed, the old
// drawing is gone and must be drawn again in full.
PixelCanvas& QtGui::BeginDrawing(WindowId window, int canvas) {
  const WidgetRec* w = FindWidget(window, canvas);
  if (w && w->canvas) return w->canvas->Buffer();
  // Drawing on something that is no canvas goes nowhere.
  scratch.Resize(0, 0);
  return scratch;
}

// Present works out for itself what has changed, so this form suits a caller that did not keep
// track of where it drew.
void QtGui::EndDrawing(WindowId window, int canvas) {
  const WidgetRec* w = FindWidget(window, canvas);
  if (w && w->canvas) w->canvas->Present();
}

// `changed` is in buffer pixels and must cover everything drawn since the last call: no comparison
// is made, so a change outside it would not be scheduled for repainting.
void QtGui::EndDrawing(WindowId window, int canvas, PixelBox changed) {
  const WidgetRec* w = FindWidget(window, canvas);
  if (w && w->canvas) w->canvas->Present(changed);
}

MouseState QtGui::Mouse(WindowId window, int canvas) const {
  const WidgetRec* w = FindWidget(window, canvas);
  return w && w->canvas ? w->canvas->Mouse() : MouseState{};
}

// Each number has one timer per window, made on first use and then reused. Starting number 1 at
// 500 ms and again at 100 ms leaves a single timer running at 100 ms.
void QtGui::StartTimer(WindowId window, int number, int milliseconds) {
  auto it = windows.find(window);
  if (it == windows.end()) return;
  WindowRec& rec = *it->second;
  // A reference to the map's slot, null for a new number, so that the assignment below stores the
  // timer in the record.
  QTimer*& timer = rec.timers[number];
  if (timer == nullptr) {
    // The window owns the timer and deletes it along with itself; the record only points to it.
    timer = new QTimer(rec.window);
    QObject::connect(timer, &QTimer::timeout, timer, [this, window, number] {
      Event e;
      e.window = window;
      e.kind = EventKind::Timer;
      e.id = number;
      Deliver(e);
    });
  }
  // Zero or less stops the timer but keeps it and its connection for a later start. Qt would take
  // 0 as a timer that fires whenever the event loop is idle.
  if (milliseconds <= 0) {
    timer->stop();
    return;
  }
  // On a timer that is already running, start() begins the wait anew with the new interval.
  timer->start(milliseconds);
}

}  // namespace gw::ui
