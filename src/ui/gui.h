#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/colour.h"
#include "ui/event.h"
#include "ui/pixel_canvas.h"

namespace gw::ui {

enum class WidgetKind {
  Canvas,
  Button,
  Text,
  Frame,
  CheckBox,
  OptionButton,
  ComboBox,
  DigitField,  // one-line field that takes digits only
  UpDown,      // up/down arrows; Selected() is its value
  TextEditor,  // multi-line text
  ScrollArea,  // holds the canvas given as its child (WidgetDesc::child)
  ScrollBar,   // horizontal; Selected() is its position
};

enum WidgetFlag : unsigned {
  kSunken = 1u << 0,      // recessed 2-pixel frame; on a canvas it narrows the drawing area by 4
  kBorder = 1u << 1,      // plain 1-pixel frame
  kCentred = 1u << 2,     // centred text
  kWrap = 1u << 3,        // caption may wrap onto several lines
  kChecked = 1u << 4,     // check box ticked / option button selected at creation
  kGroupStart = 1u << 5,  // first option button of a group; following ones join it
  kTakesFocus = 1u << 6,  // canvas takes the keyboard focus when clicked
  kReadOnly = 1u << 7,    // text editor
  kVertical = 1u << 8,    // scroll bar
};

struct WidgetDesc {
  WidgetKind kind = WidgetKind::Text;
  int id = 0;
  int x = 0, y = 0, width = 0, height = 0;
  std::string caption;
  std::string tooltip;
  unsigned flags = 0;
  std::optional<Colour> background;
  // Ranges for scroll bars, up/down controls and digit fields; page for scroll bars.
  int minimum = 0, maximum = 0, page = 0, value = 0;
  int child = 0;  // scroll area: the canvas widget inside it (declared after the area)
  int canvasWidth = 0, canvasHeight = 0;  // canvas inside a scroll area: its full size
};

// A widget description from the columns of a widget table.
inline WidgetDesc MakeWidget(WidgetKind kind, int id, int x, int y, int width, int height,
                             std::string caption = {}, unsigned flags = 0,
                             std::string tooltip = {}) {
  WidgetDesc d;
  d.kind = kind;
  d.id = id;
  d.x = x;
  d.y = y;
  d.width = width;
  d.height = height;
  d.caption = std::move(caption);
  d.flags = flags;
  d.tooltip = std::move(tooltip);
  return d;
}

struct MenuItem {
  int id = -1;             // -1 is a separator
  std::string caption;     // a tab separates the shortcut text shown at the right
  bool checkable = false;  // shows a tick, ticked at creation when `checked`
  bool checked = false;
};

struct Menu {
  std::string title;
  std::vector<MenuItem> items;
};

struct Shortcut {
  std::string keys;  // "Ctrl+V", "Shift+Left", "F5", "PageDown", "R", "Delete"
  int menuId = 0;
};

struct WindowDesc {
  std::string title;
  int x = 0, y = 0;           // asked-for screen position of the outer top-left corner
  int width = 0, height = 0;  // inner size, menu bar and status bar excluded
  bool centred = false;       // open centred on the screen instead
  bool resizable = false;
  int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;  // when resizable
  bool minimiseButton = false;
  bool stayOnTop = false;
  // A window the program runs with RunModal: while it is open the user's input reaches no
  // other window, whose events the loop would drop.
  bool modal = false;
  std::vector<int> statusFields;         // widths of the status bar's fields; none: no status bar
  std::vector<std::string> statusTexts;  // their texts at creation
  std::vector<Menu> menus;
  std::vector<Shortcut> shortcuts;
  std::vector<WidgetDesc> widgets;  // in creation order
  // Endings (".fnt", in lower case) of the files the window takes by drag and drop, compared in
  // any case; a drop of them is a Drop event. Empty: the window takes no drops.
  std::vector<std::string> dropEndings;
};

struct Point {
  int x = 0, y = 0;
};

// A rectangle of the desktop, in screen pixels.
struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

struct MouseState {
  int x = 0, y = 0;  // in the canvas's drawing area
  int buttons = 0;
};

using Handler = std::function<Reply(const Event&)>;
// Work for the moments the program waits: answers in how many milliseconds it wants to be
// called again even when no event comes; below 0, not before the next event.
using IdleHandler = std::function<int()>;

// The toolkit as the program sees it: windows built from descriptions, widgets addressed by
// (window, widget id), canvases as pixel buffers, and the event loops. The Qt implementation
// lives in ui/qt/; tests use ui/testing/fake_gui.h.
class Gui {
 public:
  virtual ~Gui() = default;

  virtual WindowId OpenWindow(const WindowDesc& desc) = 0;
  virtual void CloseWindow(WindowId window) = 0;
  virtual bool IsOpen(WindowId window) const = 0;
  virtual void SetWindowTitle(WindowId window, std::string_view title) = 0;
  virtual void SetWindowEnabled(WindowId window, bool enabled) = 0;
  virtual void ActivateWindow(WindowId window) = 0;
  virtual void SetStayOnTop(WindowId window, bool onTop) = 0;
  // Screen position of the window's outer top-left corner (above its menu bar, outside any
  // frame), the corner a WindowDesc's x and y place: child windows open at a parent's
  // position plus an offset.
  virtual Point WindowPosition(WindowId window) const = 0;
  // The part of the screen the window is on that windows may take (without panels and docks),
  // so that a window opened beside it can be kept on that screen.
  virtual Area ScreenArea(WindowId window) const = 0;

  virtual void SetText(WindowId window, int widget, std::string_view text) = 0;
  virtual std::string Text(WindowId window, int widget) const = 0;
  virtual void SetChecked(WindowId window, int widget, bool checked) = 0;
  virtual bool Checked(WindowId window, int widget) const = 0;
  // Ticks or clears a checkable menu item; nothing for an item that is none.
  virtual void SetMenuChecked(WindowId window, int menuId, bool checked) = 0;
  // Combo box entry index, scroll bar position, up/down value.
  virtual void SetSelected(WindowId window, int widget, int value) = 0;
  virtual int Selected(WindowId window, int widget) const = 0;
  // Combo box: appends an entry. Text editor: appends a line (Text() is the whole text,
  // lines separated by "\n").
  virtual void AddItem(WindowId window, int widget, std::string_view text) = 0;
  virtual void SetEnabled(WindowId window, int widget, bool enabled) = 0;
  // A menu item greyed (false) or chosen again (true); its shortcut still raises it.
  virtual void SetMenuEnabled(WindowId window, int menuId, bool enabled) = 0;
  // The keyboard goes to the widget, so that keys typed reach no check box or button.
  virtual void FocusWidget(WindowId window, int widget) = 0;
  virtual void SetBackground(WindowId window, int widget, Colour colour) = 0;
  // Moves and resizes a widget inside the inner area (size border included). A canvas's
  // buffer follows its new drawing area; a canvas inside a scroll area stays at the area's
  // origin and the area's scrollable size follows it.
  virtual void SetGeometry(WindowId window, int widget, int x, int y, int width, int height) = 0;
  virtual void SetStatusText(WindowId window, int field, std::string_view text) = 0;
  virtual std::string StatusText(WindowId window, int field) const = 0;

  // Drawing on a canvas: the buffer has the size of the drawing area; EndDrawing shows it.
  virtual PixelCanvas& BeginDrawing(WindowId window, int canvas) = 0;
  virtual void EndDrawing(WindowId window, int canvas) = 0;
  // Shows only the box of the buffer, which holds every pixel drawn since it was last shown;
  // what lies outside it stays as it is on screen.
  virtual void EndDrawing(WindowId window, int canvas, PixelBox changed) {
    (void)changed;
    EndDrawing(window, canvas);
  }
  virtual MouseState Mouse(WindowId window, int canvas) const = 0;

  // Window timers by number; each tick is a Timer event of that window. Starting a running
  // timer again restarts it with the new period; a period of 0 or less stops it.
  virtual void StartTimer(WindowId window, int number, int milliseconds) = 0;

  // The program's event loop: hands every event to route until route answers Close, then
  // returns. Events of windows that run a modal loop never reach route.
  virtual void Run(const Handler& route) = 0;
  // A nested loop for a modal window: hands the window's events to handler until it answers
  // Close; every other event, timer ticks included, is dropped meanwhile. It also ends when
  // the window is closed; it never closes the window itself.
  virtual void RunModal(WindowId window, const Handler& handler) = 0;
  // Called whenever the event loop has handled every event there is and is about to wait, but
  // never while a handler runs (a modal loop's handler, or the one that opened it, included)
  // nor while a standard dialog is open, so it always sees the state between whole events.
  // One handler at a time; an empty one takes it away.
  virtual void SetIdleHandler(IdleHandler handler) = 0;
};

}  // namespace gw::ui
