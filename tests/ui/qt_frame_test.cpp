// The running program's main window on the offscreen screen: after each step of a user's
// sequence, what the screen shows of every canvas is what the program drew into its buffer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "context/main_window.h"
#include "ui/qt/qt_canvas.h"
#include "ui/qt/qt_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw::ui {
namespace {

// Each test starts from a program that has been started and whose main window is on the screen.
// The helpers send input in canvas coordinates and then compare the grabbed screen with each
// canvas's buffer.
class QtFrameTest : public ::testing::Test {
 public:
  void SetUp() override {
    Startup(app);
    main = gui.QtWindow(app.st.mainWindow);
    // A failed assertion here keeps the test body from running, so nothing is grabbed from a
    // window that never appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
  }

  // Null for a widget of another class. The pixel comparison uses that to skip non-canvases, but
  // At() does not check, so it must be given a canvas's number.
  detail::CanvasWidget* Canvas(int id) {
    return qobject_cast<detail::CanvasWidget*>(gui.QtWidget(app.st.mainWindow, id));
  }
  // A point of a canvas's drawing area in the window's own coordinates.
  QPoint At(int canvas, int x, int y) {
    // The drawing area starts inside the border: with a border of 2, point (15, 15) is (17, 17) of
    // the widget.
    detail::CanvasWidget* c = Canvas(canvas);
    return c->mapTo(main, QPoint(c->Border() + x, c->Border() + y));
  }
  // Input goes to the native window, not the widget, so Qt itself finds the canvas under the
  // pointer. The path must hold at least one point. The first move repeats the press position, so
  // a path of one point is a press, a move on the spot and a release.
  void Drag(int canvas, Qt::MouseButton button, std::vector<QPoint> path) {
    QWindow* w = main->windowHandle();
    QTest::mousePress(w, button, {}, At(canvas, path[0].x(), path[0].y()));
    for (const QPoint& p : path) QTest::mouseMove(w, At(canvas, p.x(), p.y()));
    QTest::mouseRelease(w, button, {}, At(canvas, path.back().x(), path.back().y()));
  }
  void Click(int widget) {
    QTest::mouseClick(gui.QtWidget(app.st.mainWindow, widget), Qt::LeftButton);
  }

  // Every pixel of every canvas of the main window, on the screen against its buffer.
  void ExpectScreenShowsBuffers(const std::string& after) {
    // Pending paints must reach the screen first, or the grab could show the picture from before
    // the step.
    QApplication::processEvents();
    const QImage screen = main->screen()->grabWindow(main->winId()).toImage();
    for (int id = 1; id <= mw::kWidgetCount; ++id) {
      detail::CanvasWidget* c = Canvas(id);
      if (c == nullptr) continue;
      const PixelCanvas& buffer = c->Buffer();
      const QPoint origin = c->mapTo(main, QPoint(c->Border(), c->Border()));
      // Mismatches are counted and only the first is located, so a stale canvas gives one message
      // instead of thousands.
      int wrong = 0;
      QPoint first;
      for (int y = 0; y < buffer.Height(); ++y)
        for (int x = 0; x < buffer.Width(); ++x) {
          const Colour want = buffer.ReadPixel(x, y);
          if (screen.pixel(origin + QPoint(x, y)) == qRgb(Red(want), Green(want), Blue(want)))
            continue;
          if (wrong++ == 0) first = QPoint(x, y);
        }
      EXPECT_EQ(wrong, 0) << "canvas " << id << " after " << after << ", first at " << first.x()
                          << "," << first.y();
    }
  }

  QtGui gui;
  ScriptedDialogs dialogs;
  // Built from the two members above it, so it has to be declared after them.
  App app{gui, dialogs};
  QWidget* main = nullptr;
};

// The steps share one program and build on each other, so their order matters: erasing needs the
// pixels painted before it.
TEST_F(QtFrameTest, ScreenShowsEveryCanvasAfterEachStep) {
  struct Step {
    const char* name;
    std::function<void(QtFrameTest&)> act;
  };
  const std::vector<Step> steps = {
      {"nothing", [](QtFrameTest&) {}},
      {"a drag painting glyph pixels",
       [](QtFrameTest& t) {
         t.Drag(mw::kGlyphEditor, Qt::LeftButton, {{15, 15}, {75, 45}, {200, 200}});
       }},
      {"a drag erasing one of them",
       [](QtFrameTest& t) {
         t.Drag(mw::kGlyphEditor, Qt::RightButton, {{80, 45}, {85, 50}});
       }},
      {"a drag that changes nothing",
       [](QtFrameTest& t) {
         // The same path as the step before, so there is nothing left to erase and the screen must
         // still match.
         t.Drag(mw::kGlyphEditor, Qt::RightButton, {{80, 45}, {85, 50}});
       }},
      {"a pixel in the bottom right corner",
       [](QtFrameTest& t) {
         t.Drag(mw::kGlyphEditor, Qt::LeftButton, {{239, 239}});
       }},
      {"another glyph picked in the overview",
       [](QtFrameTest& t) {
         t.Drag(mw::kOverview, Qt::LeftButton, {{17 * 5 + 4, 17 + 4}});
       }},
      {"the glyph placed on the set editor",
       [](QtFrameTest& t) {
         t.Drag(mw::kSetEditor, Qt::LeftButton, {{170, 250}});
       }},
      {"rotate", [](QtFrameTest& t) { t.Click(mw::kRotate); }},
      {"inverse", [](QtFrameTest& t) { t.Click(mw::kInverse); }},
      {"copy, clear, paste",
       [](QtFrameTest& t) {
         // The three clicks are one step: the screen is compared only after the paste.
         t.Click(mw::kCopy);
         t.Click(mw::kClear);
         t.Click(mw::kPaste);
       }},
      {"GFX mode", [](QtFrameTest& t) { t.Click(mw::kModeButton); }},
      {"Mask drawing", [](QtFrameTest& t) { t.Click(mw::kMask); }},
      {"a drag in Mask drawing",
       [](QtFrameTest& t) {
         t.Drag(mw::kGlyphEditor, Qt::LeftButton, {{100, 100}, {130, 160}});
       }},
      {"the next font", [](QtFrameTest& t) { t.Click(mw::kNextFont); }},
      {"the grid off", [](QtFrameTest& t) { t.Click(mw::kGridCheck); }},
      {"FONT mode again", [](QtFrameTest& t) { t.Click(mw::kModeButton); }},
  };
  ExpectScreenShowsBuffers("start-up");
  bool finished = false;
  // Run() blocks, so the steps are queued beforehand and start once its loop is turning.
  QTimer::singleShot(0, [&] {
    for (const Step& s : steps) {
      s.act(*this);
      ExpectScreenShowsBuffers(s.name);
    }
    // Set before the last event is delivered, so that the handler below answers it with Close
    // instead of routing it to the program.
    finished = true;
    Event end;
    end.window = app.st.mainWindow;
    gui.Deliver(end);
  });
  gui.Run([&](const Event& e) { return finished ? Reply::Close : RouteEvent(app, e); });
}

}  // namespace
}  // namespace gw::ui
