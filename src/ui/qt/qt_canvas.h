#pragma once

#include <QWidget>
#include <functional>

#include "ui/event.h"
#include "ui/gui.h"
#include "ui/pixel_canvas.h"

namespace gw::ui::detail {

// Hands an event of a widget to the toolkit layer, which fills in the window.
using EventSink = std::function<void(const Event&)>;

// A canvas: shows its PixelCanvas inside an optional frame (2-pixel sunken or 1-pixel plain)
// and reports every mouse move, press and release in drawing-area pixels.
class CanvasWidget : public QWidget {
  Q_OBJECT

 public:
  CanvasWidget(int id, unsigned flags, QWidget* parent, EventSink sink);

  // The buffer, sized to the drawing area; it is reallocated only when that size changes.
  PixelCanvas& Buffer();
  // Asks for the buffer to be shown: only the box in which it differs from what the screen
  // shows is repainted, and nothing when they are equal.
  void Present();
  // The same for a buffer that the program changed only inside `changed`: that box is
  // repainted, without comparing.
  void Present(PixelBox changed);
  // Width of the frame on each side.
  int Border() const { return border; }
  // The mouse over the drawing area: during a mouse event the event's own position and
  // buttons, otherwise the live cursor and buttons.
  MouseState Mouse() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Report(EventKind kind, QMouseEvent* event);

  int id;
  int border;
  bool sunken;
  EventSink sink;
  PixelCanvas buffer;
  // What the screen shows of the buffer, copied from it as it is painted; trusted only once a
  // paint has covered the whole drawing area at its present size. It is kept from the first
  // change after the canvas was first painted, so that start-up does without it.
  PixelCanvas shown;
  bool shownWhole = false;
  bool painted = false;
  bool keepShown = false;
  int pressedHere = 0;  // buttons pressed while over this canvas, not yet released
  bool inEvent = false;
  MouseState current;
};

// Qt's mouse buttons as the program's bit set.
int ButtonBits(Qt::MouseButtons buttons);
// The Modifiers bits of the keyboard modifiers.
int ModifierBits(Qt::KeyboardModifiers modifiers);

}  // namespace gw::ui::detail
