/*
 * Runs the modal dialog that copies a run of glyphs from the current slot into a slot the user
 * picks. CopyRangeWindow gives RunModalWindow a description, a function that fills the lists and
 * an event handler. The handler reads the widgets when the copy button's route comes in, builds a
 * GlyphRange from them and passes it to CopyRangeToSlot. The main window is redrawn after the
 * dialog has ended, and only if that call returned more than zero.
 */
#include "font/range_copy_window.h"

#include <string>

#include "context/modal_window.h"
#include "font/font_range_window.h"
#include "font/glyph_merge.h"

namespace gw {

namespace {

enum class CopyAction { Nothing, Copy };

constexpr Route<CopyAction> kRoutes[] = {
    {RouteFrom::Widget, rc::kFrom, CopyAction::Nothing},  // read only by "Copy"
    {RouteFrom::Widget, rc::kTo, CopyAction::Nothing},
    {RouteFrom::Widget, rc::kSlot, CopyAction::Nothing},
    {RouteFrom::Widget, rc::kAt, CopyAction::Nothing},
    {RouteFrom::Widget, rc::kReplace, CopyAction::Nothing},
    {RouteFrom::Widget, rc::kOr, CopyAction::Nothing},
    {RouteFrom::Widget, rc::kCopy, CopyAction::Copy},
};

// Turns a list's selection into a glyph index within 0 to kGlyphs - 1: a negative selection
// becomes 0 and one past the end becomes the last glyph, so the range built from it stays inside a
// slot.
int ListGlyph(const ui::Gui& gui, ui::WindowId win, int list) {
  const int n = gui.Selected(win, list);
  return n < 0 ? 0 : n >= kGlyphs ? kGlyphs - 1 : n;
}

}  // namespace

ui::WindowDesc RangeCopyDesc(int x, int y) {
  using K = ui::WidgetKind;
  ui::WindowDesc d;
  d.modal = true;
  d.title = kRangeCopyTitle;
  d.x = x;
  d.y = y;
  d.width = 330;
  d.height = 80;
  d.widgets = {
      ui::MakeWidget(K::Text, rc::kFromLabel, 10, 12, 40, 20, "FROM"),
      ui::MakeWidget(K::ComboBox, rc::kFrom, 50, 10, 70, 20),
      ui::MakeWidget(K::Text, rc::kToLabel, 120, 12, 40, 20, "TO", ui::kCentred),
      ui::MakeWidget(K::ComboBox, rc::kTo, 160, 10, 70, 20),
      ui::MakeWidget(K::Text, rc::kSlotLabel, 10, 47, 40, 20, "Slot"),
      ui::MakeWidget(K::ComboBox, rc::kSlot, 50, 45, 70, 20),
      ui::MakeWidget(K::Text, rc::kAtLabel, 120, 47, 40, 20, "at", ui::kCentred),
      ui::MakeWidget(K::ComboBox, rc::kAt, 160, 45, 70, 20),
      ui::MakeWidget(K::OptionButton, rc::kReplace, 245, 5, 80, 20, "Replace",
                     ui::kGroupStart | ui::kChecked),
      ui::MakeWidget(K::OptionButton, rc::kOr, 245, 25, 80, 20, "OR"),
      ui::MakeWidget(K::Button, rc::kCopy, 245, 50, 75, 20, "Copy"),
  };
  return d;
}

void CopyRangeWindow(App& app) {
  ui::Gui& gui = app.gui;
  AppState& st = app.st;
  const ui::Point at = MainWindowPosition(app);
  bool copied = false;
  auto fill = [&](ui::WindowId win) {
    for (int n = 0; n < kGlyphs; ++n) {
      gui.AddItem(win, rc::kFrom, RangeItemText(n));
      gui.AddItem(win, rc::kTo, RangeItemText(n));
      gui.AddItem(win, rc::kAt, RangeItemText(n));
    }
    // Row r stands for slot r + 1, so the handler adds 1 to the selected row. It is also why row
    // currentSlot % kSlots is the slot after the current one; from the last slot it wraps to row
    // 0, slot 1.
    for (int slot = 1; slot <= kSlots; ++slot) gui.AddItem(win, rc::kSlot, std::to_string(slot));
    gui.SetSelected(win, rc::kFrom, 0);
    gui.SetSelected(win, rc::kTo, kGlyphs - 1);
    gui.SetSelected(win, rc::kAt, 0);
    // The next slot is the likelier target; the current one is there too, for moves inside it.
    gui.SetSelected(win, rc::kSlot, st.currentSlot % kSlots);
  };
  auto handle = [&](ui::WindowId win, const ui::Event& e) {
    if (e.kind == ui::EventKind::Close) return ui::Reply::Close;
    const Route<CopyAction>* route = FindRoute(kRoutes, e);
    if (!route || route->action != CopyAction::Copy) return ui::Reply::Continue;
    const GlyphRange range{st.currentSlot, ListGlyph(gui, win, rc::kFrom),
                           ListGlyph(gui, win, rc::kTo), gui.Selected(win, rc::kSlot) + 1,
                           ListGlyph(gui, win, rc::kAt)};
    // Equal ends pass as a range of one glyph. The test comes before the copy, so a refusal
    // changes nothing.
    if (range.last < range.first) {
      app.dialogs.Message("Error...", kReversedRange);
      return ui::Reply::Continue;
    }
    const RangeCopy how = gui.Checked(win, rc::kOr) ? RangeCopy::Or : RangeCopy::Replace;
    copied = CopyRangeToSlot(st, range, how) > 0;
    return ui::Reply::Close;
  };
  RunModalWindow(app, RangeCopyDesc(at.x + 300, at.y + 200), MainWhileModal::Disabled, fill,
                 handle);
  // The handler sets the flag through its reference capture; closing by the close box leaves it
  // false.
  if (copied) RedrawAll(app);
}

std::vector<RouteId> RangeCopyRouteIds() {
  return RouteIdsOf(kRoutes);
}

}  // namespace gw
