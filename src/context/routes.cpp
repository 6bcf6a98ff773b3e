/*
 * Checks that a window description and a list of routes agree, and sorts events into menu, widget
 * and canvas routes. RouteMismatches looks both ways, from the window's actions to the routes and
 * from the routes to the window, and returns a message for each disagreement, so an empty list
 * means that they match.
 */
#include "context/routes.h"

#include <algorithm>

namespace gw {

namespace {

const char* FromName(RouteFrom from) {
  switch (from) {
    case RouteFrom::Menu:
      return "menu item";
    case RouteFrom::Widget:
      return "widget";
    case RouteFrom::Canvas:
      return "canvas";
  }
  return "?";
}

std::string Named(RouteFrom from, int id, const std::string& caption = {}) {
  // Gives, for example, widget 13 "ROTATE", or just widget 13 when there is no caption.
  std::string s = std::string(FromName(from)) + " " + std::to_string(id);
  if (!caption.empty()) s += " \"" + caption + "\"";
  return s;
}

// Widgets whose every event is a user's action, so each needs a route.
bool MustRoute(ui::WidgetKind kind) {
  // Canvases and combo boxes are left out: a window may have them without a route.
  return kind == ui::WidgetKind::Button || kind == ui::WidgetKind::CheckBox ||
         kind == ui::WidgetKind::OptionButton;
}

}  // namespace

std::optional<RouteFrom> RouteFromOf(ui::EventKind kind) {
  if (kind == ui::EventKind::Menu) return RouteFrom::Menu;
  if (kind == ui::EventKind::Widget) return RouteFrom::Widget;
  if (ui::IsMouseEvent(kind)) return RouteFrom::Canvas;
  return std::nullopt;
}

std::vector<std::string> RouteMismatches(const ui::WindowDesc& desc,
                                         const std::vector<RouteId>& routes) {
  std::vector<std::string> found;
  // Compares both parts, since menu items and widgets are numbered separately: in the main window
  // 11 is both kRotateItem and kRmbBox.
  auto routed = [&](RouteFrom from, int id) {
    return std::any_of(routes.begin(), routes.end(),
                       [&](const RouteId& r) { return r.from == from && r.id == id; });
  };
  auto menuItem = [&](int id) -> const ui::MenuItem* {
    for (const ui::Menu& menu : desc.menus)
      for (const ui::MenuItem& item : menu.items)
        if (item.id == id) return &item;
    return nullptr;
  };
  auto widget = [&](int id) -> const ui::WidgetDesc* {
    for (const ui::WidgetDesc& w : desc.widgets)
      if (w.id == id) return &w;
    return nullptr;
  };

  for (const ui::Menu& menu : desc.menus)
    for (const ui::MenuItem& item : menu.items)
      if (item.id != -1 && !routed(RouteFrom::Menu, item.id))
        found.push_back(Named(RouteFrom::Menu, item.id, item.caption) + " has no route");
  for (const ui::Shortcut& key : desc.shortcuts)
    if (!routed(RouteFrom::Menu, key.menuId))
      found.push_back("shortcut " + key.keys + " raises " + Named(RouteFrom::Menu, key.menuId) +
                      ", which has no route");
  for (const ui::WidgetDesc& w : desc.widgets)
    if (MustRoute(w.kind) && !routed(RouteFrom::Widget, w.id))
      found.push_back(Named(RouteFrom::Widget, w.id, w.caption) + " has no route");

  for (size_t i = 0; i < routes.size(); ++i) {
    const RouteId& r = routes[i];
    bool known = false;
    if (r.from == RouteFrom::Menu) {
      known = menuItem(r.id) != nullptr;
    } else if (const ui::WidgetDesc* w = widget(r.id)) {
      // A canvas is known only to a Canvas route and any other widget only to a Widget route, so a
      // Widget route that names a canvas is reported.
      known = (w->kind == ui::WidgetKind::Canvas) == (r.from == RouteFrom::Canvas);
    }
    if (!known)
      found.push_back("a route names " + Named(r.from, r.id) + ", which the window has not");
    // Looking only at earlier routes reports a pair once, at its second place; three equal routes
    // give three messages.
    for (size_t j = 0; j < i; ++j)
      if (routes[j].from == r.from && routes[j].id == r.id)
        found.push_back(Named(r.from, r.id) + " is routed twice");
  }
  return found;
}

}  // namespace gw
