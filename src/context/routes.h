#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/event.h"
#include "ui/gui.h"

namespace gw {

// What raises a routed event: a menu item (chosen, or raised by its shortcut), a widget that is
// not a canvas (a button, a check box, a list, a field), or a canvas (any of its mouse events).
enum class RouteFrom { Menu, Widget, Canvas };

// One line of a window's table of routes: the ID an event carries and the action it names.
// Every handler of a window reads its table; a button that does what a menu item does names
// the same action.
template <typename Action>
struct Route {
  RouteFrom from;
  int id;
  Action action;
};

// What an event is routed by, or nothing for the events a handler takes without a table (the
// close box, timers, keys, drops, resizing).
std::optional<RouteFrom> RouteFromOf(ui::EventKind kind);

// The line of `table` (an array of rows with `from` and `id`) that the event names, or null.
template <typename Row, std::size_t N>
const Row* FindRoute(const Row (&table)[N], const ui::Event& e) {
  const std::optional<RouteFrom> from = RouteFromOf(e.kind);
  if (!from) return nullptr;
  for (const Row& row : table)
    if (row.from == *from && row.id == e.id) return &row;
  return nullptr;
}

// The IDs a table routes, for checking it against its window's description.
struct RouteId {
  RouteFrom from;
  int id;
};
template <typename Row, std::size_t N>
std::vector<RouteId> RouteIdsOf(const Row (&table)[N]) {
  std::vector<RouteId> ids;
  for (const Row& row : table) ids.push_back({row.from, row.id});
  return ids;
}

// Where a table and its window's description disagree, a line each: a menu item, shortcut,
// button, check box or option button without a route; a route whose ID the description has
// not, or has as another kind of widget; an ID routed twice. Empty when they agree.
std::vector<std::string> RouteMismatches(const ui::WindowDesc& desc,
                                         const std::vector<RouteId>& routes);

}  // namespace gw
