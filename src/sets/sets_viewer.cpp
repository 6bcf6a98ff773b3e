/*
 * Runs the sets viewer, a window with a strip of ten neighbouring sets, their labels and a scroll
 * bar. Its event handler looks up a route and either scrolls or makes the clicked set current. The
 * labels, the strip and the set picked by a click all follow from viewerFirstSet, so a change to
 * it needs new labels and a redraw.
 */
#include "sets/sets_viewer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "context/main_window.h"
#include "context/routes.h"
#include "sets/set_drawing.h"

namespace gw {

namespace {

constexpr int kShown = 10;
constexpr int kLastFirstSet = kSets - kShown + 1;  // 91: the scroll bar's last position

void ShowLabels(App& app) {
  for (int i = 0; i < kShown; ++i)
    app.gui.SetText(app.st.setsViewer, sv::kFirstLabel + i,
                    "SET: " + std::to_string(app.st.viewerFirstSet + i));
}

// The left button on the strip: the set under the mouse becomes the current set.
void StripMouse(App& app, const ui::Event& e) {
  AppState& st = app.st;
  if (st.clickSkip > 0) {
    --st.clickSkip;
    return;
  }
  if (e.buttons != ui::kLeftButton) return;
  const int id = FindRegion(st.regions, hit::kSetsViewer, hit::kSetsViewer + kShown - 1, e.x, e.y);
  if (id < 0) return;
  // The region's offset counts squares from the left: with first set 41, a click on the fourth
  // square has offset 3 and picks set 44.
  st.currentSet = std::clamp(st.viewerFirstSet + (id - hit::kSetsViewer), 1, kSets);
  app.gui.SetText(st.mainWindow, mw::kSetLabel, std::to_string(st.currentSet));
  RedrawAll(app);
}

enum class ViewerAction { Scroll, PickSet };

constexpr Route<ViewerAction> kRoutes[] = {
    {RouteFrom::Widget, sv::kScrollBar, ViewerAction::Scroll},
    {RouteFrom::Canvas, sv::kStrip, ViewerAction::PickSet},
};

}  // namespace

ui::WindowDesc SetsViewerDesc() {
  using K = ui::WidgetKind;
  ui::WindowDesc d;
  d.title = kSetsViewerTitle;
  d.x = 10;
  d.y = 10;
  d.width = 820;
  d.height = 150;
  ui::WidgetDesc strip;
  strip.kind = K::Canvas;
  strip.id = sv::kStrip;
  strip.x = 10;
  strip.y = 10;
  strip.width = 800;
  strip.height = 80;
  d.widgets.push_back(strip);
  for (int i = 0; i < kShown; ++i) {
    ui::WidgetDesc label;
    label.kind = K::Text;
    label.id = sv::kFirstLabel + i;
    // The strip also starts at x = 10 and gives each set 80 pixels, so label i lies under square
    // i; the fourth is at 10 + 80 * 3 = 250.
    label.x = 10 + 80 * i;
    label.y = 90;
    label.width = 80;
    label.height = 20;
    label.caption = "SET: " + std::to_string(1 + i);
    label.flags = ui::kCentred | ui::kBorder;
    d.widgets.push_back(label);
  }
  ui::WidgetDesc bar;
  bar.kind = K::ScrollBar;
  bar.id = sv::kScrollBar;
  bar.x = 10;
  bar.y = 120;
  bar.width = 800;
  bar.height = 20;
  bar.minimum = 1;
  bar.maximum = kSets;
  bar.page = kShown;
  bar.value = 1;
  d.widgets.push_back(bar);
  return d;
}

void OpenSetsViewer(App& app) {
  AppState& st = app.st;
  if (st.SetsViewerOpen()) return;
  st.viewerFirstSet = 1;
  // The window handle must be stored before the labels and the strip are drawn, because both calls
  // address the window through it.
  st.setsViewer = app.gui.OpenWindow(SetsViewerDesc());
  app.setsViewerHandler = SetsViewerEvent;
  ShowLabels(app);
  DrawSetsViewerWindow(app);
}

ui::Reply SetsViewerEvent(App& app, const ui::Event& e) {
  AppState& st = app.st;
  if (e.kind == ui::EventKind::Close) {
    st.setsViewer = 0;
    return ui::Reply::Close;
  }
  const Route<ViewerAction>* route = FindRoute(kRoutes, e);
  if (!route) return ui::Reply::Continue;
  switch (route->action) {
    case ViewerAction::Scroll:
      // Clamped so that all ten sets shown exist: a first set of 95 would run on to 104, past the
      // last set.
      st.viewerFirstSet =
          std::clamp(app.gui.Selected(st.setsViewer, sv::kScrollBar), 1, kLastFirstSet);
      ShowLabels(app);
      DrawSetsViewerWindow(app);
      break;
    case ViewerAction::PickSet:
      StripMouse(app, e);
      break;
  }
  return ui::Reply::Continue;
}

std::vector<RouteId> SetsViewerRouteIds() {
  return RouteIdsOf(kRoutes);
}

void DrawSetsViewerWindow(App& app) {
  if (!app.st.SetsViewerOpen()) return;
  // The strip is drawn again only when this snapshot differs from the last one. Whatever
  // DrawSetsViewer reads from the state must therefore be in SetsViewerShown too, or a change to
  // it would leave the old picture standing.
  app.drawn.Draw(
      app.gui, app.st.setsViewer, sv::kStrip, SetsViewerShownOf(app.st),
      [&](ui::PixelCanvas& canvas) { DrawSetsViewer(canvas, app.st); },
      WholeUnlessSame<SetsViewerShown>);
}

}  // namespace gw
