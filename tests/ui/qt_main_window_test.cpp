// The real main window built by the Qt layer, read back from its Qt widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include "context/main_window.h"
#include "ui/qt/qt_gui.h"
#include "ui/qt_test_support.h"

namespace gw::ui {
namespace {

using testing::Collect;
using testing::OfKind;

// Opens the window from its description alone, without the program behind it. What the tests read
// back is therefore the work of the description and the Qt layer.
class QtMainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = gui.OpenWindow(MainWindowDesc());
    qt = gui.QtWindow(window);
    ASSERT_NE(qt, nullptr);
    // Shortcuts and key presses go to the active window, so the key tests below depend on the
    // activation having taken effect.
    qt->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt));
  }

  QWidget* W(int id) { return gui.QtWidget(window, id); }

  QtGui gui;
  WindowId window = 0;
  detail::WindowWidget* qt = nullptr;
};

// What the user reads on a widget: a button's caption (also when it wraps, drawn by a
// label inside), a label's text, a frame's title.
QString Caption(QWidget* w) {
  // Push buttons, check boxes and radio buttons all derive from this class, so one branch serves
  // the three.
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    if (!b->text().isEmpty()) return b->text();
    // A button whose own text is empty may carry its caption in a label; with neither, the caption
    // is empty.
    if (auto* inner = b->findChild<QLabel*>()) return inner->text();
    return {};
  }
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  // Canvases and lists have no caption. The null string returned compares equal to the "" in the
  // table of expected widgets.
  return {};
}

// Everything here follows from the inner size of 945 by 645: the bars are added outside it, and no
// resizing or maximising is offered.
TEST_F(QtMainWindowTest, WindowIsFixedAtItsInnerSizeWithStatusFields) {
  EXPECT_EQ(qt->windowTitle(), "Glyphwright (ver$ 1.20 - 2018)");
  EXPECT_EQ(qt->Content()->size(), QSize(945, 645));
  // Menu bar above and status bar below come on top of the inner size.
  EXPECT_EQ(qt->Content()->y(), qt->menuBar()->height());
  EXPECT_EQ(qt->height(), qt->menuBar()->height() + 645 + qt->statusBar()->height());
  // Equal limits are what fixes the size; the user cannot drag the window larger or smaller.
  EXPECT_EQ(qt->minimumSize(), qt->maximumSize());
  EXPECT_TRUE(qt->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(qt->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(qt->windowFlags() & Qt::WindowStaysOnTopHint);

  // Must hold before the loop below indexes the fields.
  ASSERT_EQ(qt->StatusFields().size(), 3u);
  const int widths[] = {130, 400, 350};
  const char* texts[] = {"", "Font: ", "Project: "};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(qt->StatusFields()[i]->width(), widths[i]) << i;
    EXPECT_EQ(qt->StatusFields()[i]->text(), texts[i]) << i;
    // The fields sit directly in the status bar, with no container between.
    EXPECT_EQ(qt->StatusFields()[i]->parentWidget(), qt->statusBar()) << i;
  }
  gui.SetStatusText(window, 1, "Font: Default.fnt");
  // Read once from the label and once through the toolkit's own getter, so that both views of the
  // text agree.
  EXPECT_EQ(qt->StatusFields()[1]->text(), "Font: Default.fnt");
  EXPECT_EQ(gui.StatusText(window, 1), "Font: Default.fnt");
}

TEST_F(QtMainWindowTest, EveryWidgetHasItsKindPlaceCaptionTooltipAndColour) {
  // Marks a label without a background of its own. It cannot be 0, because 0x000000 is a real
  // colour in the table.
  constexpr int kNone = -1;
  struct Row {
    int id;
    const char* kind;
    int x, y, w, h;
    const char* caption;
    const char* tooltip;
    int background;  // 0xRRGGBB
  };
  // inherits() compares class names as Qt's meta-object system knows them, which for this class
  // includes the namespaces.
  const char* canvas = "gw::ui::detail::CanvasWidget";
  const char* button = "QPushButton";
  const char* text = "QLabel";
  const char* frame = "QGroupBox";
  const Row rows[] = {
      {1, canvas, 150, 10, 404, 404, "", "", kNone},
      {2, canvas, 20, 30, 80, 80, "", "", kNone},
      {3, canvas, 90, 450, 547, 139, "", "", kNone},
      {4, button, 115, 30, 25, 20, ">", "", kNone},
      {5, button, 115, 90, 25, 20, "<", "", kNone},
      {6, canvas, 565, 10, 244, 244, "", "", kNone},
      {7, canvas, 10, 450, 68, 68, "", "", kNone},
      {8, frame, 690, 290, 240, 150, "Color", "", kNone},
      {9, frame, 570, 260, 100, 110, " LMB         RMB", "", kNone},
      {10, text, 580, 290, 30, 70, "", "", 0xFFFFFF},
      {11, text, 630, 290, 30, 70, "", "", 0x000000},
      {12, button, 820, 10, 110, 30, "Change GFX", "", kNone},
      {13, button, 820, 50, 110, 20, "ROTATE", "", kNone},
      {14, button, 910, 130, 20, 20, "D", "", kNone},
      {15, button, 820, 80, 50, 20, "H MIR", "", kNone},
      {16, button, 880, 80, 50, 20, "V MIR", "", kNone},
      {17, button, 850, 130, 20, 20, "R", "", kNone},
      {18, button, 820, 130, 20, 20, "L", "", kNone},
      {19, button, 880, 130, 20, 20, "U", "", kNone},
      {20, button, 820, 200, 55, 25, "COPY", "", kNone},
      {21, button, 880, 200, 55, 25, "PASTE", "", kNone},
      {22, text, 820, 110, 50, 16, "SHIFT:", "", kNone},
      {23, button, 820, 165, 55, 25, "INVERSE", "", kNone},
      {24, button, 880, 165, 55, 25, "CLEAR", "", kNone},
      {25, button, 10, 160, 60, 20, "Save SET", "", kNone},
      {26, button, 80, 160, 60, 20, "Load SET", "", kNone},
      {27, button, 20, 190, 110, 20, "Save all SET", "", kNone},
      {28, button, 20, 220, 110, 20, "Load all SET", "", kNone},
      {29, button, 675, 450, 90, 20, "Load FNT", "", kNone},
      {30, button, 675, 480, 90, 20, "Save FNT", "", kNone},
      {31, button, 675, 550, 90, 40, "Set Default ATARI FONT", "", kNone},
      {32, button, 785, 450, 90, 20, "Export to image", "", kNone},
      {33, button, 785, 480, 90, 20, "Export As...", "", kNone},
      {34, button, 675, 510, 90, 20, "Save range FNT", "", kNone},
      {35, canvas, 30, 325, 80, 80, "", "", kNone},
      {36, button, 30, 300, 80, 20, "Start", "", kNone},
      {37, text, 60, 280, 20, 15, "TO", "", kNone},
      {38, frame, 2, 255, 138, 160, "Anim SET:", "", kNone},
      {39, "QCheckBox", 565, 405, 100, 20, "Grid ON/OFF", "", kNone},
      {40, button, 10, 570, 20, 20, "<", "", kNone},
      {41, button, 60, 570, 20, 20, ">", "", kNone},
      {42, text, 33, 570, 25, 20, "1", "", 0x80FF80},
      {43, text, 115, 60, 23, 20, "1", "", 0xFFFF00},
      {44, text, 5, 550, 80, 20, "Fonts (1-10)", "", kNone},
      {45, text, 700, 310, 40, 20, "LUM", "", kNone},
      {46, text, 700, 340, 40, 20, "PF0 - 01", "", kNone},
      {47, text, 700, 370, 40, 20, "PF2 - 11", "", kNone},
      {48, text, 820, 310, 40, 20, "BAK", "", kNone},
      {49, text, 820, 340, 40, 20, "PF1 - 10", "", kNone},
      {50, text, 820, 370, 40, 20, "PF3 - 11", "", kNone},
      {51, button, 780, 310, 20, 20, "<", "Set color - LUM", kNone},
      {52, button, 780, 340, 20, 20, "<", "Set color - PF0", kNone},
      {53, button, 780, 370, 20, 20, "<", "Set color - PF2", kNone},
      {54, button, 900, 310, 20, 20, "<", "Set color - BAK", kNone},
      {55, button, 900, 340, 20, 20, "<", "Set color - FP1", kNone},
      {56, button, 900, 370, 20, 20, "<", "Set color - PF3", kNone},
      {57, canvas, 750, 310, 30, 20, "", "Get color - LUM", kNone},
      {58, canvas, 750, 340, 30, 20, "", "Get color - PF0", kNone},
      {59, canvas, 750, 370, 30, 20, "", "Get color - PF2", kNone},
      {60, canvas, 870, 310, 30, 20, "", "Get color - BAK", kNone},
      {61, canvas, 870, 340, 30, 20, "", "Get color - FP1", kNone},
      {62, canvas, 870, 370, 30, 20, "", "Get color - PF3", kNone},
      {63, button, 740, 410, 80, 20, "Load Colors", "", kNone},
      {64, button, 840, 410, 80, 20, "Save Colors", "", kNone},
      {65, "QRadioButton", 140, 420, 70, 20, "Normal", "", kNone},
      {66, "QRadioButton", 210, 420, 60, 20, "Mask", "", kNone},
      {67, text, 10, 520, 70, 20, "", "", kNone},
      {68, text, 90, 422, 40, 20, "Mode:", "", kNone},
      {69, button, 810, 560, 120, 30, "View Editor >>>", "", kNone},
      {70, button, 10, 120, 35, 20, "Copy", "", kNone},
      {71, button, 52, 120, 35, 20, "Paste", "", kNone},
      {72, "QCheckBox", 565, 380, 90, 20, "Draw on SET", "", kNone},
      {73, "QComboBox", 90, 275, 40, 20, "", "Anim stop", kNone},
      {74, "QComboBox", 10, 275, 40, 20, "", "Anim start", kNone},
      {75, frame, 5, 10, 140, 240, "SET (1-100):", "", kNone},
      {76, text, 730, 260, 80, 20, "", "", kNone},
      {77, button, 100, 120, 40, 30, "Sets Viewer", "", kNone},
      {78, button, 810, 520, 120, 30, "Dual Font Viewer", "", kNone},
      {79, canvas, 910, 230, 20, 20, "", "", kNone},
      {80, text, 830, 232, 80, 20, "Copy buffer >", "", kNone},
  };
  // Guards the table itself: a row lost in editing would otherwise leave its widget unchecked
  // without any failure.
  ASSERT_EQ(std::size(rows), 80u);
  // Each row is reported under its widget number, and a missing widget stops the test before it is
  // dereferenced.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    QWidget* w = W(r.id);
    ASSERT_NE(w, nullptr);
    // True for derived classes as well, so the layer may use its own subclass of a Qt widget; the
    // actual class name is printed on failure.
    EXPECT_TRUE(w->inherits(r.kind)) << w->metaObject()->className();
    // Frames do not own what they enclose: all widgets are direct children of the content area.
    // That is why every position in the table counts from the same corner, even for a button
    // inside a frame.
    EXPECT_EQ(w->parentWidget(), qt->Content());
    EXPECT_EQ(w->geometry(), QRect(r.x, r.y, r.w, r.h));
    EXPECT_EQ(Caption(w), r.caption);
    EXPECT_EQ(w->toolTip(), r.tooltip);
    if (qobject_cast<QLabel*>(w)) {
      // A label fills its background only when a colour was asked for; otherwise the window shows
      // through.
      EXPECT_EQ(w->autoFillBackground(), r.background != kNone);
      if (r.background != kNone) {
        // fromRgb() ignores the missing alpha part and gives an opaque colour, so 0x80FF80 is
        // compared as red 128, green 255, blue 128.
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor::fromRgb(r.background));
      }
    }
  }
  // Frames lie behind what they enclose, though made after it.
  EXPECT_LT(qt->Content()->children().indexOf(W(mw::kSetFrame)),
            qt->Content()->children().indexOf(W(mw::kNextSet)));
  // The point lies in the frame at (5, 10) and also in the button at (115, 30). childAt() returns
  // the uppermost child, so a frame stacked in front would be found here and would take the
  // button's clicks.
  EXPECT_EQ(qt->Content()->childAt(120, 40), W(mw::kNextSet));
}

TEST_F(QtMainWindowTest, StartStateAndTheOneOptionGroup) {
  // The casts are unchecked; they rely on the widget classes that the table test above
  // establishes.
  EXPECT_TRUE(static_cast<QCheckBox*>(W(mw::kGridCheck))->isChecked());
  EXPECT_TRUE(static_cast<QCheckBox*>(W(mw::kDrawOnSetCheck))->isChecked());
  auto* normal = static_cast<QRadioButton*>(W(mw::kNormal));
  auto* mask = static_cast<QRadioButton*>(W(mw::kMask));
  EXPECT_TRUE(normal->isChecked());
  EXPECT_FALSE(mask->isChecked());

  // One click changes two buttons: the clicked one goes on and its partner goes off.
  const auto events = Collect(gui, window, [&] { QTest::mouseClick(mask, Qt::LeftButton); });
  EXPECT_TRUE(mask->isChecked());
  EXPECT_FALSE(normal->isChecked());
  const auto widgetEvents = OfKind(events, EventKind::Widget);
  // Only the button that was clicked reports; the partner being switched off must stay silent, or
  // the program would handle one choice twice.
  ASSERT_EQ(widgetEvents.size(), 1u);
  EXPECT_EQ(widgetEvents[0].id, mw::kMask);

  // The program's own selection moves the group too, and raises nothing.
  const auto quiet = Collect(gui, window, [&] { gui.SetChecked(window, mw::kNormal, true); });
  // Selecting one button through the toolkit must also clear the other, just as a click does.
  EXPECT_TRUE(normal->isChecked());
  EXPECT_FALSE(mask->isChecked());
  EXPECT_TRUE(OfKind(quiet, EventKind::Widget).empty());
}

TEST_F(QtMainWindowTest, MenusHoldTheirItemsAndSeparatorsInOrder) {
  const char* sep = "-";
  // In Qt, text after a tab in an item is shown in the shortcut column. Here it is part of the
  // expected text, so the displayed key names are checked along with the captions.
  const std::vector<std::pair<QString, std::vector<QString>>> expected = {
      {"Project", {"Open...", "Save\tF5", "Save As...", sep, "About", "Exit"}},
      {"Font",
       {"Load Font", "Save Font", "Save range Font", sep, "Default Atari Font", sep, "Next",
        "Previous", sep, "Import image...", sep, "Open from Disk Image...",
        "Save Font to Disk Image...", "Find Fonts in File..."}},
      {"Char",
       {"Rotate\tR", "H Mirror\tH", "V Mirror\tV", "Shift left\tShift+Left",
        "Shift Right\tShift+Right", "Shift Up\tShift+Up", "Shift Down\tShift+Down", "Inverse\tI",
        "Clear\tDelete", "Copy\tCtrl+C", "Paste\tCtrl+V", "Paste OR\tCtrl+Shift+V",
        "Copy Range to Slot...", sep, "Undo\tCtrl+Z", "Redo\tCtrl+Y"}},
      {"Set",
       {"Grid ON/OFF", sep, "Next\tPageDown", "Previous\tPageUp", sep, "Load Set", "Save Set",
        "Load all Set", "Save all Set", sep, "Copy", "Paste", "Clear", "Clear bits", sep,
        "Export Set to bin..."}},
      {"Palette", {"Built-in", "PAL", "NTSC", sep, "Load Palette File..."}},
  };
  const QList<QAction*> menus = qt->menuBar()->actions();
  // Must hold before the loop below, which uses one index for both lists.
  ASSERT_EQ(menus.size(), static_cast<qsizetype>(expected.size()));
  for (size_t m = 0; m < expected.size(); ++m) {
    SCOPED_TRACE(expected[m].first.toStdString());
    EXPECT_EQ(menus[m]->text(), expected[m].first);
    ASSERT_NE(menus[m]->menu(), nullptr);
    EXPECT_FALSE(menus[m]->menu()->separatorsCollapsible());  // the Font menu's last one shows
    QStringList items;
    for (QAction* a : menus[m]->menu()->actions()) {
      // Separators are written as "-" so that their positions can be compared in the same list as
      // the captions.
      items << (a->isSeparator() ? QString(sep) : a->text());
      // The key name is display text only; the action itself holds no shortcut. The keys are
      // tested separately below.
      EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
    }
    // Compared as whole lists, so a missing, extra or misplaced item fails.
    EXPECT_EQ(items, QStringList(expected[m].second.begin(), expected[m].second.end()));
  }

  // An item raises its number.
  QAction* exportBin = menus[3]->menu()->actions().last();
  const auto events = Collect(gui, window, [&] { exportBin->trigger(); });
  const auto menuEvents = OfKind(events, EventKind::Menu);
  ASSERT_EQ(menuEvents.size(), 1u);
  EXPECT_EQ(menuEvents[0].id, mw::kExportSetBinItem);
}

// The palette items carry check marks that only the program sets: choosing one raises its
// number and leaves the marks as they were.
TEST_F(QtMainWindowTest, CheckMarksFollowTheProgramOnly) {
  // The fifth menu is Palette. Its separator counts as an action too: three palettes at 0 to 2,
  // the separator at 3 and the loading item at 4.
  const QList<QAction*> items = qt->menuBar()->actions()[4]->menu()->actions();
  ASSERT_EQ(items.size(), 5);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(items[i]->isCheckable()) << i;
  EXPECT_FALSE(items[4]->isCheckable());
  EXPECT_TRUE(items[0]->isChecked());
  // Qt flips the mark of a checkable action when it is triggered, so the layer has to put it back
  // for the check below to hold.
  const auto events = Collect(gui, window, [&] { items[1]->trigger(); });
  const auto menuEvents = OfKind(events, EventKind::Menu);
  ASSERT_EQ(menuEvents.size(), 1u);
  EXPECT_EQ(menuEvents[0].id, mw::kPalPaletteItem);
  EXPECT_FALSE(items[1]->isChecked());
  // The old mark is removed and the new one set in separate calls, as the program would do on a
  // change of palette.
  gui.SetMenuChecked(window, mw::kBuiltInPaletteItem, false);
  gui.SetMenuChecked(window, mw::kPalPaletteItem, true);
  EXPECT_FALSE(items[0]->isChecked());
  EXPECT_TRUE(items[1]->isChecked());
  gui.SetMenuChecked(window, mw::kLoadPaletteItem, true);  // not checkable: nothing
  EXPECT_FALSE(items[4]->isChecked());
}

TEST_F(QtMainWindowTest, ShortcutsRaiseTheirMenuItems) {
  // Stands for a key that no menu item answers to.
  constexpr int kNothing = -1;
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int menu;
  } cases[] = {
      {Qt::Key_V, Qt::ControlModifier, mw::kPasteItem},
      {Qt::Key_V, Qt::NoModifier, mw::kVMirrorItem},
      {Qt::Key_Left, Qt::ShiftModifier, mw::kShiftLeftItem},
      {Qt::Key_Left, Qt::NoModifier, kNothing},
      {Qt::Key_F5, Qt::NoModifier, mw::kSaveProject},
      {Qt::Key_PageDown, Qt::NoModifier, mw::kNextSetItem},
      {Qt::Key_Delete, Qt::NoModifier, mw::kClearItem},
      {Qt::Key_1, Qt::NoModifier, kNothing},
      {Qt::Key_Z, Qt::ControlModifier, mw::kUndoItem},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, mw::kRedoItem},
      {Qt::Key_Y, Qt::ControlModifier, mw::kRedoItem},
  };
  for (const auto& c : cases) {
    // Joins key and modifiers into one readable name, so a failure says for example "Ctrl+V".
    SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
    // The key goes to the window itself, with no particular widget addressed.
    const auto events = Collect(gui, window, [&] { QTest::keyClick(qt, c.key, c.modifiers); });
    const auto menuEvents = OfKind(events, EventKind::Menu);
    // A key without a menu item may still raise raw key events; only menu events are ruled out.
    if (c.menu == kNothing) {
      EXPECT_TRUE(menuEvents.empty());
    } else {
      // Exactly one, so a key that triggered its item by two routes would fail here.
      ASSERT_EQ(menuEvents.size(), 1u);
      EXPECT_EQ(menuEvents[0].id, c.menu);
    }
  }
}

TEST_F(QtMainWindowTest, RawKeysReachTheWindowOncePerPress) {
  // The button ignores the keys, so Qt offers each to its parents as well.
  QWidget* start = W(mw::kStart);
  const auto events = Collect(gui, window, [&] {
    QTest::keyPress(start, Qt::Key_1);
    // A held key repeats: presses count, the repeat's releases do not.
    for (int i = 0; i < 2; ++i) {
      // The second argument tells a press from a release and the last one marks it as auto-repeat.
      // Each round is what a held key sends: a release followed at once by a new press.
      QTest::simulateEvent(start, false, Qt::Key_1, Qt::NoModifier, "1", true);
      QTest::simulateEvent(start, true, Qt::Key_1, Qt::NoModifier, "1", true);
    }
    // The real release, without the repeat mark, and so the only one for this key that may be
    // reported.
    QTest::keyRelease(start, Qt::Key_1);
    QTest::keyClick(start, Qt::Key_D);
  });
  std::vector<std::pair<EventKind, int>> keys;
  for (const Event& e : events)
    if (e.kind == EventKind::KeyDown || e.kind == EventKind::KeyUp) {
      // The event names the window although the key was sent to the button.
      EXPECT_EQ(e.window, window);
      keys.emplace_back(e.kind, e.key);
    }
  // Key 1 (code 49) gives its first press, two repeated presses and one release; D (code 68) gives
  // one of each. If each parent that Qt offers the key to reported it again, the list would be
  // longer.
  const std::vector<std::pair<EventKind, int>> expected = {
      {EventKind::KeyDown, 49}, {EventKind::KeyDown, 49}, {EventKind::KeyDown, 49},
      {EventKind::KeyUp, 49},   {EventKind::KeyDown, 68}, {EventKind::KeyUp, 68}};
  EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace gw::ui
