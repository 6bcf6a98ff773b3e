/*
 * Turns widget descriptions into live Qt widgets. One call to Build makes one widget, connects
 * what the user does with it to the event sink where its kind reports events, and returns a record
 * of the pointers that later calls work from. The builder carries state from call to call: the
 * current option group, and the scroll areas still waiting for their canvas. The order of the
 * calls therefore matters: a scroll area comes before the canvas it names, and an option button
 * joins the group open at that moment.
 */
#include "ui/qt/qt_widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace gw::ui::detail {

QString ToQt(std::string_view text) {
  // The length is passed along because a string_view need not end in a zero byte.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text) {
  return text.toStdString();
}

QString LiteralCaption(std::string_view text) {
  // Qt draws a doubled ampersand as one, so "Save & Exit" is stored as "Save && Exit".
  return ToQt(text).replace("&", "&&");
}

namespace {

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
    // Left to itself a QLabel guesses the format, and a caption that looks like markup would be
    // rendered as rich text. A label without a buddy shows '&' as it is, so this branch needs no
    // doubling.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // The label covers the button's face; clicks on it have to reach the button underneath.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->addWidget(label);
    rec.caption = label;
  } else {
    button->setText(LiteralCaption(d.caption));
  }
  // The button is also the context object, so the connection ends with it. Sink and id are
  // captured by value because the description is only borrowed for the call.
  QObject::connect(button, &QPushButton::clicked, button,
                   [sink, id = d.id] { sink(WidgetEvent(id)); });
  return button;
}

QWidget* MakeText(const WidgetDesc& d, QWidget* parent) {
  auto* label = new QLabel(ToQt(d.caption), parent);
  label->setTextFormat(Qt::PlainText);
  const bool boxed = (d.flags & (kSunken | kBorder)) != 0;
  // Sunken wins when both flags are set.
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
  auto* combo = new ComboBoxWidget(parent);
  combo->setEditable(false);
  // activated is raised by the user's choice only, never by the program's setters.
  QObject::connect(combo, &QComboBox::activated, combo,
                   [sink, id = d.id] { sink(WidgetEvent(id)); });
  return combo;
}

QWidget* MakeDigitField(const WidgetDesc& d, QWidget* parent, const EventSink& sink) {
  auto* edit = new QLineEdit(ToQt(d.caption), parent);
  // The pattern also matches an empty string, so the user can clear the field and handlers must
  // expect empty text. The edit owns the validator.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
  // textEdited is raised by typing but not by setText, so filling the field from the program stays
  // silent.
  QObject::connect(edit, &QLineEdit::textEdited, edit,
                   [sink, id = d.id] { sink(WidgetEvent(id)); });
  return edit;
}

QWidget* MakeScrollBar(const WidgetDesc& d, QWidget* parent, const EventSink& sink) {
  auto* bar = new QScrollBar((d.flags & kVertical) ? Qt::Vertical : Qt::Horizontal, parent);
  // With a page of p over minimum..maximum the position runs up to maximum - p + 1.
  const int top = d.page > 0 ? d.maximum - d.page + 1 : d.maximum;
  // For 0..99 with a page of 10 the last position is 99 - 10 + 1 = 90, where the page covers 90 to
  // 99. A page of 10 over 0..5 would give -4; the maximum is then raised to 0 and the bar cannot
  // move.
  bar->setRange(d.minimum, std::max(d.minimum, top));
  bar->setPageStep(std::max(1, d.page));
  bar->setSingleStep(1);
  // Set after the range, as the bar clamps a value to the range it has at the time, and before the
  // connection, so the starting value raises no event.
  bar->setValue(d.value);
  QObject::connect(bar, &QScrollBar::valueChanged, bar,
                   [sink, id = d.id] { sink(WidgetEvent(id)); });
  return bar;
}

}  // namespace

// A maximum below the minimum is raised to it, since std::clamp requires ordered bounds: 5 and 3
// become the single value 5. The start value goes through SetValue and is clamped too.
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
    // Holding an arrow down repeats clicked and so keeps stepping; without focus the arrows leave
    // the keyboard with the widget that had it.
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
  }
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  connect(up, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownWidget::SetValue(int v) {
  value = std::clamp(v, minimum, maximum);
}

// Only a real change is reported: at value 10 with maximum 10, a step up clamps back to 10 and
// stays silent. The new value is stored before the sink runs, so a handler that reads Value() sees
// it.
void UpDownWidget::Step(int delta) {
  const int before = value;
  SetValue(value + delta);
  if (value != before) sink(WidgetEvent(id));
}

void UpDownWidget::resizeEvent(QResizeEvent*) {
  const int half = height() / 2;
  up->setGeometry(0, 0, width(), half);
  // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
  down->setGeometry(0, half, width(), height() - half);
}

bool TextEditorWidget::canInsertFromMimeData(const QMimeData* source) const {
  return source != nullptr && source->hasText();
}

void TextEditorWidget::insertFromMimeData(const QMimeData* source) {
  // insertPlainText also works on a read-only editor, so that state has to be tested here.
  if (isReadOnly() || !canInsertFromMimeData(source)) return;
  insertPlainText(source->text());
  ensureCursorVisible();
}

WidgetRec WidgetBuilder::Build(const WidgetDesc& d, EventSink sink) {
  WidgetRec rec;
  rec.kind = d.kind;
  QWidget* parent = content;
  QScrollArea* area = nullptr;
  // A canvas claimed by an earlier scroll area is made inside that area's viewport. The entry is
  // erased so that the claim is used once; a canvas nobody claimed goes straight onto the content
  // widget.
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
      // clicked, unlike toggled, is not raised by setChecked, so ticking the box from the program
      // sends no event.
      QObject::connect(box, &QCheckBox::clicked, box, [sink, id = d.id] { sink(WidgetEvent(id)); });
      w = box;
      break;
    }
    case WidgetKind::OptionButton: {
      auto* radio = new QRadioButton(LiteralCaption(d.caption), parent);
      // Buttons of one parent would otherwise all exclude each other. The first option button
      // opens a group even without kGroupStart, and the content widget owns the groups.
      if ((d.flags & kGroupStart) || group == nullptr) group = new QButtonGroup(content);
      group->addButton(radio);
      rec.group = group;
      // Checked after joining, so the group's exclusiveness already applies: of two buttons
      // described as checked, the later one stays checked.
      radio->setChecked((d.flags & kChecked) != 0);
      QObject::connect(radio, &QRadioButton::clicked, radio,
                       [sink, id = d.id] { sink(WidgetEvent(id)); });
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
      auto* edit = new TextEditorWidget(ToQt(d.caption), parent);
      edit->setReadOnly((d.flags & kReadOnly) != 0);
      edit->setLineWrapMode(QPlainTextEdit::NoWrap);
      w = edit;
      break;
    }
    case WidgetKind::ScrollArea: {
      auto* scroll = new QScrollArea(parent);
      // The canvas keeps its own size instead of being stretched to the viewport, which is what
      // gives the bars something to scroll.
      scroll->setWidgetResizable(false);
      scroll->horizontalScrollBar()->setSingleStep(1);
      scroll->verticalScrollBar()->setSingleStep(1);
      // A child of 0 means that the area waits for no canvas.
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
    // area is only set for a canvas, so rec.canvas is not null here.
    const int border = rec.canvas->Border();
    // A given canvas width counts the drawing area alone, so the border is added on both sides:
    // 300 with a border of 2 makes a widget 304 wide. Without one, the widget's own width is used
    // unchanged.
    const int cw = d.canvasWidth > 0 ? d.canvasWidth + 2 * border : d.width;
    const int ch = d.canvasHeight > 0 ? d.canvasHeight + 2 * border : d.height;
    // Sized before the handover, because setWidget gives a widget that was never resized its size
    // hint. The area owns the canvas from then on.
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
  // Comes after the geometry is set, since whether a caption fits depends on the widget's size.
  FitCaption(rec);
  return rec;
}

}  // namespace gw::ui::detail
