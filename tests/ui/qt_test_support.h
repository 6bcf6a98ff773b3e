#pragma once

#include <QTimer>
#include <functional>
#include <vector>

#include "ui/qt/qt_gui.h"

namespace gw::ui::testing {

// Runs the program's loop, does what act does from inside it, and returns every event the
// route saw until then. A sentinel event of `window`, delivered after act, ends the loop.
inline std::vector<Event> Collect(QtGui& gui, WindowId window, const std::function<void()>& act) {
  constexpr int kSentinel = -424242;
  std::vector<Event> seen;
  QTimer::singleShot(0, [&] {
    act();
    QTimer::singleShot(0, [&] {
      Event end;
      end.window = window;
      end.id = kSentinel;
      gui.Deliver(end);
    });
  });
  gui.Run([&](const Event& e) {
    if (e.kind == EventKind::Other && e.id == kSentinel) return Reply::Close;
    seen.push_back(e);
    return Reply::Continue;
  });
  return seen;
}

// The events of one kind among those seen.
inline std::vector<Event> OfKind(const std::vector<Event>& events, EventKind kind) {
  std::vector<Event> out;
  for (const Event& e : events)
    if (e.kind == kind) out.push_back(e);
  return out;
}

}  // namespace gw::ui::testing
