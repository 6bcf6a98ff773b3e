#include "ui/qt/qt_widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QApplication>
#include <QFontMetrics>
#include <algorithm>

namespace gw::ui::detail {

QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text) { return text.toStdString(); }

QString LiteralCaption(std::string_view text) { return ToQt(text).replace("&", "&&"); }

namespace {

std::string FromCaption(const QString& text) {
  return FromQt(QString(text).replace("&&", "&"));
}

Event WidgetEvent(int id) {
  Event e;
  e.kind = EventKind::Widget;
  e.id = id;
  return e;
}

QWidget* MakeButton(const WidgetDesc& d, QWidget* parent, const EventSink& sink, WidgetRec& rec) {
  auto* button = new QPushButton(parent);
  if (d.flags & kWrap) {
    // A push button draws its caption on one line; a word-wrapping label inside it does not.
    auto* label = new QLabel(ToQt(d.caption), button);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->addWidget(label);
    rec.caption = label;
  } else {
    button->setText(LiteralCaption(d.caption));
  }
  QObject::connect(button, &QPushButton::clicked, button, [sink, id = d.id] { sink(WidgetEvent(id)); });
  return button;
}

QWidget* MakeText(const WidgetDesc& d, QWidget* parent) {
  auto* label = new QLabel(ToQt(d.caption), parent);
  label->setTextFormat(Qt::PlainText);
  const bool boxed = (d.flags & (kSunken | kBorder)) != 0;
  if (d.flags & kSunken) {
    label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);  // 2 pixels wide
  } else if (d.flags & kBorder) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
  }
  // Plain labels sit at the top as captions beside fields do; boxed ones centre vertically.
  const Qt::Alignment h = (d.flags & kCentred) ? Qt::AlignHCenter : Qt::AlignLeft;
  label->setAlignment(h | (boxed ? Qt::AlignVCenter : Qt::AlignTop));
  return label;
}

QWidget* MakeComboBox(const WidgetDesc& d, QWidget* parent, const EventSink& sink) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(false);
  // activated is raised by the user's choice only, never by the program's setters.
  QObject::connect(combo, &QComboBox::activated, combo, [sink, id = d.id] { sink(WidgetEvent(id)); });
  return combo;
}

QWidget* MakeDigitField(const WidgetDesc& d, QWidget* parent, const EventSink& sink) {
  auto* edit = new QLineEdit(ToQt(d.caption), parent);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
  QObject::connect(edit, &QLineEdit::textEdited, edit, [sink, id = d.id] { sink(WidgetEvent(id)); });
  return edit;
}

QWidget* MakeScrollBar(const WidgetDesc& d, QWidget* parent, const EventSink& sink) {
  auto* bar = new QScrollBar((d.flags & kVertical) ? Qt::Vertical : Qt::Horizontal, parent);
  // With a page of p over minimum..maximum the position runs up to maximum - p + 1.
  const int top = d.page > 0 ? d.maximum - d.page + 1 : d.maximum;
  bar->setRange(d.minimum, std::max(d.minimum, top));
  bar->setPageStep(std::max(1, d.page));
  bar->setSingleStep(1);
  bar->setValue(d.value);
  QObject::connect(bar, &QScrollBar::valueChanged, bar, [sink, id = d.id] { sink(WidgetEvent(id)); });
  return bar;
}


// Whether text set in font fits a room of width x height (on several lines when wrap).
bool Fits(const QFont& font, const QString& text, int width, int height, bool wrap) {
  const QFontMetrics metrics(font);
  if (!wrap) return metrics.horizontalAdvance(text) <= width && metrics.height() <= height + 2;
  const QRect box = metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text);
  return box.width() <= width && box.height() <= height;
}

// The room a caption has inside its widget, and whether it may wrap there.
struct Room {
  int width = 0, height = 0;
  bool wrap = false;
  QString text;
};

Room CaptionRoom(const WidgetRec& w) {
  QWidget* q = w.widget;
  const QStyle* style = q->style();
  Room room{q->width(), q->height(), false, {}};
  switch (w.kind) {
    case WidgetKind::Button:
      room.width -= 4;
      room.height -= 2;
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
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = false;
      option.frame = true;
      room.width =
          style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
              .width();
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

void FitCaption(const WidgetRec& w) {
  const Room room = CaptionRoom(w);
  if (room.text.isEmpty()) return;
  QWidget* target = w.caption ? static_cast<QWidget*>(w.caption) : w.widget;
  QFont font = QApplication::font(w.widget);
  if (Fits(font, room.text, room.width, room.height, room.wrap)) {
    if (target->testAttribute(Qt::WA_SetFont)) target->setFont(QFont());  // inherit again
    return;
  }
  const int start = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height() - 2;
  for (int size = start - 1; size >= 8; --size) {
    font.setPixelSize(size);
    if (Fits(font, room.text, room.width, room.height, room.wrap)) break;
  }
  if (!target->testAttribute(Qt::WA_SetFont) || target->font().pixelSize() != font.pixelSize())
    target->setFont(font);
}

UpDownWidget::UpDownWidget(int minimum, int maximum, int start, QWidget* parent, EventSink sink,
                           int id)
    : QWidget(parent),
      minimum(minimum),
      maximum(std::max(minimum, maximum)),
      value(minimum),
      sink(std::move(sink)),
      id(id),
      up(new QToolButton(this)),
      down(new QToolButton(this)) {
  SetValue(start);
  for (QToolButton* b : {up, down}) {
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
  }
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  connect(up, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownWidget::SetValue(int v) { value = std::clamp(v, minimum, maximum); }

void UpDownWidget::Step(int delta) {
  const int before = value;
  SetValue(value + delta);
  if (value != before) sink(WidgetEvent(id));
}

void UpDownWidget::resizeEvent(QResizeEvent*) {
  const int half = height() / 2;
  up->setGeometry(0, 0, width(), half);
  down->setGeometry(0, half, width(), height() - half);
}

WidgetRec WidgetBuilder::Build(const WidgetDesc& d, EventSink sink) {
  WidgetRec rec;
  rec.kind = d.kind;
  QWidget* parent = content;
  QScrollArea* area = nullptr;
  if (auto it = areas.find(d.id); it != areas.end() && d.kind == WidgetKind::Canvas) {
    area = it->second;
    parent = area->viewport();
    areas.erase(it);
  }
  QWidget* w = nullptr;
  switch (d.kind) {
    case WidgetKind::Canvas:
      rec.canvas = new CanvasWidget(d.id, d.flags, parent, sink);
      w = rec.canvas;
      break;
    case WidgetKind::Button:
      w = MakeButton(d, parent, sink, rec);
      break;
    case WidgetKind::Text:
      w = MakeText(d, parent);
      break;
    case WidgetKind::Frame:
      w = new QGroupBox(LiteralCaption(d.caption), parent);
      break;
    case WidgetKind::CheckBox: {
      auto* box = new QCheckBox(LiteralCaption(d.caption), parent);
      box->setChecked((d.flags & kChecked) != 0);
      QObject::connect(box, &QCheckBox::clicked, box, [sink, id = d.id] { sink(WidgetEvent(id)); });
      w = box;
      break;
    }
    case WidgetKind::OptionButton: {
      auto* radio = new QRadioButton(LiteralCaption(d.caption), parent);
      if ((d.flags & kGroupStart) || group == nullptr) group = new QButtonGroup(content);
      group->addButton(radio);
      rec.group = group;
      radio->setChecked((d.flags & kChecked) != 0);
      QObject::connect(radio, &QRadioButton::clicked, radio, [sink, id = d.id] { sink(WidgetEvent(id)); });
      w = radio;
      break;
    }
    case WidgetKind::ComboBox:
      w = MakeComboBox(d, parent, sink);
      break;
    case WidgetKind::DigitField:
      w = MakeDigitField(d, parent, sink);
      break;
    case WidgetKind::UpDown:
      w = new UpDownWidget(d.minimum, d.maximum, d.value, parent, sink, d.id);
      break;
    case WidgetKind::TextEditor: {
      auto* edit = new QPlainTextEdit(ToQt(d.caption), parent);
      edit->setReadOnly((d.flags & kReadOnly) != 0);
      edit->setLineWrapMode(QPlainTextEdit::NoWrap);
      w = edit;
      break;
    }
    case WidgetKind::ScrollArea: {
      auto* scroll = new QScrollArea(parent);
      scroll->setWidgetResizable(false);
      scroll->horizontalScrollBar()->setSingleStep(1);
      scroll->verticalScrollBar()->setSingleStep(1);
      if (d.child != 0) areas[d.child] = scroll;
      w = scroll;
      break;
    }
    case WidgetKind::ScrollBar:
      w = MakeScrollBar(d, parent, sink);
      break;
  }
  if (w == nullptr) {  // an unknown kind: an empty placeholder keeps the id usable
    w = new QWidget(parent);
    rec.kind = WidgetKind::Text;
  }
  rec.widget = w;
  if (!d.tooltip.empty()) w->setToolTip(ToQt(d.tooltip));
  if (area != nullptr) {
    const int border = rec.canvas->Border();
    const int cw = d.canvasWidth > 0 ? d.canvasWidth + 2 * border : d.width;
    const int ch = d.canvasHeight > 0 ? d.canvasHeight + 2 * border : d.height;
    w->resize(std::max(0, cw), std::max(0, ch));
    area->setWidget(w);
    rec.area = area;
  } else {
    w->setGeometry(d.x, d.y, std::max(0, d.width), std::max(0, d.height));
  }
  // A frame is drawn behind whatever lies inside it and never takes their clicks, though
  // it may be made after them.
  if (d.kind == WidgetKind::Frame) {
    w->lower();
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  if (d.background) SetWidgetBackground(rec, *d.background);
  FitCaption(rec);
  return rec;
}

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
      return std::to_string(WidgetSelected(w));
    default:
      return {};
  }
}

namespace {

void SetTextOnly(const WidgetRec& w, std::string_view text) {
  if (w.caption) return w.caption->setText(ToQt(text));
  QWidget* q = w.widget;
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
  if (exclusive && !checked) w.group->setExclusive(true);
}

int WidgetSelected(const WidgetRec& w) {
  switch (w.kind) {
    case WidgetKind::ComboBox:
      return static_cast<QComboBox*>(w.widget)->currentIndex();
    case WidgetKind::ScrollBar:
      return static_cast<QScrollBar*>(w.widget)->value();
    case WidgetKind::UpDown:
      return static_cast<UpDownWidget*>(w.widget)->Value();
    case WidgetKind::DigitField:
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
      if (value >= -1 && value < combo->count()) combo->setCurrentIndex(value);
      return;
    }
    case WidgetKind::ScrollBar:
      return static_cast<QScrollBar*>(w.widget)->setValue(value);
    case WidgetKind::UpDown:
      return static_cast<UpDownWidget*>(w.widget)->SetValue(value);
    case WidgetKind::DigitField:
      return static_cast<QLineEdit*>(w.widget)->setText(QString::number(std::max(0, value)));
    default:
      return;
  }
}

void AddWidgetItem(const WidgetRec& w, std::string_view text) {
  const QSignalBlocker block(w.widget);
  if (w.kind == WidgetKind::ComboBox) {
    static_cast<QComboBox*>(w.widget)->addItem(ToQt(text));
    FitCaption(w);
  }
  if (w.kind == WidgetKind::TextEditor)
    static_cast<QPlainTextEdit*>(w.widget)->appendPlainText(ToQt(text));
}

void SetWidgetBackground(const WidgetRec& w, Colour colour) {
  // Only labels show a background of their own; canvases are drawn by the program.
  if (w.kind != WidgetKind::Text) return;
  QPalette pal = w.widget->palette();
  pal.setColor(QPalette::Window, QColor(Red(colour), Green(colour), Blue(colour)));
  w.widget->setPalette(pal);
  w.widget->setAutoFillBackground(true);
  w.widget->update();
}

void SetWidgetGeometry(const WidgetRec& w, int x, int y, int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  // A canvas in a scroll area stays at the area's origin; the area follows its size.
  if (w.area) {
    w.widget->resize(width, height);
    return;
  }
  w.widget->setGeometry(x, y, width, height);
  FitCaption(w);
}

}  // namespace gw::ui::detail
