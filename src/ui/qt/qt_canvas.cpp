#include "ui/qt/qt_canvas.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace gw::ui::detail {

int ButtonBits(Qt::MouseButtons buttons) {
  int bits = 0;
  if (buttons & Qt::LeftButton) bits |= kLeftButton;
  if (buttons & Qt::RightButton) bits |= kRightButton;
  if (buttons & Qt::MiddleButton) bits |= kMiddleButton;
  return bits;
}

int ModifierBits(Qt::KeyboardModifiers modifiers) {
  int bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= kShiftKey;
  if (modifiers & Qt::ControlModifier) bits |= kCtrlKey;
  if (modifiers & Qt::AltModifier) bits |= kAltKey;
  return bits;
}

CanvasWidget::CanvasWidget(int id, unsigned flags, QWidget* parent, EventSink sink)
    : QWidget(parent),
      id(id),
      border((flags & kSunken)   ? 2
             : (flags & kBorder) ? 1
                                 : 0),
      sunken((flags & kSunken) != 0),
      sink(std::move(sink)) {
  setMouseTracking(true);
  setFocusPolicy((flags & kTakesFocus) ? Qt::ClickFocus : Qt::NoFocus);
  // Every pixel is painted by paintEvent, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

PixelCanvas& CanvasWidget::Buffer() {
  const int w = std::max(0, width() - 2 * border);
  const int h = std::max(0, height() - 2 * border);
  if (buffer.Width() != w || buffer.Height() != h) buffer.Resize(w, h);
  return buffer;
}

void CanvasWidget::Present() {
  const PixelCanvas& buf = Buffer();
  if (painted) keepShown = true;
  if (!keepShown || !shownWhole || shown.Width() != buf.Width() || shown.Height() != buf.Height()) {
    update();
    return;
  }
  const PixelBox box = DifferingBox(buf, shown);
  if (!box.Empty()) update(box.x + border, box.y + border, box.w, box.h);
}

void CanvasWidget::Present(PixelBox changed) {
  const PixelCanvas& buf = Buffer();
  if (painted) keepShown = true;
  const PixelBox box = Intersect(changed, {0, 0, buf.Width(), buf.Height()});
  if (!box.Empty()) update(box.x + border, box.y + border, box.w, box.h);
}

MouseState CanvasWidget::Mouse() const {
  if (inEvent) return current;
  const QPoint p = mapFromGlobal(QCursor::pos());
  return {p.x() - border, p.y() - border, ButtonBits(QGuiApplication::mouseButtons())};
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area(border, border, width() - 2 * border, height() - 2 * border);
  if (sunken) {
    // The classic recessed edge: dark outer top/left, light outer bottom/right, and a
    // darker/lighter inner ring.
    const QPalette& pal = palette();
    const int w = width(), h = height();
    painter.fillRect(0, 0, w, 1, pal.color(QPalette::Dark));
    painter.fillRect(0, 0, 1, h, pal.color(QPalette::Dark));
    painter.fillRect(0, h - 1, w, 1, pal.color(QPalette::Light));
    painter.fillRect(w - 1, 0, 1, h, pal.color(QPalette::Light));
    painter.fillRect(1, 1, w - 2, 1, pal.color(QPalette::Shadow));
    painter.fillRect(1, 1, 1, h - 2, pal.color(QPalette::Shadow));
    painter.fillRect(1, h - 2, w - 2, 1, pal.color(QPalette::Midlight));
    painter.fillRect(w - 2, 1, 1, h - 2, pal.color(QPalette::Midlight));
  } else if (border == 1) {
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(0, 0, width() - 1, height() - 1);
  }
  const PixelCanvas& buf = Buffer();
  if (buf.Width() == 0 || buf.Height() == 0) return;
  // The buffer's 0xFFRRGGBB pixels are both RGB32 and opaque premultiplied ARGB32, the formats
  // of a window's backing store: wrapped as the store's own, without a copy, they are blitted
  // without a conversion.
  QImage::Format format = QImage::Format_RGB32;
  if (const QPaintDevice* target = painter.paintEngine()->paintDevice();
      target && target->devType() == QInternal::Image &&
      static_cast<const QImage*>(target)->format() == QImage::Format_ARGB32_Premultiplied)
    format = QImage::Format_ARGB32_Premultiplied;
  const QImage image(reinterpret_cast<const uchar*>(buf.Data()), buf.Width(), buf.Height(),
                     buf.Width() * static_cast<int>(sizeof(Pixel)), format);
  // Only the part asked for, pixel for pixel; no smooth transform, so that on a high-DPI
  // screen each buffer pixel becomes a crisp block.
  const QRect part = event->rect() & area;
  if (part.isEmpty()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect source = part.translated(-border, -border);
  painter.drawImage(part, image, source);
  painted = true;
  if (!keepShown) return;
  const bool whole = source == QRect(0, 0, buf.Width(), buf.Height());
  if (shown.Width() != buf.Width() || shown.Height() != buf.Height()) {
    // The copy starts with a paint of the whole area: a canvas that is only ever shown in
    // part (in a scroll area) keeps none and is repainted whole, as far as it shows.
    shown = PixelCanvas();
    shownWhole = false;
    if (!whole) return;
    shown.Resize(buf.Width(), buf.Height());
  }
  shown.CopyBox(buf, {source.x(), source.y(), source.width(), source.height()});
  if (whole) shownWhole = true;
}

void CanvasWidget::Report(EventKind kind, QMouseEvent* event) {
  const QPointF p = event->position();
  Event e;
  e.kind = kind;
  e.id = id;
  e.x = static_cast<int>(std::floor(p.x())) - border;
  e.y = static_cast<int>(std::floor(p.y())) - border;
  e.buttons = ButtonBits(event->buttons());
  e.modifiers = ModifierBits(event->modifiers());
  // The handler may ask Mouse() while it handles this event; it sees the event's values.
  const bool outer = !inEvent;
  inEvent = true;
  current = {e.x, e.y, e.buttons};
  sink(e);
  if (outer) inEvent = false;
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  pressedHere |= ButtonBits(event->button());
  Report(EventKind::MousePress, event);
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  const int released = ButtonBits(event->button());
  const bool clicked =
      (pressedHere & released) != 0 && rect().contains(event->position().toPoint());
  pressedHere &= ~released;
  Report(EventKind::MouseRelease, event);
  if (!clicked) return;
  if (released == kLeftButton) Report(EventKind::LeftClick, event);
  if (released == kRightButton) Report(EventKind::RightClick, event);
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  Report(EventKind::MouseMove, event);
}

}  // namespace gw::ui::detail
