// Text the user pastes or drops into the widgets that take text: the multi-line editor and
// the digit fields. Whatever the clipboard holds (nothing, plain text, a huge text, only a
// picture), the widget takes the text it can and the program keeps running.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>
#include <functional>

#include "ui/qt/qt_gui.h"
#include "ui/qt_test_support.h"

namespace gw::ui {
namespace {

using testing::Collect;
using testing::OfKind;

constexpr int kEditor = 1, kReadOnlyEditor = 2, kDigits = 3;

WindowDesc TextWindow() {
  WindowDesc d;
  d.title = "Text";
  d.x = 100;
  d.y = 120;
  d.width = 300;
  d.height = 200;
  d.widgets = {
      MakeWidget(WidgetKind::TextEditor, kEditor, 10, 10, 200, 100, "abc"),
      MakeWidget(WidgetKind::TextEditor, kReadOnlyEditor, 10, 120, 200, 40, "fixed", kReadOnly),
      MakeWidget(WidgetKind::DigitField, kDigits, 220, 10, 40, 20, "7"),
  };
  return d;
}

// What a clipboard or a drag may hold.
struct Offer {
  const char* what;
  std::function<QMimeData*()> make;
  const char* editorAfter;  // the editor's text after "abc" with the cursor at the end
  const char* digitsAfter;  // the digit field's after "7"
};

QMimeData* Text(const QString& text) {
  auto* data = new QMimeData;
  data->setText(text);
  return data;
}

const Offer kOffers[] = {
    {"nothing", [] { return new QMimeData; }, "abc", "7"},
    {"plain text", [] { return Text("12"); }, "abc12", "712"},
    {"letters", [] { return Text("x1"); }, "abcx1", "7"},  // a digit field refuses them
    {"a picture only",
     [] {
       auto* data = new QMimeData;
       data->setImageData(QImage(4, 4, QImage::Format_RGB32));
       return data;
     },
     "abc", "7"},
    {"markdown, taken as it is written",
     [] {
       auto* data = new QMimeData;
       data->setData("text/markdown", "# 5");
       data->setText("# 5");
       return data;
     },
     "abc# 5", "7"},
};

class QtTextInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = gui.OpenWindow(TextWindow());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(gui.QtWindow(window)));
    editor = static_cast<QPlainTextEdit*>(gui.QtWidget(window, kEditor));
    digits = static_cast<QLineEdit*>(gui.QtWidget(window, kDigits));
  }

  void Reset() {
    gui.SetText(window, kEditor, "abc");
    gui.SetText(window, kDigits, "7");
    editor->moveCursor(QTextCursor::End);
    digits->end(false);
  }

  // Ctrl+V in a widget with the clipboard holding data; the Widget events raised meanwhile,
  // seen by the program's loop or, when modal, by a modal loop of this window.
  std::vector<Event> Paste(QWidget* target, QMimeData* data, bool modal) {
    QApplication::clipboard()->setMimeData(data);
    target->setFocus();
    const auto press = [&] { QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier); };
    if (!modal) return OfKind(Collect(gui, window, press), EventKind::Widget);
    std::vector<Event> seen;
    QTimer::singleShot(0, [&] {
      press();
      QTimer::singleShot(0, [&] { gui.QtWindow(window)->close(); });
    });
    gui.RunModal(window, [&](const Event& e) {
      if (e.kind == EventKind::Widget) seen.push_back(e);
      return e.kind == EventKind::Close ? Reply::Close : Reply::Continue;
    });
    return seen;
  }

  // Drags data over the widget and drops it at its middle, as from another program.
  static void Drop(QWidget* target, QMimeData* data) {
    // A text editor takes drops on the viewport that shows its text.
    auto* editorTarget = qobject_cast<QPlainTextEdit*>(target);
    QWidget* on = editorTarget ? editorTarget->viewport() : target;
    const QPointF at = QPointF(on->width() - 2, on->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(on, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(on, &move);
    if (move.isAccepted()) {
      QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, {});
      QApplication::sendEvent(on, &drop);
    }
    delete data;
  }

  QtGui gui;
  WindowId window = 0;
  QPlainTextEdit* editor = nullptr;
  QLineEdit* digits = nullptr;
};

TEST_F(QtTextInputTest, CtrlVPastesTheClipboardsTextAndNothingElse) {
  for (const bool modal : {false, true}) {
    for (const Offer& o : kOffers) {
      SCOPED_TRACE(std::string(o.what) + (modal ? ", modal loop" : ", program's loop"));
      Reset();
      EXPECT_TRUE(Paste(editor, o.make(), modal).empty());  // the editor raises no events
      EXPECT_EQ(gui.Text(window, kEditor), o.editorAfter);
      const auto events = Paste(digits, o.make(), modal);
      EXPECT_EQ(gui.Text(window, kDigits), o.digitsAfter);
      EXPECT_EQ(events.size(), std::string(o.digitsAfter) == "7" ? 0u : 1u);
      for (const Event& e : events) EXPECT_EQ(e.id, kDigits);
    }
  }
}

TEST_F(QtTextInputTest, ReadOnlyEditorTakesNoPasteNorDrop) {
  auto* fixed = static_cast<QPlainTextEdit*>(gui.QtWidget(window, kReadOnlyEditor));
  for (const Offer& o : kOffers) {
    SCOPED_TRACE(o.what);
    Paste(fixed, o.make(), false);
    Drop(fixed, o.make());
    EXPECT_EQ(gui.Text(window, kReadOnlyEditor), "fixed");
  }
}

TEST_F(QtTextInputTest, DroppedTextLandsAsPastedTextDoes) {
  for (const Offer& o : kOffers) {
    SCOPED_TRACE(o.what);
    Reset();
    Drop(editor, o.make());
    EXPECT_EQ(gui.Text(window, kEditor), o.editorAfter);
    Drop(digits, o.make());
    EXPECT_EQ(gui.Text(window, kDigits), o.digitsAfter);
  }
}

TEST_F(QtTextInputTest, HugeClipboardTextIsTakenWhole) {
  // 10 MB: the editor holds it all; a digit field holds what a line edit may (32767).
  const QString lines = QString("0123456789abcde\n").repeated(10 * 1024 * 1024 / 16);
  Reset();
  Paste(editor, Text(lines), false);
  EXPECT_EQ(editor->toPlainText().size(), 3 + lines.size());
  const QString digitRun(10 * 1024 * 1024, QChar('5'));
  Paste(digits, Text(digitRun), false);
  EXPECT_EQ(digits->text().size(), digits->maxLength());
  EXPECT_TRUE(digits->text().startsWith("755"));
}

TEST_F(QtTextInputTest, WhileAnotherWindowRunsModalThisOneTakesNoKeysNorPaste) {
  // Its events would be dropped: a field that took the keys would show what the program
  // never heard of.
  WindowDesc desc = TextWindow();
  desc.modal = true;
  const WindowId modal = gui.OpenWindow(desc);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(gui.QtWindow(modal)));
  auto* modalDigits = static_cast<QLineEdit*>(gui.QtWidget(modal, kDigits));
  QApplication::clipboard()->setText("5");
  std::vector<Event> seen;
  QTimer::singleShot(0, [&] {
    for (QLineEdit* field : {digits, modalDigits}) {
      field->setFocus();
      field->end(false);
      QWindow* on = field->window()->windowHandle();
      QTest::keyClick(on, Qt::Key_1);
      QTest::keyClick(on, Qt::Key_V, Qt::ControlModifier);
    }
    QTimer::singleShot(0, [&] { gui.QtWindow(modal)->close(); });
  });
  gui.RunModal(modal, [&](const Event& e) {
    seen.push_back(e);
    return e.kind == EventKind::Close ? Reply::Close : Reply::Continue;
  });
  EXPECT_EQ(gui.Text(window, kDigits), "7");
  EXPECT_EQ(gui.Text(modal, kDigits), "715");
  ASSERT_EQ(OfKind(seen, EventKind::Widget).size(), 2u);
  for (const Event& e : seen) EXPECT_EQ(e.window, modal);

  // Once the loop is over, the other window takes keys again.
  gui.CloseWindow(modal);
  Collect(gui, window, [&] {
    digits->setFocus();
    QTest::keyClick(digits->window()->windowHandle(), Qt::Key_2);
  });
  EXPECT_EQ(gui.Text(window, kDigits), "72");
}

}  // namespace
}  // namespace gw::ui
