// The whole frame through the Qt layer on the offscreen platform: a mouse event handed to Qt
// as the platform hands it, through the widget, the handler and RedrawAll, to the repainted
// and flushed window. Each is timed in the same run beside two bare windows receiving the
// same events: a QWidget that does nothing with them, and one that repaints a box of the
// glyph editor's size on each, the least a painting program does; both ratios are printed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <functional>

#include "app/program.h"
#include "context/main_window.h"
#include "ui/qt/qt_gui.h"
#include "ui/qt/qt_setup.h"
#include "ui/testing/scripted_dialogs.h"
#include "view/view_editor.h"

namespace gw {
namespace {

using Clock = std::chrono::steady_clock;

// Counts the paint events its widgets receive.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
  long paints = 0;
};

// A bare window that, on each mouse move, repaints one box (where the glyph editor sits in
// the program's window, and as large) with a plain fill.
class PaintingBare : public QWidget {
 public:
  QRect box;
  long paints = 0;

 protected:
  void mouseMoveEvent(QMouseEvent*) override { update(box); }
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    // A colour of its own for every paint, so that each one really changes the pixels.
    painter.fillRect(event->rect(), QColor::fromRgb(0xFF000000u | (++paints * 0x10305u)));
  }
};

// The running program and bare windows of the same size beside it.
struct Frame {
  ui::QtGui gui;
  ui::ScriptedDialogs dialogs;
  App app{gui, dialogs};
  QWidget bare;
  PaintingBare painting;
  QWindow* ours = nullptr;
  QWidget* editor = nullptr;
  PaintCounter counter;

  Frame() {
    Startup(app);
    QWidget* main = gui.QtWindow(app.st.mainWindow);
    editor = gui.QtWidget(app.st.mainWindow, mw::kGlyphEditor);
    for (QWidget* w : {&bare, static_cast<QWidget*>(&painting)}) {
      w->resize(main->size());
      w->show();
    }
    painting.box = QRect(editor->mapTo(main, QPoint(0, 0)), editor->size());
    (void)QTest::qWaitForWindowExposed(main);
    (void)QTest::qWaitForWindowExposed(&bare);
    (void)QTest::qWaitForWindowExposed(&painting);
    ours = main->windowHandle();
    for (QWidget* w : main->findChildren<QWidget*>()) w->installEventFilter(&counter);
  }
  QPoint InWindow(int x, int y) const {
    return editor->mapTo(editor->window(), QPoint(2 + x, 2 + y));
  }
};

// Runs body inside the program's event loop, where the handlers receive events.
template <typename Body>
void InLoop(Frame& f, Body body) {
  constexpr int kSentinel = -515151;
  QTimer::singleShot(0, [&] {
    body();
    ui::Event end;
    end.window = f.app.st.mainWindow;
    end.id = kSentinel;
    f.gui.Deliver(end);
  });
  f.gui.Run([&](const ui::Event& e) {
    if (e.kind == ui::EventKind::Other && e.id == kSentinel) return ui::Reply::Close;
    return RouteEvent(f.app, e);
  });
}

// The path of a drag across the glyph editor, `pitch` pixels per event: out on one row with
// the left button held, back on the next with the right one, so that the glyph keeps changing.
struct Path {
  int pitch;
  int width = 240, height = 240, rowStep = 30;
  int x = 0, y = 0, dir = 1;
  Qt::MouseButton held = Qt::LeftButton;
  // Steps on; true when the row and the button change there.
  bool Next() {
    x += dir * pitch;
    if (x >= 0 && x < width) return false;
    dir = -dir;
    x += dir * pitch;
    y = (y + rowStep) % height;
    held = held == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton;
    return true;
  }
};

// Moves the mouse along the path over `window` for as many events as asked, pressing and
// releasing outside the timed part, and returns the time of the moves alone. Qt hands every
// move of a drag to the window that took the press, so each window is dragged on its own.
template <typename Loop>
Clock::duration DragOver(QWindow* window, Path p, const std::function<QPoint(int, int)>& at,
                         Loop&& loop) {
  Clock::duration total{};
  QTest::mousePress(window, p.held, {}, at(p.x, p.y));
  loop([&] {
    const Qt::MouseButton was = p.held;
    if (p.Next()) {
      QTest::mouseRelease(window, was, {}, at(p.x, p.y));
      QTest::mousePress(window, p.held, {}, at(p.x, p.y));
    }
    const QPoint to = at(p.x, p.y);
    const auto t0 = Clock::now();
    QTest::mouseMove(window, to);  // delivers, then processes the repaint it asked for
    total += Clock::now() - t0;
  });
  QTest::mouseRelease(window, p.held, {}, at(p.x, p.y));
  return total;
}

void Drag(benchmark::State& state, int pitch) {
  Frame f;
  Clock::duration ours{}, bare{}, painting{};
  long events = 0, paints = 0, bareRepaints = 0;
  const auto at = [&f](int x, int y) { return f.InWindow(x, y); };
  InLoop(f, [&] {
    const long paintsBefore = f.counter.paints;
    ours = DragOver(f.ours, Path{pitch}, at, [&](auto move) {
      for (auto _ : state) {
        move();
        ++events;
      }
    });
    paints = f.counter.paints - paintsBefore;
    bare = DragOver(f.bare.windowHandle(), Path{pitch}, at, [&](auto move) {
      for (long i = 0; i < events; ++i) move();
    });
    const long before = f.painting.paints;
    painting = DragOver(f.painting.windowHandle(), Path{pitch}, at, [&](auto move) {
      for (long i = 0; i < events; ++i) move();
    });
    bareRepaints = f.painting.paints - before;
  });
  const double n = double(events ? events : 1);
  state.counters["paints_per_event"] = double(paints) / n;
  state.counters["ours_us"] = std::chrono::duration<double, std::micro>(ours).count() / n;
  state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bare).count() / n;
  state.counters["painting_us"] = std::chrono::duration<double, std::micro>(painting).count() / n;
  state.counters["painting_paints_per_event"] = double(bareRepaints) / n;
  state.counters["ratio"] = double(ours.count()) / double(bare.count() ? bare.count() : 1);
  state.counters["ratio_painting"] =
      double(ours.count()) / double(painting.count() ? painting.count() : 1);
}

// Every event paints a new glyph pixel.
void BM_FramePaintingMove(benchmark::State& s) {
  Drag(s, 30);
}
// A drag as the hand makes it: two pixels per event, most of them within one glyph pixel.
void BM_FrameDragMove(benchmark::State& s) {
  Drag(s, 2);
}
BENCHMARK(BM_FramePaintingMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDragMove)->Unit(benchmark::kMicrosecond);

// The view editor open at its largest, and a bare window of its size that repaints a box of the
// view canvas's size, with a plain fill, on each move.
struct ViewFrame {
  Frame f;
  QWidget* window = nullptr;
  QWidget* canvas = nullptr;
  PaintingBare bare;
  ViewFrame() {
    RouteEvent(f.app, {f.app.st.mainWindow, ui::EventKind::Widget, mw::kViewEditorButton});
    window = f.gui.QtWindow(f.app.st.viewEditor);
    window->resize(984, 700);
    (void)QTest::qWaitForWindowExposed(window);
    QApplication::processEvents();
    canvas = f.gui.QtWidget(f.app.st.viewEditor, ve::kCanvas);
    bare.resize(window->size());
    bare.box = QRect(canvas->mapTo(window, QPoint(0, 0)), canvas->size());
    bare.show();
    (void)QTest::qWaitForWindowExposed(&bare);
  }
  QPoint InView(int x, int y) const { return canvas->mapTo(window, QPoint(x, y)); }
};

void Report(benchmark::State& state, Clock::duration ours, Clock::duration bare, long events) {
  const double n = double(events ? events : 1);
  state.counters["ours_us"] = std::chrono::duration<double, std::micro>(ours).count() / n;
  state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bare).count() / n;
  state.counters["ratio"] = double(ours.count()) / double(bare.count() ? bare.count() : 1);
}

// A drag across the whole view with the left button, 5 pixels an event (a new cell every
// third or fourth), beside the bare window's repaint of the view's box.
void BM_FrameViewDrag(benchmark::State& state) {
  ViewFrame v;
  Clock::duration ours{}, bare{};
  long events = 0;
  const Path path{5, 960, 640, 16};
  InLoop(v.f, [&] {
    ours = DragOver(
        v.window->windowHandle(), path, [&](int x, int y) { return v.InView(x, y); },
        [&](auto move) {
          for (auto _ : state) {
            move();
            ++events;
          }
        });
    bare = DragOver(
        v.bare.windowHandle(), path, [&](int x, int y) { return v.InView(x, y); },
        [&](auto move) {
          for (long i = 0; i < events; ++i) move();
        });
  });
  Report(state, ours, bare, events);
}
BENCHMARK(BM_FrameViewDrag)->Unit(benchmark::kMicrosecond);

// Every cell of the view shows glyph 1, which a painting move over the glyph editor changes on
// each event: 2,400 cells drawn again, beside the bare window's repaint of the view's box.
void BM_FrameGlyphIn2400Cells(benchmark::State& state) {
  ViewFrame v;
  v.f.app.st.view.Fill(1);
  RedrawAll(v.f.app);
  QApplication::processEvents();
  Clock::duration ours{}, bare{};
  long events = 0;
  InLoop(v.f, [&] {
    ours = DragOver(
        v.f.ours, Path{30}, [&](int x, int y) { return v.f.InWindow(x, y); },
        [&](auto move) {
          for (auto _ : state) {
            move();
            ++events;
          }
        });
    bare = DragOver(
        v.bare.windowHandle(), Path{30, 960, 640, 16}, [&](int x, int y) { return v.InView(x, y); },
        [&](auto move) {
          for (long i = 0; i < events; ++i) move();
        });
  });
  Report(state, ours, bare, events);
}
BENCHMARK(BM_FrameGlyphIn2400Cells)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw

int main(int argc, char** argv) {
  // The offscreen platform unless another is asked for: no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  gw::ui::PrepareQt();
  QApplication app(argc, argv);
  gw::ui::StyleApplication(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
