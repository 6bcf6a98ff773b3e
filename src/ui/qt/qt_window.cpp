#include "ui/qt/qt_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <utility>

#include "ui/qt/qt_widgets.h"

namespace gw::ui::detail {

namespace {

Event MenuEvent(int id) {
  Event e;
  e.kind = EventKind::Menu;
  e.id = id;
  return e;
}

}  // namespace

QString QtKeys(const std::string& keys) {
  // Qt spells a few keys differently from the names the program uses.
  static const std::pair<const char*, const char*> kNames[] = {
      {"PageDown", "PgDown"}, {"PageUp", "PgUp"}, {"Delete", "Del"},
      {"Insert", "Ins"},      {"Escape", "Esc"},  {"Enter", "Return"}};
  QStringList parts = ToQt(keys).split('+');
  for (QString& part : parts)
    for (const auto& [ours, qts] : kNames)
      if (part.compare(QLatin1String(ours), Qt::CaseInsensitive) == 0) part = qts;
  return parts.join('+');
}

void ContentWidget::resizeEvent(QResizeEvent*) {
  if (resized) resized(width(), height());
}

WindowWidget::WindowWidget(const WindowDesc& desc, EventSink sink)
    : sink(std::move(sink)), dropEndings(desc.dropEndings) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (desc.minimiseButton) flags |= Qt::WindowMinimizeButtonHint;
  if (desc.stayOnTop) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
  setWindowTitle(ToQt(desc.title));
  reported = QSize(desc.width, desc.height);
  content = new ContentWidget(this, [this](int w, int h) {
    if (QSize(w, h) == reported || !isVisible()) return;
    reported = QSize(w, h);
    Event e;
    e.kind = EventKind::Resize;
    e.x = w;
    e.y = h;
    this->sink(e);
  });
  setCentralWidget(content);
  // Widgets that take no drops themselves hand them on to the window.
  setAcceptDrops(!dropEndings.empty());
  MakeShortcuts(desc);
  MakeStatusBar(desc);
  MakeMenus(desc);
}

void WindowWidget::MakeShortcuts(const WindowDesc& desc) {
  for (const Shortcut& s : desc.shortcuts) {
    const QKeySequence keys = QKeySequence::fromString(QtKeys(s.keys), QKeySequence::PortableText);
    if (keys.isEmpty()) continue;
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, id = s.menuId] { sink(MenuEvent(id)); });
  }
}

void WindowWidget::MakeStatusBar(const WindowDesc& desc) {
  if (desc.statusFields.empty()) return;
  QStatusBar* bar = statusBar();
  bar->setSizeGripEnabled(desc.resizable);
  for (size_t i = 0; i < desc.statusFields.size(); ++i) {
    auto* field = new QLabel(bar);
    field->setTextFormat(Qt::PlainText);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setFixedWidth(std::max(0, desc.statusFields[i]));
    if (i < desc.statusTexts.size()) field->setText(ToQt(desc.statusTexts[i]));
    bar->addWidget(field);
    status.push_back(field);
  }
}

void WindowWidget::MakeMenus(const WindowDesc& desc) {
  if (desc.menus.empty()) return;
  for (const Menu& m : desc.menus) {
    QMenu* menu = menuBar()->addMenu(LiteralCaption(m.title));
    // A separator at the end of a menu is shown as the program asks.
    menu->setSeparatorsCollapsible(false);
    for (const MenuItem& item : m.items) {
      if (item.id == -1) {
        menu->addSeparator();
        continue;
      }
      // The text after a tab is shown at the right; the key itself is a QShortcut, so the
      // action carries none (it would raise the event twice).
      QAction* action = menu->addAction(LiteralCaption(item.caption));
      actions[item.id] = action;
      if (item.checkable) {
        // The program ticks the item: a click only asks, as the close box does.
        action->setCheckable(true);
        action->setChecked(item.checked);
        connect(action, &QAction::triggered, this, [this, action, id = item.id](bool now) {
          action->setChecked(!now);
          sink(MenuEvent(id));
        });
        continue;
      }
      connect(action, &QAction::triggered, this, [this, id = item.id] { sink(MenuEvent(id)); });
    }
  }
}

QAction* WindowWidget::CheckableItem(int id) const {
  const auto it = actions.find(id);
  return it != actions.end() && it->second->isCheckable() ? it->second : nullptr;
}

void WindowWidget::Place(const WindowDesc& desc) {
  const int w = std::max(1, desc.width), h = std::max(1, desc.height);
  if (desc.resizable) {
    content->setMinimumSize(std::max(0, desc.minWidth), std::max(0, desc.minHeight));
    content->setMaximumSize(desc.maxWidth > 0 ? desc.maxWidth : QWIDGETSIZE_MAX,
                            desc.maxHeight > 0 ? desc.maxHeight : QWIDGETSIZE_MAX);
  } else {
    content->setFixedSize(w, h);
  }
  // The layout puts the menu bar above the content and the status bar below; what they
  // add is the window's size hint less the content's.
  const QSize inner =
      QSize(w, h).expandedTo(content->minimumSize()).boundedTo(content->maximumSize());
  content->SetHint(inner);
  const QSize extra = layout()->totalSizeHint() - inner;
  if (desc.resizable) {
    setMinimumSize(content->minimumSize() + extra);
    setMaximumSize(
        (content->maximumSize() + extra).boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)));
  } else {
    setFixedSize(inner + extra);
  }
  QPoint at(desc.x, desc.y);
  if (desc.centred) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      // On a screen smaller than the window, keep its top-left corner (and so the title
      // bar) on the screen.
      const QRect avail = screen->availableGeometry();
      const QSize whole = inner + extra;
      at = avail.topLeft() + QPoint(std::max(0, (avail.width() - whole.width()) / 2),
                                    std::max(0, (avail.height() - whole.height()) / 2));
    }
  }
  // The asked position is the window's outer top-left corner, above its menu bar and, under
  // a window manager, its frame: the corner WindowPosition reports, so a window opened at
  // another's position plus an offset sits that far from it whether or not either has a menu.
  // A centred window is centred by its geometry (the frame is not known before it is shown).
  if (desc.centred) {
    setGeometry(QRect(at, inner + extra));
  } else {
    resize(inner + extra);
    move(at);
  }
  layout()->activate();
}

void WindowWidget::SetMenuEnabled(int id, bool enabled) {
  const auto it = actions.find(id);
  if (it != actions.end()) it->second->setEnabled(enabled);
}

void WindowWidget::SetStayOnTop(bool onTop) {
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop);  // hides the window
  if (shown) show();
}

std::vector<std::string> WindowWidget::FilesTaken(const QMimeData* data) const {
  if (data == nullptr || !data->hasUrls()) return {};
  std::vector<std::string> files;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    const bool known = std::any_of(dropEndings.begin(), dropEndings.end(), [&](const auto& e) {
      return path.endsWith(ToQt(e), Qt::CaseInsensitive);
    });
    if (!known) return {};
    // The name's bytes as the file system has them, whatever their encoding.
    files.push_back(QFile::encodeName(path).toStdString());
  }
  return files;
}

bool WindowWidget::TakeDrag(QDropEvent* event) const {
  // The program only reads the files: it takes them as a copy (or a link), never as a move,
  // after which the program they come from would delete them.
  const Qt::DropActions offered = event->possibleActions();
  const Qt::DropAction action = offered.testFlag(Qt::CopyAction)   ? Qt::CopyAction
                                : offered.testFlag(Qt::LinkAction) ? Qt::LinkAction
                                                                   : Qt::IgnoreAction;
  if (action == Qt::IgnoreAction || (dropGate && !dropGate()) ||
      FilesTaken(event->mimeData()).empty()) {
    event->ignore();
    return false;
  }
  event->setDropAction(action);
  event->accept();
  return true;
}

void WindowWidget::dragEnterEvent(QDragEnterEvent* event) {
  TakeDrag(event);
}

void WindowWidget::dragMoveEvent(QDragMoveEvent* event) {
  TakeDrag(event);
}

void WindowWidget::dropEvent(QDropEvent* event) {
  if (!TakeDrag(event)) return;
  Event e;
  e.kind = EventKind::Drop;
  e.paths = FilesTaken(event->mimeData());
  // Handed on once the drop is over: loading may show message boxes, and the program the
  // files came from waits until the drop returns.
  QTimer::singleShot(0, this, [this, e] { sink(e); });
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  Event e;
  e.kind = EventKind::Close;
  sink(e);
}

}  // namespace gw::ui::detail
