// The event loops of the Qt toolkit layer: delivery to the running handler, the program's
// loop and modal loops, and the raw key events.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>

#include "ui/qt/qt_gui.h"

namespace gw::ui {

static_assert(key::kEscape == Qt::Key_Escape && key::kBackspace == Qt::Key_Backspace &&
              key::kReturn == Qt::Key_Return && key::kEnter == Qt::Key_Enter &&
              key::kDelete == Qt::Key_Delete && key::kLeft == Qt::Key_Left &&
              key::kUp == Qt::Key_Up && key::kRight == Qt::Key_Right &&
              key::kDown == Qt::Key_Down);

namespace {

// The one printable character a key press types, or 0 (control characters, several at once).
char32_t TypedCharacter(const QKeyEvent& key) {
  const QList<uint> text = key.text().toUcs4();
  if (text.size() != 1) return 0;
  const char32_t c = text.front();
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) ? 0 : c;
}

}  // namespace

// Sees every key press and release of the application before its widget does, and reports
// those of our windows as KeyDown and KeyUp of that window. It never takes the key away.
class QtGui::KeyFilter : public QObject {
 public:
  explicit KeyFilter(QtGui& gui) : gui(gui) {}

  bool eventFilter(QObject* object, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !object->isWidgetType())
      return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = static_cast<QWidget*>(object);
    // A key its widget ignores is offered to the parents, passing through this filter
    // again: such a second pass is the same event, at an ancestor of the last receiver.
    const bool again = event == last && type == lastType && key->timestamp() == lastTime &&
                       lastReceiver && widget->isAncestorOf(lastReceiver);
    last = event;
    lastType = type;
    lastTime = key->timestamp();
    lastReceiver = widget;
    if (again) return false;
    // A held key repeats as presses; its release comes once, when it is really let go.
    if (type == QEvent::KeyRelease && key->isAutoRepeat()) return false;
    const WindowId window = gui.WindowOf(widget->window());
    if (window == 0) return false;
    Event e;
    e.window = window;
    e.kind = type == QEvent::KeyPress ? EventKind::KeyDown : EventKind::KeyUp;
    e.key = key->key();
    e.modifiers = detail::ModifierBits(key->modifiers());
    e.text = TypedCharacter(*key);
    gui.Deliver(e);
    return false;
  }

 private:
  QtGui& gui;
  const QEvent* last = nullptr;
  QEvent::Type lastType = QEvent::None;
  quint64 lastTime = 0;
  QPointer<QWidget> lastReceiver;
};

QtGui::QtGui() : keyFilter(std::make_unique<KeyFilter>(*this)), wake(std::make_unique<QTimer>()) {
  // Windows close only when the program says so, never by Qt's own accounting.
  QApplication::setQuitOnLastWindowClosed(false);
  qApp->installEventFilter(keyFilter.get());
  // The timer's tick needs no slot: being an event, it lets the loop run and wait again.
  wake->setSingleShot(true);
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   keyFilter.get(), [this] { Waiting(); });
}

QtGui::~QtGui() {
  qApp->removeEventFilter(keyFilter.get());
  for (auto& [id, rec] : windows) delete rec->window;
  windows.clear();
  for (QPointer<QWidget>& w : closing) delete w.data();
}

bool QtGui::TakesEvents(WindowId window) const {
  if (dialogDepth > 0 || levels.empty()) return false;
  const Level& level = *levels.back();
  if (level.done || (level.window != 0 && window != level.window)) return false;
  return IsOpen(window);
}

void QtGui::Deliver(const Event& event) {
  if (!TakesEvents(event.window)) return;
  Level& level = *levels.back();
  if (level.busy) {
    level.queue.push_back(event);
    return;
  }
  level.busy = true;
  Event current = event;
  for (;;) {
    if (IsOpen(current.window) && (*level.handler)(current) == Reply::Close) {
      Finish(level);
      break;
    }
    if (level.done || level.queue.empty()) break;
    current = level.queue.front();
    level.queue.pop_front();
  }
  level.busy = false;
}

void QtGui::Finish(Level& level) {
  level.done = true;
  level.queue.clear();
  level.loop->quit();
}

void QtGui::RunLevel(Level& level) {
  QEventLoop loop;
  level.loop = &loop;
  levels.push_back(&level);
  loop.exec();
  levels.pop_back();
}

void QtGui::Run(const Handler& route) {
  Level level;
  level.handler = &route;
  RunLevel(level);
}

void QtGui::SetIdleHandler(IdleHandler handler) {
  idle = std::move(handler);
  if (!idle) wake->stop();
}

void QtGui::Waiting() {
  if (!idle || idling || dialogDepth > 0 || levels.empty()) return;
  for (const Level* level : levels)
    if (level->busy) return;
  idling = true;
  const int again = idle();
  idling = false;
  if (again < 0)
    wake->stop();
  else
    wake->start(std::max(again, 1));
}

void QtGui::RunModal(WindowId window, const Handler& handler) {
  if (!IsOpen(window)) return;
  Level level;
  level.window = window;
  level.handler = &handler;
  RunLevel(level);
}

}  // namespace gw::ui
