/*
 * Stands in for a real toolkit by keeping windows and widgets as plain records in memory.
 * OpenWindow copies a description into such a record, and the setters and getters then work on
 * that copy. User input is played in two ways: Click changes a widget's state and returns the
 * matching event to its caller, while Run and RunModal feed queued events to a handler. Neither
 * loop waits for input; both end when the queue is empty or the handler answers Close.
 */
#include "ui/testing/fake_gui.h"

#include <stdexcept>

namespace gw::ui {

WindowId FakeGui::OpenWindow(const WindowDesc& desc) {
  const WindowId id = next++;
  Window w;
  w.desc = desc;
  w.title = desc.title;
  w.onTop = desc.stayOnTop;
  w.status = desc.statusTexts;
  // One text per field: missing texts become empty and surplus ones are cut off. The status calls
  // use at(), so a field number outside this count throws.
  w.status.resize(desc.statusFields.size());
  // Only checkable items get an entry, which is how SetMenuChecked later knows which ids to
  // ignore.
  for (const Menu& m : desc.menus)
    for (const MenuItem& item : m.items)
      if (item.checkable) w.menuChecks[item.id] = item.checked;
  int group = 0;
  for (const WidgetDesc& d : desc.widgets) {
    Widget& x = w.widgets[d.id];
    x.desc = d;
    x.text = d.caption;
    x.checked = (d.flags & kChecked) != 0;
    x.selected = d.value;
    if (d.background) x.background = *d.background;
    if (d.kind == WidgetKind::OptionButton) {
      // Groups count from 1, and the first option button opens one even without the flag. Three
      // buttons flagged start, none, start get groups 1, 1 and 2.
      if ((d.flags & kGroupStart) != 0 || group == 0) ++group;
      x.group = group;
    }
    if (d.kind == WidgetKind::Canvas) {
      // This is the border of both sides together: a sunken canvas 100 wide leaves 96 to draw on.
      // A canvas size given in the description is the drawing area itself and loses nothing.
      const int border = (d.flags & kSunken) ? 4 : (d.flags & kBorder) ? 2 : 0;
      const int cw = d.canvasWidth ? d.canvasWidth : d.width - border;
      const int ch = d.canvasHeight ? d.canvasHeight : d.height - border;
      x.canvas.Resize(cw, ch);
    }
  }
  windows.emplace(id, std::move(w));
  active = id;
  return id;
}

void FakeGui::CloseWindow(WindowId window) {
  // An unknown id is ignored. Any reference to the window's widgets or canvases ends here.
  windows.erase(window);
}

bool FakeGui::IsOpen(WindowId window) const {
  return windows.count(window) != 0;
}

void FakeGui::SetWindowTitle(WindowId window, std::string_view title) {
  Win(window).title = std::string(title);
}

void FakeGui::SetWindowEnabled(WindowId window, bool enabled) {
  Win(window).enabled = enabled;
}

void FakeGui::SetStayOnTop(WindowId window, bool onTop) {
  Win(window).onTop = onTop;
}

Point FakeGui::WindowPosition(WindowId window) const {
  const WindowDesc& d = Win(window).desc;
  // The position is the one asked for in the description.
  return {d.x, d.y};
}

// Throws std::out_of_range for an unknown window as well as an unknown widget, so a wrong id stops
// the caller at once; the message names the missing widget.
FakeGui::Widget& FakeGui::W(WindowId window, int widget) {
  auto& ws = windows.at(window).widgets;
  auto it = ws.find(widget);
  if (it == ws.end()) throw std::out_of_range("no widget " + std::to_string(widget));
  return it->second;
}

const FakeGui::Widget& FakeGui::W(WindowId window, int widget) const {
  // Shares the lookup above, which changes nothing itself.
  return const_cast<FakeGui*>(this)->W(window, widget);
}

void FakeGui::SetText(WindowId window, int widget, std::string_view text) {
  Widget& w = W(window, widget);
  w.text = std::string(text);
  // Setting an empty text also forgets earlier lines, so the next AddItem starts on the first
  // line.
  w.hasLines = !w.text.empty();
}

std::string FakeGui::Text(WindowId window, int widget) const {
  return W(window, widget).text;
}

void FakeGui::SetChecked(WindowId window, int widget, bool checked) {
  Widget& w = W(window, widget);
  // The whole group is cleared before the button is set. Unchecking a button touches no other,
  // which can leave its group with none checked.
  if (checked && w.desc.kind == WidgetKind::OptionButton)
    for (auto& [id, other] : Win(window).widgets)
      if (other.desc.kind == WidgetKind::OptionButton && other.group == w.group)
        other.checked = false;
  w.checked = checked;
}

bool FakeGui::Checked(WindowId window, int widget) const {
  return W(window, widget).checked;
}

void FakeGui::SetMenuChecked(WindowId window, int menuId, bool checked) {
  const auto open = windows.find(window);
  // A closed window or an item that is not checkable is passed over silently, whereas the widget
  // setters throw.
  if (open == windows.end()) return;
  auto& checks = open->second.menuChecks;
  if (const auto it = checks.find(menuId); it != checks.end()) it->second = checked;
}

bool FakeGui::MenuChecked(WindowId window, int menuId) const {
  const auto it = windows.find(window);
  if (it == windows.end()) return false;
  const auto check = it->second.menuChecks.find(menuId);
  return check != it->second.menuChecks.end() && check->second;
}

void FakeGui::SetSelected(WindowId window, int widget, int value) {
  W(window, widget).selected = value;
}

int FakeGui::Selected(WindowId window, int widget) const {
  return W(window, widget).selected;
}

void FakeGui::AddItem(WindowId window, int widget, std::string_view text) {
  Widget& w = W(window, widget);
  if (w.desc.kind == WidgetKind::TextEditor) {
    // hasLines tells an editor holding one empty line from an empty one. Adding "" and then "a"
    // gives "\na"; going by the text alone, the empty line would be lost.
    if (w.hasLines || !w.text.empty()) w.text += '\n';
    w.text += text;
    w.hasLines = true;
    return;
  }
  w.items.emplace_back(text);
}

void FakeGui::SetEnabled(WindowId window, int widget, bool enabled) {
  W(window, widget).enabled = enabled;
}

void FakeGui::SetBackground(WindowId window, int widget, Colour colour) {
  W(window, widget).background = Opaque(colour);
}

void FakeGui::SetStatusText(WindowId window, int field, std::string_view text) {
  Win(window).status.at(field) = std::string(text);
}

std::string FakeGui::StatusText(WindowId window, int field) const {
  return Win(window).status.at(field);
}

PixelCanvas& FakeGui::BeginDrawing(WindowId window, int canvas) {
  return W(window, canvas).canvas;
}

void FakeGui::EndDrawing(WindowId window, int canvas) {
  Widget& w = W(window, canvas);
  ++w.drawn;
  // Without a given box the whole canvas counts as shown.
  if (keepScreens) w.screen = w.canvas;
}

void FakeGui::EndDrawing(WindowId window, int canvas, PixelBox changed) {
  Widget& w = W(window, canvas);
  ++w.drawn;
  if (!keepScreens) return;
  // The sizes differ before the first copy or after the canvas was resized; the screen is then
  // made anew with kNeverShown.
  if (w.screen.Width() != w.canvas.Width() || w.screen.Height() != w.canvas.Height())
    w.screen.Resize(w.canvas.Width(), w.canvas.Height(), kNeverShown);
  // Only the reported box reaches the screen, so a pixel drawn outside it leaves screen and canvas
  // different, and a comparison can find it.
  w.screen.CopyBox(w.canvas, changed);
}

MouseState FakeGui::Mouse(WindowId, int) const {
  // One mouse state serves every window and canvas.
  return mouse;
}

void FakeGui::SetGeometry(WindowId window, int widget, int x, int y, int width, int height) {
  Widget& w = W(window, widget);
  w.desc.x = x;
  w.desc.y = y;
  w.desc.width = width;
  w.desc.height = height;
  if (w.desc.kind == WidgetKind::Canvas) {
    const int border = (w.desc.flags & kSunken) ? 4 : (w.desc.flags & kBorder) ? 2 : 0;
    // A canvas inside a scroll area keeps its full size as its drawing area.
    const bool scrolled = w.desc.canvasWidth != 0;
    // The new size replaces the canvas size as well, because for a scrolled canvas width and
    // height mean the full drawing area, with no border taken off.
    if (scrolled) {
      w.desc.canvasWidth = width;
      w.desc.canvasHeight = height;
    }
    const int cw = scrolled ? width : width - border;
    const int ch = scrolled ? height : height - border;
    // A mere move leaves the canvas untouched.
    if (cw != w.canvas.Width() || ch != w.canvas.Height()) w.canvas.Resize(cw, ch);
  }
}

void FakeGui::StartTimer(WindowId window, int number, int milliseconds) {
  // Starting the same number again replaces its interval; no event is queued here.
  Win(window).timers[number] = milliseconds;
}

void FakeGui::Run(const Handler& route) {
  while (!queue.empty()) {
    // Copied and removed before the handler runs, since the handler may add events or enter
    // RunModal, which reads the same queue. After Close the remaining events stay queued.
    const Event e = queue.front();
    queue.pop_front();
    if (route(e) == Reply::Close) return;
  }
}

void FakeGui::RunModal(WindowId window, const Handler& handler) {
  if (auto it = windows.find(window); it != windows.end() && !it->second.desc.modal)
    ++modalRunsOfModelessWindows;
  ++modalDepth;
  while (!queue.empty()) {
    const Event e = queue.front();
    queue.pop_front();
    if (e.window != window) {
      // Events for other windows are set aside in order, not handed on or put back: with events
      // for windows 1 and 2 queued, a modal run of 2 handles the second and records the first as
      // dropped.
      dropped.push_back(e);
      continue;
    }
    if (handler(e) == Reply::Close) break;
  }
  --modalDepth;
}

Event FakeGui::Click(WindowId window, int widget) {
  Widget& w = W(window, widget);
  // The state changes before the event is returned, as with a real click, so a handler given the
  // event reads the new value. The event is not queued; the caller passes it on.
  if (w.desc.kind == WidgetKind::CheckBox) w.checked = !w.checked;
  if (w.desc.kind == WidgetKind::OptionButton) SetChecked(window, widget, true);
  Event e;
  e.window = window;
  e.kind = EventKind::Widget;
  e.id = widget;
  return e;
}

WindowId FakeGui::Find(std::string_view title) const {
  for (const auto& [id, w] : windows)
    if (w.title == title) return id;
  // 0 stands for no window with that title; among several, the first in the container's order is
  // returned.
  return 0;
}

}  // namespace gw::ui
