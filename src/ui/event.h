#pragma once

#include <string>
#include <vector>

namespace gw::ui {

using WindowId = int;  // 0 is no window

// What happened. Mouse kinds come from canvases; Widget is the activation of any other widget
// (a button pressed, a check box or option button changed, a list entry chosen, a scroll bar
// moved).
enum class EventKind {
  Other,
  Close,    // the window's close box
  Resize,   // the user resized the window: x, y are the new inner width and height
  Timer,    // id is the timer number
  KeyDown,  // key is the key code: digits and capital letters are their character codes
  KeyUp,
  Menu,       // id is the menu item, from the menu or from a keyboard shortcut
  Widget,     // id is the widget
  MouseMove,  // id is the canvas
  MousePress,
  MouseRelease,
  LeftClick,  // left button released over the canvas it was pressed on
  RightClick,
  Drop,  // files dropped onto the window: paths holds them, in the order given
};

// Mouse buttons held, as a bit set.
enum MouseButtons { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

// Keyboard modifiers held at a key or mouse event, as a bit set.
enum Modifiers { kShiftKey = 1, kCtrlKey = 2, kAltKey = 4 };

// Key codes of the keys that type no character (the toolkit's own numbers).
namespace key {
constexpr int kEscape = 0x01000000;
constexpr int kBackspace = 0x01000003;
constexpr int kReturn = 0x01000004;
constexpr int kEnter = 0x01000005;  // on the number pad
constexpr int kDelete = 0x01000007;
constexpr int kLeft = 0x01000012;
constexpr int kUp = 0x01000013;
constexpr int kRight = 0x01000014;
constexpr int kDown = 0x01000015;
}  // namespace key

// One event of one window, as every handler of the program sees it.
struct Event {
  WindowId window = 0;
  EventKind kind = EventKind::Other;
  int id = 0;  // widget, menu item or timer number
  int x = 0;   // mouse position in the canvas's drawing area
  int y = 0;
  int buttons = 0;  // MouseButtons held at the time of the event
  int key = 0;
  std::vector<std::string> paths{};  // Drop
  int modifiers = 0;                 // Modifiers held at a key or mouse event
  char32_t text = 0;                 // KeyDown: the printable character the key types, or 0
};

constexpr bool IsMouseEvent(EventKind k) {
  return k == EventKind::MouseMove || k == EventKind::MousePress || k == EventKind::MouseRelease ||
         k == EventKind::LeftClick || k == EventKind::RightClick;
}

// What a handler answers: go on, or close its window (for the main window: end the program).
enum class Reply { Continue, Close };

}  // namespace gw::ui
