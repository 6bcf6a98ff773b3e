#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/gui.h"

namespace gw::ui {

// The toolkit layer without a display: windows and widgets are plain records, canvases are
// buffers, and the event loops take events from a queue that the test fills. Widget state
// behaves as the real widgets do (option buttons of one group exclude each other).
class FakeGui : public Gui {
 public:
  struct Widget {
    WidgetDesc desc;
    std::string text;
    bool checked = false;
    bool enabled = true;
    int selected = 0;
    int group = 0;  // option buttons: group number
    std::vector<std::string> items;
    Colour background = 0;
    PixelCanvas canvas;
    int drawn = 0;  // EndDrawing calls
    // With keepScreens: what the screen shows, the buffer as EndDrawing last showed it, whole
    // or in the box it named; pixels never shown are kNeverShown.
    PixelCanvas screen;
    bool hasLines = false;  // text editor: holds at least one line, maybe an empty one
  };
  struct Window {
    WindowDesc desc;
    bool open = true;
    bool enabled = true;
    bool onTop = false;
    std::string title;
    std::vector<std::string> status;
    std::map<int, Widget> widgets;
    std::map<int, int> timers;        // number -> milliseconds
    std::map<int, bool> menuChecks;   // checkable menu items by ID: ticked or not
    std::map<int, bool> menuEnabled;  // menu items set by SetMenuEnabled; others are enabled
    int focused = 0;                  // the widget FocusWidget gave the keyboard
    bool MenuEnabled(int id) const {
      const auto it = menuEnabled.find(id);
      return it == menuEnabled.end() || it->second;
    }
  };

  WindowId OpenWindow(const WindowDesc& desc) override;
  void CloseWindow(WindowId window) override;
  bool IsOpen(WindowId window) const override;
  void SetWindowTitle(WindowId window, std::string_view title) override;
  void SetWindowEnabled(WindowId window, bool enabled) override;
  void ActivateWindow(WindowId window) override { active = window; }
  void SetStayOnTop(WindowId window, bool onTop) override;
  Point WindowPosition(WindowId window) const override;
  Area ScreenArea(WindowId) const override { return screenArea; }

  void SetText(WindowId window, int widget, std::string_view text) override;
  std::string Text(WindowId window, int widget) const override;
  void SetChecked(WindowId window, int widget, bool checked) override;
  bool Checked(WindowId window, int widget) const override;
  void SetMenuChecked(WindowId window, int menuId, bool checked) override;
  // Whether the checkable menu item is ticked; false for any other.
  bool MenuChecked(WindowId window, int menuId) const;
  void SetSelected(WindowId window, int widget, int value) override;
  int Selected(WindowId window, int widget) const override;
  void AddItem(WindowId window, int widget, std::string_view text) override;
  void SetEnabled(WindowId window, int widget, bool enabled) override;
  void SetMenuEnabled(WindowId window, int menuId, bool enabled) override {
    Win(window).menuEnabled[menuId] = enabled;
  }
  void FocusWidget(WindowId window, int widget) override { Win(window).focused = widget; }
  void SetBackground(WindowId window, int widget, Colour colour) override;
  void SetStatusText(WindowId window, int field, std::string_view text) override;
  std::string StatusText(WindowId window, int field) const override;

  PixelCanvas& BeginDrawing(WindowId window, int canvas) override;
  void EndDrawing(WindowId window, int canvas) override;
  void EndDrawing(WindowId window, int canvas, PixelBox changed) override;
  static constexpr Colour kNeverShown = Rgb(255, 0, 255);
  MouseState Mouse(WindowId window, int canvas) const override;
  void SetGeometry(WindowId window, int widget, int x, int y, int width, int height) override;
  void StartTimer(WindowId window, int number, int milliseconds) override;

  // Take queued events until the handler answers Close or the queue runs dry.
  void Run(const Handler& route) override;
  void RunModal(WindowId window, const Handler& handler) override;
  void SetIdleHandler(IdleHandler handler) override { idle = std::move(handler); }

  // Test side.
  void Post(const Event& e) { queue.push_back(e); }
  // What the real loop does when it waits: calls the idle handler and gives its answer; -1
  // when there is none.
  int Idle() { return idle ? idle() : -1; }
  // What the real widget does on a user's click: toggles a check box, selects an option
  // button, then reports the Widget event. Returns that event.
  Event Click(WindowId window, int widget);
  Widget& W(WindowId window, int widget);
  const Widget& W(WindowId window, int widget) const;
  Window& Win(WindowId window) { return windows.at(window); }
  const Window& Win(WindowId window) const { return windows.at(window); }
  // The window opened with this title (0 if none is open).
  WindowId Find(std::string_view title) const;

  std::map<WindowId, Window> windows;
  std::deque<Event> queue;
  std::vector<Event> dropped;  // events a modal loop took and dropped
  MouseState mouse;            // what Mouse() reports
  Area screenArea{0, 0, 1920, 1080};  // what ScreenArea() reports for every window
  WindowId active = 0;
  int modalDepth = 0;
  bool keepScreens = false;
  int modalRunsOfModelessWindows = 0;  // RunModal of a window not described as modal
  IdleHandler idle;

 private:
  WindowId next = 1;
};

}  // namespace gw::ui
