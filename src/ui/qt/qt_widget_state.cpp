// Reading and changing the widgets of a window, and fitting their captions.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "ui/qt/qt_widgets.h"

namespace gw::ui::detail {

namespace {

// Undoes the doubled ampersand that button and group box captions need to show a plain one, so
// "Cut && Paste" reads back as "Cut & Paste". The copy is there because replace changes the string
// it is called on.
std::string FromCaption(const QString& text) {
  return FromQt(QString(text).replace("&&", "&"));
}

// Whether text set in font fits a room of width x height (on several lines when wrap).
bool Fits(const QFont& font, const QString& text, int width, int height, bool wrap) {
  const QFontMetrics metrics(font);
  // A single line may be up to two pixels taller than the room: a font 13 pixels high still passes
  // in a room of 11.
  if (!wrap) return metrics.horizontalAdvance(text) <= width && metrics.height() <= height + 2;
  // The 10000 pixels leave the height open, so the box shows how tall the wrapped text really
  // gets. A single word wider than the room cannot be broken and makes the box too wide, which
  // fails the test below.
  const QRect box = metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text);
  return box.width() <= width && box.height() <= height;
}

// The room a caption has inside its widget, and whether it may wrap there.
struct Room {
  int width = 0, height = 0;
  bool wrap = false;
  // Empty when there is nothing to fit; FitCaption then leaves the font alone.
  QString text;
};

// Measures from the widget's present size, text and style, so these must be set before the call.
Room CaptionRoom(const WidgetRec& w) {
  QWidget* q = w.widget;
  const QStyle* style = q->style();
  Room room{q->width(), q->height(), false, {}};
  switch (w.kind) {
    case WidgetKind::Button:
      // A margin of two pixels left and right and one above and below: a 40 x 20 button leaves 36
      // x 18.
      room.width -= 4;
      room.height -= 2;
      // Only a button whose caption is a separate label can wrap; the button's own text stays on
      // one line.
      room.wrap = w.caption != nullptr;
      room.text = w.caption ? w.caption->text() : static_cast<QAbstractButton*>(q)->text();
      break;
    case WidgetKind::Text:
      if (auto* label = qobject_cast<QLabel*>(q)) {
        room.width = label->contentsRect().width();
        room.height = label->contentsRect().height();
        room.text = label->text();
      }
      break;
    case WidgetKind::CheckBox:
      // The box and the gap beside it take their share of the width, in whatever size the current
      // style draws them.
      room.width -= style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, q) +
                    style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, q);
      room.text = static_cast<QAbstractButton*>(q)->text();
      break;
    case WidgetKind::OptionButton:
      room.width -= style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, q) +
                    style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, q);
      room.text = static_cast<QAbstractButton*>(q)->text();
      break;
    case WidgetKind::ComboBox: {
      auto* combo = static_cast<QComboBox*>(q);
      // The style is asked for the part of the box that shows the text, without the arrow and the
      // frame.
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = false;
      option.frame = true;
      room.width =
          style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
              .width();
      // Longest means most characters, not most pixels; among equals the first stays. Fitting to
      // it keeps the font the same whichever entry is selected.
      for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).size() > room.text.size()) room.text = combo->itemText(i);
      break;
    }
    default:
      room.text.clear();
  }
  return room;
}

}  // namespace

// Shrinks the font until the caption fits its room, and returns to the inherited font when that
// fits.
void FitCaption(const WidgetRec& w) {
  const Room room = CaptionRoom(w);
  if (room.text.isEmpty()) return;
  QWidget* target = w.caption ? static_cast<QWidget*>(w.caption) : w.widget;
  // Starts from the application's font rather than the widget's present one, so a caption shrunk
  // earlier can grow back when its text gets shorter or its room larger.
  QFont font = QApplication::font(w.widget);
  if (Fits(font, room.text, room.width, room.height, room.wrap)) {
    if (target->testAttribute(Qt::WA_SetFont)) target->setFont(QFont());  // inherit again
    return;
  }
  // pixelSize is -1 for a font set in points; the line height less 2 then stands in for it.
  const int start = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height() - 2;
  // From 11 pixels this tries 10, 9 and 8. If even 8 is too large, the caption keeps 8 and does
  // not fit.
  for (int size = start - 1; size >= 8; --size) {
    font.setPixelSize(size);
    if (Fits(font, room.text, room.width, room.height, room.wrap)) break;
  }
  // Setting a font makes Qt lay out and repaint the widget, so an unchanged size is not set again.
  if (!target->testAttribute(Qt::WA_SetFont) || target->font().pixelSize() != font.pixelSize())
    target->setFont(font);
}

// A separate caption label goes first, since it holds the text in place of the widget. Kinds
// without text give an empty string.
std::string WidgetText(const WidgetRec& w) {
  if (w.caption) return FromQt(w.caption->text());
  QWidget* q = w.widget;
  switch (w.kind) {
    case WidgetKind::Button:
    case WidgetKind::CheckBox:
    case WidgetKind::OptionButton:
      return FromCaption(static_cast<QAbstractButton*>(q)->text());
    case WidgetKind::Text:
      if (auto* label = qobject_cast<QLabel*>(q)) return FromQt(label->text());
      return {};
    case WidgetKind::Frame:
      return FromCaption(static_cast<QGroupBox*>(q)->title());
    case WidgetKind::ComboBox:
      return FromQt(static_cast<QComboBox*>(q)->currentText());
    case WidgetKind::DigitField:
      return FromQt(static_cast<QLineEdit*>(q)->text());
    case WidgetKind::TextEditor:
      return FromQt(static_cast<QPlainTextEdit*>(q)->toPlainText());
    case WidgetKind::UpDown:
    case WidgetKind::ScrollBar:
      // Widgets that hold a number give it in decimal.
      return std::to_string(WidgetSelected(w));
    default:
      return {};
  }
}

namespace {

void SetTextOnly(const WidgetRec& w, std::string_view text) {
  if (w.caption) return w.caption->setText(ToQt(text));
  QWidget* q = w.widget;
  // Keeps a change made by the program from being signalled as if the user had made it.
  const QSignalBlocker block(q);
  switch (w.kind) {
    case WidgetKind::Button:
    case WidgetKind::CheckBox:
    case WidgetKind::OptionButton:
      return static_cast<QAbstractButton*>(q)->setText(LiteralCaption(text));
    case WidgetKind::Text:
      if (auto* label = qobject_cast<QLabel*>(q)) label->setText(ToQt(text));
      return;
    case WidgetKind::Frame:
      return static_cast<QGroupBox*>(q)->setTitle(LiteralCaption(text));
    case WidgetKind::ComboBox: {  // selects the entry with that text, if there is one
      auto* combo = static_cast<QComboBox*>(q);
      // Without a match the selection stays as it was.
      if (const int i = combo->findText(ToQt(text)); i >= 0) combo->setCurrentIndex(i);
      return;
    }
    case WidgetKind::DigitField:
      return static_cast<QLineEdit*>(q)->setText(ToQt(text));
    case WidgetKind::TextEditor:
      return static_cast<QPlainTextEdit*>(q)->setPlainText(ToQt(text));
    default:
      return;
  }
}

}  // namespace

void SetWidgetText(const WidgetRec& w, std::string_view text) {
  SetTextOnly(w, text);
  // Must follow the change, because the fit reads the text back from the widget.
  FitCaption(w);
}

bool WidgetChecked(const WidgetRec& w) {
  if (w.kind != WidgetKind::CheckBox && w.kind != WidgetKind::OptionButton) return false;
  return static_cast<QAbstractButton*>(w.widget)->isChecked();
}

void SetWidgetChecked(const WidgetRec& w, bool checked) {
  if (w.kind != WidgetKind::CheckBox && w.kind != WidgetKind::OptionButton) return;
  auto* button = static_cast<QAbstractButton*>(w.widget);
  const QSignalBlocker block(button);
  // An exclusive group refuses to clear its checked button; the program may.
  const bool exclusive = w.group && w.group->exclusive();
  if (exclusive && !checked) w.group->setExclusive(false);
  button->setChecked(checked);
  // Exclusive again only after the button is cleared; the group then has no checked button until
  // one is chosen.
  if (exclusive && !checked) w.group->setExclusive(true);
}

// The widget's state as one number: an entry's index (-1 for none), a value, or 1 and 0 for
// checked and unchecked.
int WidgetSelected(const WidgetRec& w) {
  switch (w.kind) {
    case WidgetKind::ComboBox:
      return static_cast<QComboBox*>(w.widget)->currentIndex();
    case WidgetKind::ScrollBar:
      return static_cast<QScrollBar*>(w.widget)->value();
    case WidgetKind::UpDown:
      return static_cast<UpDownWidget*>(w.widget)->Value();
    case WidgetKind::DigitField:
      // Nine digits, at most 999999999, always fit an int, whereas toInt gives 0 for a number that
      // overflows. An empty field also gives 0.
      return static_cast<QLineEdit*>(w.widget)->text().left(9).toInt();
    case WidgetKind::CheckBox:
    case WidgetKind::OptionButton:
      return WidgetChecked(w) ? 1 : 0;
    default:
      return 0;
  }
}

void SetWidgetSelected(const WidgetRec& w, int value) {
  const QSignalBlocker block(w.widget);
  switch (w.kind) {
    case WidgetKind::ComboBox: {
      auto* combo = static_cast<QComboBox*>(w.widget);
      // -1 clears the selection; an index outside the list is ignored.
      if (value >= -1 && value < combo->count()) combo->setCurrentIndex(value);
      return;
    }
    case WidgetKind::ScrollBar:
      return static_cast<QScrollBar*>(w.widget)->setValue(value);
    case WidgetKind::UpDown:
      return static_cast<UpDownWidget*>(w.widget)->SetValue(value);
    case WidgetKind::DigitField:
      // A negative value is shown as 0.
      return static_cast<QLineEdit*>(w.widget)->setText(QString::number(std::max(0, value)));
    default:
      return;
  }
}

void AddWidgetItem(const WidgetRec& w, std::string_view text) {
  // Qt selects the first item added to an empty combo box, which would otherwise be signalled as a
  // choice.
  const QSignalBlocker block(w.widget);
  if (w.kind == WidgetKind::ComboBox) {
    auto* combo = static_cast<ComboBoxWidget*>(w.widget);
    const QString item = ToQt(text);
    combo->addItem(item);
    // The caption is fitted to the longest item: one no longer than those before leaves
    // the fit as it is (a list of 100 numbers is fitted three times, not 100).
    if (combo->count() == 1 || item.size() > combo->longestItem) {
      // Counted as CaptionRoom counts. The first item sets it anew, whatever it held before.
      combo->longestItem = item.size();
      FitCaption(w);
    }
  }
  if (w.kind == WidgetKind::TextEditor)
    static_cast<QPlainTextEdit*>(w.widget)->appendPlainText(ToQt(text));
}

void SetWidgetBackground(const WidgetRec& w, Colour colour) {
  // Only labels show a background of their own; canvases are drawn by the program.
  if (w.kind != WidgetKind::Text) return;
  const QColor qc(Red(colour), Green(colour), Blue(colour));
  // Every full repaint sets the colour boxes again: an unchanged one is not repainted.
  if (w.widget->autoFillBackground() && w.widget->palette().color(QPalette::Window) == qc) return;
  QPalette pal = w.widget->palette();
  pal.setColor(QPalette::Window, qc);
  w.widget->setPalette(pal);
  // Without this a label does not paint its palette's background, which is why the test above
  // checks it along with the colour.
  w.widget->setAutoFillBackground(true);
  w.widget->update();
}

void SetWidgetGeometry(const WidgetRec& w, int x, int y, int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  // A canvas in a scroll area stays at the area's origin; the area follows its size.
  if (w.area) {
    // x and y are not used here.
    w.widget->resize(width, height);
    return;
  }
  w.widget->setGeometry(x, y, width, height);
  // The room has changed with the size, so the font may have to shrink or may grow back.
  FitCaption(w);
}

}  // namespace gw::ui::detail
