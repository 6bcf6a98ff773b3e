#pragma once

#include <QComboBox>
#include <QPlainTextEdit>
#include <QWidget>
#include <map>
#include <string>
#include <string_view>

#include "ui/gui.h"
#include "ui/qt/qt_canvas.h"

class QButtonGroup;
class QLabel;
class QScrollArea;
class QToolButton;

namespace gw::ui::detail {

// One widget of a window as the toolkit layer keeps it.
struct WidgetRec {
  WidgetKind kind = WidgetKind::Text;
  QWidget* widget = nullptr;
  CanvasWidget* canvas = nullptr;  // canvases
  QLabel* caption = nullptr;       // buttons whose caption wraps: the label inside
  QButtonGroup* group = nullptr;   // option buttons
  QScrollArea* area = nullptr;     // a canvas inside a scroll area: that area
};

// A drop-down list that knows the length of its longest item, to which its caption is fitted.
class ComboBoxWidget : public QComboBox {
 public:
  using QComboBox::QComboBox;
  qsizetype longestItem = 0;
};

// The up/down control: two small arrow buttons stepping a value within a range.
class UpDownWidget : public QWidget {
  Q_OBJECT

 public:
  UpDownWidget(int minimum, int maximum, int start, QWidget* parent, EventSink sink, int id);
  int Value() const { return value; }
  // Sets the value (kept within the range) without raising an event.
  void SetValue(int v);

 private:
  void Step(int delta);
  void resizeEvent(QResizeEvent* event) override;

  int minimum, maximum, value;
  EventSink sink;
  int id;
  QToolButton* up;
  QToolButton* down;
};

// The multi-line text editor. Pasted, middle-click pasted and dropped data comes in as its
// plain text, or not at all when it holds none. Qt 6.4's own insertion reads the first of the
// offered formats without looking whether there is one, and so crashes on an empty clipboard
// or an X11 primary selection that nobody owns; it would also read markdown as rich text.
class TextEditorWidget : public QPlainTextEdit {
  Q_OBJECT

 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
};

// Makes the widgets of one window in order, at their positions inside the content widget.
// Option buttons join the latest group; a scroll area takes in the canvas named as its child
// when that canvas is made.
class WidgetBuilder {
 public:
  explicit WidgetBuilder(QWidget* content) : content(content) {}
  WidgetRec Build(const WidgetDesc& desc, EventSink sink);

 private:
  QWidget* content;
  QButtonGroup* group = nullptr;
  std::map<int, QScrollArea*> areas;  // child canvas id -> its scroll area
};

// Reading and changing a widget by kind, none of which raises an event.
std::string WidgetText(const WidgetRec& w);
void SetWidgetText(const WidgetRec& w, std::string_view text);
bool WidgetChecked(const WidgetRec& w);
void SetWidgetChecked(const WidgetRec& w, bool checked);
int WidgetSelected(const WidgetRec& w);
void SetWidgetSelected(const WidgetRec& w, int value);
void AddWidgetItem(const WidgetRec& w, std::string_view text);
void SetWidgetBackground(const WidgetRec& w, Colour colour);
void SetWidgetGeometry(const WidgetRec& w, int x, int y, int width, int height);
// The fixed-size widgets are small: a caption that does not fit in the application's font
// takes a smaller one, a pixel at a time down to 8 pixels.
void FitCaption(const WidgetRec& w);

QString ToQt(std::string_view text);
std::string FromQt(const QString& text);
// A caption for a widget that reads '&' as a mnemonic marker, shown as written.
QString LiteralCaption(std::string_view text);

}  // namespace gw::ui::detail
