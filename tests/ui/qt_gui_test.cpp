// The Qt toolkit layer on small windows: placement, canvases, widget events, the loops.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "ui/qt/qt_gui.h"
#include "ui/qt_test_support.h"

namespace gw::ui {
namespace {

using testing::Collect;
using testing::OfKind;

// A widget of the table, flags before the caption as most tests here set them.
WidgetDesc Make(WidgetKind kind, int id, int x, int y, int w, int h, unsigned flags = 0,
                std::string caption = {}) {
  return gw::ui::MakeWidget(kind, id, x, y, w, h, std::move(caption), flags);
}

// Only describes a window; nothing opens until the result goes to OpenWindow(). Tests change
// further fields in between.
WindowDesc Window(std::vector<WidgetDesc> widgets, int w = 300, int h = 200) {
  WindowDesc d;
  d.title = "Test";
  d.x = 100;
  d.y = 120;
  d.width = w;
  d.height = h;
  d.widgets = std::move(widgets);
  return d;
}

std::vector<EventKind> Kinds(const std::vector<Event>& events) {
  std::vector<EventKind> kinds;
  for (const Event& e : events) kinds.push_back(e.kind);
  return kinds;
}

// One description is altered and reused for three windows: fixed, centred and resizable.
TEST(QtGuiTest, WindowSitsAtTheAskedPlaceAndResizesWithinLimits) {
  QtGui gui;
  WindowDesc d = Window({});
  d.menus = {{"File", {{1, "Exit"}}}};
  d.statusFields = {50};
  const WindowId fixed = gui.OpenWindow(d);
  // The asked place is the outer corner, above the menu bar; the inner area lies below it.
  detail::WindowWidget* menued = gui.QtWindow(fixed);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menued));
  EXPECT_EQ(menued->frameGeometry().topLeft(), QPoint(100, 120));
  EXPECT_EQ(gui.WindowPosition(fixed).x, 100);
  EXPECT_EQ(gui.WindowPosition(fixed).y, 120);
  EXPECT_EQ(menued->Content()->size(), QSize(300, 200));
  EXPECT_EQ(menued->Content()->mapToGlobal(QPoint(0, 0)),
            menued->geometry().topLeft() + QPoint(0, menued->menuBar()->height()));
  // With a menu bar of no height the check above could not tell whether the inner area lies below
  // it.
  EXPECT_GT(menued->menuBar()->height(), 0);

  d.centred = true;  // the asked-for place gives way to the screen's centre
  const WindowId centred = gui.OpenWindow(d);
  const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
  const QRect whole = gui.QtWindow(centred)->geometry();
  // QRect::center() rounds to whole pixels, so an exact match cannot be asked for; one pixel
  // either way is allowed.
  EXPECT_NEAR(whole.center().x(), centre.x(), 1);
  EXPECT_NEAR(whole.center().y(), centre.y(), 1);
  // The description is used again below, where the window should not be centred.
  d.centred = false;

  d.resizable = true;
  d.minWidth = 200, d.minHeight = 150, d.maxWidth = 400, d.maxHeight = 300;
  const WindowId free = gui.OpenWindow(d);
  detail::WindowWidget* w = gui.QtWindow(free);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  // The height of menu bar and status bar together, measured because it depends on style and font.
  const int bars = w->height() - w->Content()->height();
  EXPECT_EQ(w->Content()->size(), QSize(300, 200));
  // The description limits the inner area while Qt limits the whole window, so the bars are added
  // to the heights: 150 becomes 150 + bars. Widths need no such correction.
  EXPECT_EQ(w->minimumSize(), QSize(200, 150 + bars));
  EXPECT_EQ(w->maximumSize(), QSize(400, 300 + bars));

  const auto events = Collect(gui, free, [&] {
    // Within the limits of 200 to 400 and 150 to 300, so the size is not clamped. The event should
    // report the inner height, 260, without the bars.
    w->resize(350, 260 + bars);
    // Lets the resize arrive while Collect() is still gathering events.
    QApplication::processEvents();
  });
  const auto resized = OfKind(events, EventKind::Resize);
  ASSERT_EQ(resized.size(), 1u);
  EXPECT_EQ(resized[0].window, free);
  EXPECT_EQ(resized[0].x, 350);
  EXPECT_EQ(resized[0].y, 260);
}

TEST(QtGuiTest, CanvasShowsItsBufferInsideTheSunkenFrame) {
  QtGui gui;
  const WindowId win =
      gui.OpenWindow(Window({Make(WidgetKind::Canvas, 7, 10, 10, 30, 20, kSunken)}));
  PixelCanvas& buffer = gui.BeginDrawing(win, 7);
  // The sunken frame takes two pixels on each side: 30 - 4 = 26 wide and 20 - 4 = 16 high.
  ASSERT_EQ(buffer.Width(), 26);
  ASSERT_EQ(buffer.Height(), 16);
  const Colour red = Rgb(255, 0, 0), green = Rgb(0, 200, 0), blue = Rgb(0, 0, 255);
  buffer.FillBox(0, 0, 26, 16, blue);
  // Opposite corners of the buffer are marked so that a shift or a cut-off row shows: (0, 0)
  // should appear at (2, 2) of the widget and (25, 15) at (27, 17).
  buffer.Plot(0, 0, red);
  buffer.Plot(25, 15, green);
  gui.EndDrawing(win, 7);
  // The same buffer every time while the size holds.
  EXPECT_EQ(&gui.BeginDrawing(win, 7), &buffer);
  EXPECT_EQ(gui.BeginDrawing(win, 7).Data(), buffer.Data());

  // grab() has the widget paint itself into a pixmap, so this test need not wait for the window to
  // be exposed.
  const QImage shot = gui.QtWidget(win, 7)->grab().toImage();
  ASSERT_EQ(shot.size(), QSize(30, 20));
  EXPECT_EQ(shot.pixelColor(2, 2), QColor(255, 0, 0));
  EXPECT_EQ(shot.pixelColor(27, 17), QColor(0, 200, 0));
  EXPECT_EQ(shot.pixelColor(10, 8), QColor(0, 0, 255));
  // Two pixels of frame on every side: dark at the top and left, light at the bottom and right.
  for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(0, 10), QPoint(15, 1), QPoint(29, 19),
                         QPoint(28, 18), QPoint(29, 10), QPoint(15, 18)}) {
    // The exact shades of the frame are left open; it is enough that none of the three canvas
    // colours spills into it.
    const QColor c = shot.pixelColor(p);
    EXPECT_TRUE(c != QColor(255, 0, 0) && c != QColor(0, 0, 255) && c != QColor(0, 200, 0))
        << p.x() << "," << p.y();
  }
  // Left against right in one row, then top against bottom in one column: the frame looks sunken
  // when the first of each pair is darker.
  EXPECT_LT(shot.pixelColor(0, 10).lightness(), shot.pixelColor(29, 10).lightness());
  EXPECT_LT(shot.pixelColor(15, 1).lightness(), shot.pixelColor(15, 18).lightness());
}

TEST(QtGuiTest, CanvasPixelsBecomeCrispBlocksAtDevicePixelRatioTwo) {
  QtGui gui;
  // No frame here, so the 6 by 4 widget is all drawing area.
  const WindowId win = gui.OpenWindow(Window({Make(WidgetKind::Canvas, 7, 10, 10, 6, 4)}));
  PixelCanvas& buffer = gui.BeginDrawing(win, 7);
  // A checkerboard of single pixels: any smoothing would blur neighbours into each other.
  const Colour a = Rgb(250, 10, 30), b = Rgb(5, 120, 240);
  // Direct neighbours differ in x + y by one, so they always get different colours.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) buffer.Plot(x, y, (x + y) % 2 ? a : b);
  gui.EndDrawing(win, 7);
  // Both an opaque target and one with premultiplied alpha must receive the colours unchanged.
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    QImage shot(12, 8, format);
    // Has to be set before rendering: it makes the 12 by 8 image count as 6 by 4 logical pixels,
    // so that each buffer pixel covers a block of 2 by 2.
    shot.setDevicePixelRatio(2);
    shot.fill(Qt::white);
    gui.QtWidget(win, 7)->render(&shot);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 12; ++x) {
        // Integer division finds the source pixel: device pixels (4, 2) to (5, 3) all come from
        // buffer pixel (2, 1).
        const Colour c = buffer.ReadPixel(x / 2, y / 2);
        EXPECT_EQ(shot.pixelColor(x, y), QColor(Red(c), Green(c), Blue(c)))
            << format << " at " << x << "," << y;
      }
  }
}

// Reported positions are relative to the drawing area, so the two-pixel frame is subtracted: a
// press at (12, 7) of the widget arrives as (10, 5). The buttons are those still held after the
// event.
TEST(QtGuiTest, CanvasReportsMouseInDrawingAreaPixelsWithButtonsHeld) {
  QtGui gui;
  const WindowId win =
      gui.OpenWindow(Window({Make(WidgetKind::Canvas, 3, 10, 10, 100, 60, kSunken)}));
  QWidget* canvas = gui.QtWidget(win, 3);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(gui.QtWindow(win)));
  const auto events = Collect(gui, win, [&] {
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(12, 7));
    QTest::mouseMove(canvas, QPoint(20, 9));
    // Pressed while the left button is still down, so this event must report both buttons.
    QTest::mousePress(canvas, Qt::RightButton, {}, QPoint(20, 9));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(22, 9));
    // Released outside the canvas: a release, but no click.
    QTest::mouseRelease(canvas, Qt::RightButton, {}, QPoint(150, 9));
  });
  struct Seen {
    EventKind kind;
    int x, y, buttons;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  // Other kinds of event may be collected too; only the mouse events have a fixed sequence.
  for (const Event& e : events)
    if (IsMouseEvent(e.kind)) seen.push_back({e.kind, e.x, e.y, e.buttons});
  // Letting go of the left button gives a release and then a click, both at 22 - 2 = 20 and both
  // with only the right button left. The last release is at 150 - 2 = 148: positions outside the
  // canvas are passed on, not clamped to its edge.
  const std::vector<Seen> expected = {
      {EventKind::MousePress, 10, 5, kLeftButton},
      {EventKind::MouseMove, 18, 7, kLeftButton},
      {EventKind::MousePress, 18, 7, kLeftButton | kRightButton},
      {EventKind::MouseRelease, 20, 7, kRightButton},
      {EventKind::LeftClick, 20, 7, kRightButton},
      {EventKind::MouseRelease, 148, 7, 0},
  };
  // Must stop the test on a mismatch, since the loop below indexes both lists with one counter.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_TRUE(seen[i] == expected[i])
        << "event " << i << " kind " << int(seen[i].kind) << " at " << seen[i].x << "," << seen[i].y
        << " buttons " << seen[i].buttons;
  }
  // Checks all collected events, not just the mouse events, so nothing else may arrive from
  // another widget meanwhile.
  for (const Event& e : events) EXPECT_EQ(e.id, 3);
}

TEST(QtGuiTest, CanvasInAScrollAreaFollowsItsNewSize) {
  QtGui gui;
  WidgetDesc area = Make(WidgetKind::ScrollArea, 1, 10, 50, 200, 100);
  // Names the widget to be placed inside the scroll area by its number; that widget is then found
  // as the area's content, not beside it.
  area.child = 2;
  WidgetDesc sheet = Make(WidgetKind::Canvas, 2, 0, 0, 0, 0);
  // The canvas has an empty rectangle of its own, so its size comes from these two fields.
  sheet.canvasWidth = 256;
  sheet.canvasHeight = 64;
  const WindowId win = gui.OpenWindow(Window({area, sheet}));
  auto* scroll = qobject_cast<QScrollArea*>(gui.QtWidget(win, 1));
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->widget(), gui.QtWidget(win, 2));
  EXPECT_EQ(gui.BeginDrawing(win, 2).Width(), 256);
  EXPECT_EQ(gui.BeginDrawing(win, 2).Height(), 64);
  // Resizing has to change both the widget and its buffer. A buffer left at 256 by 64 would be too
  // small for what is drawn next.
  gui.SetGeometry(win, 2, 0, 0, 512, 128);
  EXPECT_EQ(scroll->widget()->size(), QSize(512, 128));
  EXPECT_EQ(gui.BeginDrawing(win, 2).Width(), 512);
  EXPECT_EQ(gui.BeginDrawing(win, 2).Height(), 128);
}

// The 256 pixel wide sheet sits in an area 200 wide, so part of it is always hidden. Each step
// must still bring the visible part up to date.
TEST(QtGuiTest, CanvasShownInPartShowsEveryNewPicture) {
  QtGui gui;
  WidgetDesc area = Make(WidgetKind::ScrollArea, 1, 10, 50, 200, 100);
  area.child = 2;
  WidgetDesc sheet = Make(WidgetKind::Canvas, 2, 0, 0, 0, 0);
  sheet.canvasWidth = 256;
  sheet.canvasHeight = 64;
  const WindowId win = gui.OpenWindow(Window({area, sheet}));
  QWidget* window = gui.QtWindow(win);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QWidget* canvas = gui.QtWidget(win, 2);
  // Whole pictures, then a change of a few pixels, then one back.
  const std::vector<std::pair<QRect, Colour>> steps = {
      {QRect(0, 0, 256, 64), Rgb(200, 10, 10)}, {QRect(0, 0, 256, 64), Rgb(10, 200, 10)},
      {QRect(30, 20, 5, 3), Rgb(10, 10, 200)},  {QRect(30, 20, 5, 3), Rgb(10, 200, 10)},
      {QRect(120, 40, 9, 9), Rgb(250, 250, 0)},
  };
  for (const auto& [box, colour] : steps) {
    PixelCanvas& buffer = gui.BeginDrawing(win, 2);
    // Only the box is filled; the rest of the buffer keeps the picture of the steps before. The
    // blue box of step three therefore stands on green, and step four paints it green again.
    buffer.FillBox(box.x(), box.y(), box.width(), box.height(), colour);
    gui.EndDrawing(win, 2);
    QApplication::processEvents();
    const QImage screen = window->screen()->grabWindow(window->winId()).toImage();
    // In the canvas's own coordinates, so these points index the buffer directly and are mapped to
    // the window only for the grabbed image.
    const QRect seen = canvas->visibleRegion().boundingRect();
    // With nothing visible the loops below would compare no pixel and the test would pass without
    // meaning.
    ASSERT_FALSE(seen.isEmpty());
    int wrong = 0;
    // QRect's bottom and right are the last row and column inside it, hence <= in both loops.
    for (int y = seen.top(); y <= seen.bottom(); ++y)
      for (int x = seen.left(); x <= seen.right(); ++x) {
        const Colour want = buffer.ReadPixel(x, y);
        wrong += screen.pixel(canvas->mapTo(window, QPoint(x, y))) !=
                 qRgb(Red(want), Green(want), Blue(want));
      }
    EXPECT_EQ(wrong, 0) << box.x() << "," << box.y();
  }
}

// The cases run in order on one window, so each starts from the state the earlier ones left. The
// final checks read the outcome of the whole sequence.
TEST(QtGuiTest, UserActionsRaiseWidgetEventsAndTheProgramsSettersDoNot) {
  QtGui gui;
  WidgetDesc updown = Make(WidgetKind::UpDown, 5, 100, 10, 10, 20);
  updown.maximum = 59;
  // One below the maximum: the first click on the up button reaches 59 and raises an event, the
  // second cannot go further and must raise none.
  updown.value = 58;
  WidgetDesc bar = Make(WidgetKind::ScrollBar, 6, 10, 150, 200, 20);
  bar.minimum = 1, bar.maximum = 100, bar.page = 10, bar.value = 1;
  const WindowId win = gui.OpenWindow(Window({
      Make(WidgetKind::Button, 1, 10, 10, 60, 20, 0, "Go"),
      Make(WidgetKind::CheckBox, 2, 10, 40, 80, 20, 0, "Tick"),
      Make(WidgetKind::ComboBox, 3, 10, 70, 60, 20),
      Make(WidgetKind::DigitField, 4, 10, 100, 40, 20, 0, "7"),
      updown,
      bar,
      Make(WidgetKind::TextEditor, 7, 120, 40, 150, 80),
  }));
  for (const char* item : {"x1", "x2", "x3"}) gui.AddItem(win, 3, item);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(gui.QtWindow(win)));
  // Relies on the up button being the first tool button inside the widget.
  auto* upButton = gui.QtWidget(win, 5)->findChildren<QToolButton*>().first();

  // Typing "1x2" should give two events, not three, because the digit field refuses the letter.
  const struct {
    const char* what;
    std::function<void()> act;
    int events;  // Widget events of widget `id`
    int id;
  } cases[] = {
      {"button", [&] { QTest::mouseClick(gui.QtWidget(win, 1), Qt::LeftButton); }, 1, 1},
      {"check box", [&] { QTest::mouseClick(gui.QtWidget(win, 2), Qt::LeftButton); }, 1, 2},
      {"list", [&] { QTest::keyClick(gui.QtWidget(win, 3), Qt::Key_Down); }, 1, 3},
      {"digits", [&] { QTest::keyClicks(gui.QtWidget(win, 4), "1x2"); }, 2, 4},
      {"up at 58", [&] { QTest::mouseClick(upButton, Qt::LeftButton); }, 1, 5},
      {"up at the top", [&] { QTest::mouseClick(upButton, Qt::LeftButton); }, 0, 5},
      {"scroll bar", [&] { QTest::keyClick(gui.QtWidget(win, 6), Qt::Key_PageDown); }, 1, 6},
      {"setters",
       [&] {
         // The box was ticked by the click above, so this really changes it; setting a value it
         // already had would prove little about silence.
         gui.SetChecked(win, 2, false);
         gui.SetSelected(win, 3, 2);
         gui.AddItem(win, 3, "x4");
         gui.SetText(win, 4, "12");
         gui.SetSelected(win, 5, 3);
         // Deliberately far beyond the range, to show that the value is limited and that the
         // limiting raises no event either.
         gui.SetSelected(win, 6, 500);
         gui.SetText(win, 7, "one");
         gui.AddItem(win, 7, "two");
         gui.SetText(win, 1, "Stop");
       },
       0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Keys and clicks may bring other kinds of event as well; only those a widget raises for a
    // change count here.
    const auto events = OfKind(Collect(gui, win, c.act), EventKind::Widget);
    ASSERT_EQ(static_cast<int>(events.size()), c.events);
    for (const Event& e : events) EXPECT_EQ(e.id, c.id);
  }
  // What the user and the program left behind.
  EXPECT_FALSE(gui.Checked(win, 2));
  // Still the third item, although "x4" was added after it was selected.
  EXPECT_EQ(gui.Selected(win, 3), 2);
  EXPECT_EQ(gui.Text(win, 3), "x3");
  EXPECT_EQ(gui.Text(win, 4), "12");
  EXPECT_EQ(gui.Selected(win, 5), 3);
  EXPECT_EQ(gui.Selected(win, 6), 91);  // a page of 10 over 1..100 ends at 91
  // For a text editor, adding an item appends a line to the text.
  EXPECT_EQ(gui.Text(win, 7), "one\ntwo");
  EXPECT_EQ(gui.Text(win, 1), "Stop");
}

TEST(QtGuiTest, ListCaptionIsFittedToItsLongestItemWhateverTheOrder) {
  // Narrow lists, filled in three orders: each ends in the size the longest item needs,
  // which a shorter item added after it does not undo. A wide list keeps the usual size.
  QtGui gui;
  const WindowId win = gui.OpenWindow(Window({
      Make(WidgetKind::ComboBox, 1, 10, 10, 40, 20),
      Make(WidgetKind::ComboBox, 2, 10, 40, 40, 20),
      Make(WidgetKind::ComboBox, 3, 10, 70, 40, 20),
      Make(WidgetKind::ComboBox, 4, 10, 100, 200, 20),
  }));
  const std::vector<std::vector<const char*>> orders = {
      {"1", "22", "W333W", "4"}, {"W333W", "1", "22", "4"}, {"1", "4", "22", "W333W"}};
  // List i + 1 gets order i, so the first three lists hold the same four items in different
  // sequence.
  for (int i = 0; i < 3; ++i)
    for (const char* item : orders[i]) gui.AddItem(win, i + 1, item);
  for (const char* item : orders[0]) gui.AddItem(win, 4, item);
  // pixelSize() is -1 for a font sized in points, so the comparisons only mean something for fonts
  // sized in pixels.
  const int usual = QApplication::font().pixelSize();
  const int fitted = gui.QtWidget(win, 1)->font().pixelSize();
  // Without this the next two checks would also pass if no list had been fitted at all.
  EXPECT_LT(fitted, usual);
  EXPECT_EQ(gui.QtWidget(win, 2)->font().pixelSize(), fitted);
  EXPECT_EQ(gui.QtWidget(win, 3)->font().pixelSize(), fitted);
  EXPECT_EQ(gui.QtWidget(win, 4)->font().pixelSize(), usual);
}

TEST(QtGuiTest, ModalLoopTakesOnlyItsWindowsEvents) {
  QtGui gui;
  const WindowId main = gui.OpenWindow(Window({Make(WidgetKind::Button, 1, 10, 10, 60, 20)}));
  const WindowId modal = gui.OpenWindow(Window({Make(WidgetKind::Button, 1, 10, 10, 60, 20)}));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(gui.QtWindow(modal)));
  // Starts before the modal loop, so that ticks come due while that loop is running and have to be
  // kept from its handler.
  gui.StartTimer(main, 125, 1);
  std::vector<Event> seen;
  // Queued first because RunModal() does not return until its handler answers Close.
  QTimer::singleShot(0, [&] {
    // Raised in the other window: it must not show up in what the modal handler sees.
    QTest::mouseClick(gui.QtWidget(main, 1), Qt::LeftButton);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30) QApplication::processEvents();  // the main window's timer ticks
    QTest::mouseClick(gui.QtWidget(modal, 1), Qt::LeftButton);
    // Has to come last, as the Close event it causes ends the modal loop.
    gui.QtWindow(modal)->close();  // the close box
  });
  gui.RunModal(modal, [&](const Event& e) {
    seen.push_back(e);
    return e.kind == EventKind::Close ? Reply::Close : Reply::Continue;
  });
  // Exactly the modal window's click and its close request, in that order; the main window's click
  // and timer ticks are absent.
  EXPECT_EQ(Kinds(seen), (std::vector<EventKind>{EventKind::Widget, EventKind::Close}));
  for (const Event& e : seen) EXPECT_EQ(e.window, modal);
  // The close box only asks; the window is still there until the program closes it.
  EXPECT_TRUE(gui.IsOpen(modal));
  EXPECT_TRUE(gui.QtWindow(modal)->isVisible());

  // Afterwards the main window's events flow again.
  const auto after = Collect(gui, main, [&] {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30) QApplication::processEvents();
  });
  // How many ticks fit into the wait depends on the machine, so only their presence is checked.
  EXPECT_FALSE(OfKind(after, EventKind::Timer).empty());
  EXPECT_EQ(OfKind(after, EventKind::Timer).front().id, 125);
}

TEST(QtGuiTest, EventsRaisedInsideAHandlerWaitForItToReturn) {
  QtGui gui;
  const WindowId win = gui.OpenWindow(Window({}));
  std::vector<std::string> log;
  // The first event is sent from a timer so that it arrives with the loop already running.
  QTimer::singleShot(0, [&] {
    Event e;
    e.window = win;
    e.id = 1;
    gui.Deliver(e);
  });
  gui.Run([&](const Event& e) {
    log.push_back("begin " + std::to_string(e.id));
    // Events 1 and 2 each deliver a successor from inside the handler; event 3 delivers none and
    // ends the loop.
    if (e.id < 3) {
      Event next;
      next.window = win;
      next.id = e.id + 1;
      gui.Deliver(next);
    }
    log.push_back("end " + std::to_string(e.id));
    return e.id == 3 ? Reply::Close : Reply::Continue;
  });
  // If Deliver() called the handler at once, the log would nest: begin 1, begin 2, begin 3, end 3,
  // end 2, end 1.
  EXPECT_EQ(log,
            (std::vector<std::string>{"begin 1", "end 1", "begin 2", "end 2", "begin 3", "end 3"}));
}

TEST(QtGuiTest, TheIdleHandlerRunsWhenTheLoopWaitsAndNeverInsideAHandler) {
  QtGui gui;
  const WindowId win = gui.OpenWindow(Window({}));
  auto deliver = [&](int id) {
    Event e;
    e.window = win;
    e.id = id;
    gui.Deliver(e);
  };
  // The timers go with the test: the one that ends a run in which the wake-up never came
  // would otherwise fire into a later test.
  QObject scope;
  // True from entry to exit of the event handler, including its nested wait, so the idle handler
  // can tell when it is called at the wrong time.
  bool inHandler = false;
  int handled = 0;
  QElapsedTimer clock;
  clock.start();
  // Asks to be called again at 60 ms, when no event will come any more: only its own wake-up
  // can bring that call. An event early on shows it is not called inside the handler.
  gui.SetIdleHandler([&] {
    EXPECT_FALSE(inHandler);
    if (clock.elapsed() >= 60) {
      // Event 2 comes from a timer of its own, not from a direct call within the idle handler.
      QTimer::singleShot(0, &scope, [&] { deliver(2); });
      return -1;
    }
    // The milliseconds until the next wanted call: at 10 ms the answer is 50.
    return static_cast<int>(60 - clock.elapsed());
  });
  // Handled from about 5 ms for some 20 ms, well before the 60 ms mark, so the loop waits inside
  // the handler while an idle call could wrongly happen.
  QTimer::singleShot(5, &scope, [&] { deliver(1); });
  // A fallback that ends the run if the wake-up never comes; the handler then fails on seeing
  // event 3.
  QTimer::singleShot(3000, &scope, [&] { deliver(3); });
  gui.Run([&](const Event& e) {
    inHandler = true;
    ++handled;
    // A loop that waits inside the handler, as a dialog's would.
    QEventLoop wait;
    // Tied to the local loop object, so it cannot fire after that object is gone.
    QTimer::singleShot(20, &wait, &QEventLoop::quit);
    wait.exec();
    inHandler = false;
    EXPECT_NE(e.id, 3);
    return e.id == 1 ? Reply::Continue : Reply::Close;
  });
  // The idle handler refers to local variables that are destroyed before the toolkit object, so it
  // is removed while they still exist.
  gui.SetIdleHandler({});
  // Event 1 and the event sent after the wake-up, and no third.
  EXPECT_EQ(handled, 2);
  EXPECT_LT(clock.elapsed(), 3000);
}

TEST(QtGuiTest, AWindowClosedFromItsOwnEventIsGoneAndHarmless) {
  QtGui gui;
  const WindowId win = gui.OpenWindow(Window(
      {Make(WidgetKind::Canvas, 1, 0, 0, 50, 50), Make(WidgetKind::Button, 2, 60, 0, 50, 20)}));
  // Carries the collecting loop, because the window under test is closed in the middle of it.
  const WindowId other = gui.OpenWindow(Window({}));
  gui.StartTimer(win, 9, 1);
  // Fetched now, since QtWidget() gives null once the window is closed.
  QWidget* canvas = gui.QtWidget(win, 1);
  int seen = 0;
  const auto events = Collect(gui, other, [&] {
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(5, 5));
    // Inside the canvas's own press, as a handler would.
    gui.CloseWindow(win);
    // Uses the widget after its window was closed, so the widget object has to outlive
    // CloseWindow(); deleting it right there would make this pointer dangle.
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(5, 5));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20) QApplication::processEvents();  // no more timer ticks
  });
  for (const Event& e : events) seen += e.window == win;
  // Just the press: neither the later release nor a timer tick of the closed window may be
  // reported.
  EXPECT_EQ(seen, 1);
  EXPECT_FALSE(gui.IsOpen(win));
  EXPECT_EQ(gui.QtWidget(win, 1), nullptr);
  // Whatever the program still asks of it is answered without effect.
  EXPECT_EQ(gui.BeginDrawing(win, 1).Width(), 0);
  gui.EndDrawing(win, 1);
  gui.SetText(win, 2, "x");
  EXPECT_EQ(gui.Text(win, 2), "");
  gui.StartTimer(win, 9, 5);
  gui.SetStatusText(win, 0, "x");
}

}  // namespace
}  // namespace gw::ui
