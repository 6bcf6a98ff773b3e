/*
 * Lets a rectangle of the view map be chosen by four numbers and writes it to a file, as glyph
 * bytes or as codes. The rectangle lives in the app state, not in the window, so it outlasts a
 * closed window and the exports need no window at all. One table ties each number's field, control
 * and region member together, and building, refreshing and editing all walk it. An edit in one
 * widget goes to the region, then to its partner widget, then to a redraw of the view.
 */
#include "view/view_export.h"

#include <string>
#include <utility>
#include <vector>

#include "context/routes.h"
#include "files/file_name.h"
#include "files/save_report.h"
#include "view/view_editor.h"

namespace gw {

namespace {

constexpr int kUpDownTop = 59;  // every up/down control reaches 59, Start Y and Height too

// One number of the region: its field, its up/down control, and what may be typed into it.
struct RegionNumber {
  int label, field, upDown;
  const char* caption;
  int x, y;  // the label's place; the field and its control follow it on the row
  // Caps typing only, not the control: 45 typed as Start Y becomes 39, while the control can still
  // set 45.
  int entryLimit;
  // A pointer to member, so the same two handlers serve all four numbers.
  int ExportRegion::*member;
};

constexpr RegionNumber kNumbers[] = {
    {vx::kStartXLabel, vx::kStartXField, vx::kStartXUpDown, "Start X:", 10, 20, 59,
     &ExportRegion::startX},
    {vx::kStartYLabel, vx::kStartYField, vx::kStartYUpDown, "Start Y:", 10, 50, 39,
     &ExportRegion::startY},
    {vx::kWidthLabel, vx::kWidthField, vx::kWidthUpDown, "Width:", 130, 20, 59,
     &ExportRegion::width},
    {vx::kHeightLabel, vx::kHeightField, vx::kHeightUpDown, "Height:", 130, 50, 39,
     &ExportRegion::height},
};

// The leading digits of a field as a number, no digits 0; stops growing past the limit, so a
// long run of digits cannot overflow.
int FieldNumber(const std::string& text, int limit) {
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    // With limit 39, "400" grows to 4, then 40, and stops there with its last digit unread. One
    // past the limit tells the caller "too large" apart from exactly 39.
    if (n > limit) return limit + 1;
  }
  return n;
}

struct ExportKind {
  const char* title;
  const char* patterns;
  const char* ending;
  // Decides which encoder Export calls, and whether the font is packed first.
  bool withFont;  // each cell as its glyph's eight row bytes (.bin), or as its code (.char)
};

constexpr ExportKind kBin = {"Save to bin (.bin)", "Set bin (*.bin)|*.bin|All files (*.*)|*.*",
                             ".bin", true};
constexpr ExportKind kChars = {"Save to char (.char)",
                               "Set char (*.char)|*.char|All files (*.*)|*.*", ".char", false};

// Shared by the buttons and the two public export functions. The region is checked before the
// dialog, so an invalid one asks for no name; an empty path means no file was chosen, and nothing
// is written.
void Export(App& app, const ExportKind& kind) {
  AppState& st = app.st;
  if (!IsValidRegion(st.exportRegion)) return;
  const ui::FileAnswer answer = app.dialogs.SaveFile({kind.title, "", kind.patterns, 0});
  if (answer.path.empty()) return;
  // Pattern 0 is the kind's own, which gets the ending; under "All files" the name stays as typed.
  const std::string path =
      answer.patternIndex == 0 ? WithEnding(answer.path, kind.ending) : answer.path;
  std::vector<std::uint8_t> bytes;
  if (kind.withFont) {
    // Must come before the encoding, which takes its glyph bytes from st.rawFont. The buffer
    // belongs to the app state, so its former contents are replaced; the .char branch leaves it
    // alone.
    PackFont(st.fonts, -1, st.currentSlot, st.rawFont);
    bytes = EncodeViewBin(st.view, st.exportRegion, st.rawFont);
  } else {
    bytes = EncodeViewChars(st.view, st.exportRegion);
  }
  SaveOrReport(app.dialogs, path, bytes);
}

// Typing leads here: the region and the control follow the field. An emptied field counts as 0,
// but its text is left empty so that a new number can be typed.
void FieldChanged(App& app, const RegionNumber& n) {
  AppState& st = app.st;
  const ui::WindowId w = st.viewExport;
  int value = FieldNumber(app.gui.Text(w, n.field), n.entryLimit);
  if (value > n.entryLimit) {
    value = n.entryLimit;
    // The text is rewritten only when it was over the limit, so 75 in Start X turns into 59 on
    // screen as well.
    app.gui.SetText(w, n.field, std::to_string(value));
  }
  st.exportRegion.*n.member = value;
  app.gui.SetSelected(w, n.upDown, value);
  DrawViewEditorWindow(app);
}

// The other direction: the control leads and the field's text is rewritten every time.
void UpDownChanged(App& app, const RegionNumber& n) {
  AppState& st = app.st;
  const ui::WindowId w = st.viewExport;
  // The control keeps to 0..59; a stray value is held to that range all the same.
  int value = app.gui.Selected(w, n.upDown);
  value = value < 0 ? 0 : value > kUpDownTop ? kUpDownTop : value;
  st.exportRegion.*n.member = value;
  app.gui.SetText(w, n.field, std::to_string(value));
  DrawViewEditorWindow(app);
}

enum class ExportAction { Cancel, SaveChars, SaveBin, RegionField, RegionUpDown };

// The four fields share one action and the four controls another; the event's ID then picks the
// row of kNumbers.
constexpr Route<ExportAction> kRoutes[] = {
    {RouteFrom::Widget, vx::kCancelButton, ExportAction::Cancel},
    {RouteFrom::Widget, vx::kSaveCharsButton, ExportAction::SaveChars},
    {RouteFrom::Widget, vx::kSaveBinButton, ExportAction::SaveBin},
    {RouteFrom::Widget, vx::kStartXField, ExportAction::RegionField},
    {RouteFrom::Widget, vx::kStartYField, ExportAction::RegionField},
    {RouteFrom::Widget, vx::kWidthField, ExportAction::RegionField},
    {RouteFrom::Widget, vx::kHeightField, ExportAction::RegionField},
    {RouteFrom::Widget, vx::kStartXUpDown, ExportAction::RegionUpDown},
    {RouteFrom::Widget, vx::kStartYUpDown, ExportAction::RegionUpDown},
    {RouteFrom::Widget, vx::kWidthUpDown, ExportAction::RegionUpDown},
    {RouteFrom::Widget, vx::kHeightUpDown, ExportAction::RegionUpDown},
};

// Zero marks the window as closed, which lets OpenViewExport open it again and makes
// ShowExportRegion do nothing. The region keeps its numbers.
ui::Reply CloseExport(App& app) {
  app.st.viewExport = 0;
  return ui::Reply::Close;
}

}  // namespace

ui::WindowDesc ViewExportDesc(const ExportRegion& region, ui::Point at) {
  using K = ui::WidgetKind;
  ui::WindowDesc d;
  d.title = kViewExportTitle;
  d.x = at.x;
  d.y = at.y;
  d.width = 250;
  d.height = 120;
  d.stayOnTop = true;
  // Each row spans 100 pixels from its label: for Start X the label is at 10, the field at 60 and
  // the control at 100 to 110, clear of the second column at 130.
  for (const RegionNumber& n : kNumbers) {
    const int value = region.*n.member;
    d.widgets.push_back(ui::MakeWidget(K::Text, n.label, n.x, n.y + 2, 50, 20, n.caption));
    d.widgets.push_back(
        ui::MakeWidget(K::DigitField, n.field, n.x + 50, n.y, 30, 20, std::to_string(value)));
    ui::WidgetDesc upDown = ui::MakeWidget(K::UpDown, n.upDown, n.x + 90, n.y, 10, 20);
    upDown.minimum = 0;
    upDown.maximum = kUpDownTop;
    upDown.value = value;
    d.widgets.push_back(upDown);
  }
  d.widgets.push_back(ui::MakeWidget(K::Button, vx::kCancelButton, 10, 90, 70, 20, "Cancel"));
  d.widgets.push_back(
      ui::MakeWidget(K::Button, vx::kSaveCharsButton, 90, 90, 70, 20, "Save chars"));
  d.widgets.push_back(ui::MakeWidget(K::Button, vx::kSaveBinButton, 170, 90, 70, 20, "Save bin"));
  return d;
}

void OpenViewExport(App& app, ui::Point at) {
  AppState& st = app.st;
  if (st.viewExport != 0) return;
  // The ID is stored first because ShowExportRegion reads it to find the window.
  st.viewExport = app.gui.OpenWindow(ViewExportDesc(st.exportRegion, at));
  app.viewExportHandler = ViewExportEvent;
  ShowExportRegion(app);
}

void ShowExportRegion(App& app) {
  const AppState& st = app.st;
  if (st.viewExport == 0) return;
  for (const RegionNumber& n : kNumbers) {
    app.gui.SetText(st.viewExport, n.field, std::to_string(st.exportRegion.*n.member));
    app.gui.SetSelected(st.viewExport, n.upDown, st.exportRegion.*n.member);
  }
}

ui::Reply ViewExportEvent(App& app, const ui::Event& e) {
  if (e.kind == ui::EventKind::Close) return CloseExport(app);
  const Route<ExportAction>* route = FindRoute(kRoutes, e);
  if (!route) return ui::Reply::Continue;
  switch (route->action) {
    case ExportAction::Cancel:
      return CloseExport(app);
    case ExportAction::SaveChars:
      Export(app, kChars);
      break;
    case ExportAction::SaveBin:
      Export(app, kBin);
      break;
    case ExportAction::RegionField:
      // Widget IDs are distinct, so at most one row matches.
      for (const RegionNumber& n : kNumbers)
        if (e.id == n.field) FieldChanged(app, n);
      break;
    case ExportAction::RegionUpDown:
      for (const RegionNumber& n : kNumbers)
        if (e.id == n.upDown) UpDownChanged(app, n);
      break;
  }
  return ui::Reply::Continue;
}

std::vector<RouteId> ViewExportRouteIds() {
  return RouteIdsOf(kRoutes);
}

void ExportViewBin(App& app) {
  Export(app, kBin);
}

void ExportViewChars(App& app) {
  Export(app, kChars);
}

}  // namespace gw
