#pragma once

#include <vector>

#include "context/app.h"
#include "context/routes.h"
#include "ui/gui.h"

namespace gw {

// Widgets and menu items of the view editor window.
namespace ve {
enum Widget {
  kCanvas = 1,
  kGridBox,
  kSetDrawBox,
  kOnTopBox,
  kClearButton,
  kLoadButton,
  kSaveButton
};
enum MenuId {
  kLoadItem = 10000,
  kSaveItem = 10001,
  kExportItem = 10002,
  kExitItem = 10003,
  kClearItem = 10004,
  kGridItem = 10005,
  kSetDrawItem = 10006,
  kOnTopItem = 10007,
  kFillItem = 10008,
  kAtariProgramItem = 10009,
  kRunEmulatorItem = 10010,
  kImportScreenItem = 10011,
  kSaveScreenItem = 10012,
  // The "Screen" menu: the screen mode as the display mode, then ANTIC 2, 4, 5, 6 and 7, in
  // the order of kAnticModes; then the preview.
  kScreenAsDisplayItem = 10013,
  kScreenLastItem = 10018,
  kAtariPreviewItem = 10019,
  // The "Edit" menu.
  kUndoItem = 10022,
  kRedoItem = 10023,
  kRegionItem = 10024,
  kTypeTextItem = 10025,
  kAtariProgramToDiskItem = 10026,  // after the designed items' numbers
};
}  // namespace ve

constexpr const char* kViewEditorTitle = "View Editor";

// The view editor window at `at` (the main window's position + 100, 100): the view canvas,
// the "Grid", "Set draw" and "Always On Top" check boxes as the switches stand, the three
// buttons and the "File", "Options", "Screen" and "Edit" menus, the screen mode's item ticked.
// Resizable from 530 x 470 to 984 x 700.
ui::WindowDesc ViewEditorDesc(const AppState& st, ui::Point at);

// Opens the view editor beside the main window and draws the map; does nothing while it is
// open. The switches and the map are as they were when it closed.
void OpenViewEditor(App& app);

// Every event of the view editor window. The close box and "Exit" close it, and the view
// export with it; the menus and widgets change the map and the switches; the canvas paints:
// the left button alone puts SelectedGlyph (or stamps the current set with "Set draw"), the
// right alone empties, the middle alone puts the inverse form (SelectedGlyph + 127); the title
// names the cell under the mouse. Canvas events do nothing while ClickSkip runs out. Shift with
// the left button frames a rectangle instead, and keys and the "Edit" menu undo, copy, paste
// and type (view/screen_edit.h).
ui::Reply ViewEditorEvent(App& app, const ui::Event& event);
// The IDs of the editor's table of routes.
std::vector<RouteId> ViewEditorRouteIds();

// Repaints the view while the editor is open; does nothing while it is closed.
void DrawViewEditorWindow(App& app);
// The same, with the current set drawn as a preview with its top-left corner at `setAt`.
void DrawViewEditorWindow(App& app, ui::Point setAt);

}  // namespace gw
