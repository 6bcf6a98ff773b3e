/*
 * Runs the view editor window from its opening to its closing and turns its events into changes of
 * the map and of the view's settings. ViewEditorEvent deals with closing, resizing, dropped files
 * and keys itself and looks up the other events in kRoutes. A routed action goes through
 * RunAsStep, which puts the undo bookkeeping around Run, so a new action that changes cells
 * belongs in that path. The functions share their state through AppState, where a window id of 0
 * means that the window is closed. What they change becomes visible through Draw, which also
 * refreshes the menus and the Atari preview.
 */
#include "view/view_editor.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "context/file_kinds.h"
#include "context/routes.h"
#include "sets/set_drawing.h"
#include "view/atari_preview.h"
#include "view/atari_run.h"
#include "view/screen_edit.h"
#include "view/screen_picture_files.h"
#include "view/view_drawing.h"
#include "view/view_export.h"
#include "view/view_file.h"

namespace gw {

namespace {

// The opening size is also the smallest one the window may be given, and PreviewPlace takes this
// width for the editor's.
constexpr int kWidth = 530;
constexpr int kHeight = 470;
// At this size Relayout gives the canvas 984 - 20 = 964 by 700 - 80 = 620 pixels.
constexpr int kMaxWidth = 984;
constexpr int kMaxHeight = 700;
constexpr int kBesideMain = 100;   // the editor opens this far right of and below the main window
constexpr int kBesideEditor = 50;  // the export window, from the editor

unsigned CheckedIf(int setting) {
  return setting == kOn ? ui::kChecked : 0u;
}

int Toggled(int setting) {
  return setting == kOn ? kOff : kOn;
}

// The screen modes of the "Screen" menu's items, from kScreenAsDisplayItem on.
std::vector<ScreenMode> ScreenMenuModes() {
  // An entry's index is its menu item's distance from kScreenAsDisplayItem. The ticks, the choice
  // of a mode and the building of the menu all count on this one order.
  std::vector<ScreenMode> modes = {kAsDisplayMode};
  for (const AnticMode& mode : kAnticModes) modes.push_back({mode.antic});
  // Sorting starts at the second entry so that "As the display mode" keeps index 0; the others
  // follow by rising ANTIC number.
  std::sort(modes.begin() + 1, modes.end(),
            [](ScreenMode a, ScreenMode b) { return a.antic < b.antic; });
  return modes;
}

const char* ScreenCaption(ScreenMode mode) {
  // The entry that follows the display mode has no row in the mode table, so a null row selects
  // its caption.
  const AnticMode* row = AnticModeOfNumber(mode.antic);
  return row ? row->caption : "As the display mode";
}

void TickScreenMode(App& app) {
  // Each item is set, ticked or not, which also removes the tick of the mode shown before.
  const std::vector<ScreenMode> modes = ScreenMenuModes();
  for (std::size_t i = 0; i < modes.size(); ++i)
    app.gui.SetMenuChecked(app.st.viewEditor, ve::kScreenAsDisplayItem + static_cast<int>(i),
                           modes[i] == app.st.screenMode);
}

// The view, the tick of its screen mode (which a file loaded may have changed) and the Atari
// preview, which shows what the view shows.
void Draw(App& app, std::optional<ui::Point> setAt) {
  // Callers may draw without asking whether the window exists; when it is closed, the menus and
  // the preview are left alone too.
  if (!app.st.ViewEditorOpen()) return;
  // ViewChanges compares this snapshot with an earlier one to find the boxes to paint again.
  // Whatever DrawView reads must therefore be in ViewShown as well, or a change of it could stay
  // unseen on the canvas.
  app.drawn.Draw(
      app.gui, app.st.viewEditor, ve::kCanvas, ViewShownOf(app.st, setAt),
      [&](ui::PixelCanvas& canvas) { DrawView(canvas, app.st, setAt); }, ViewChanges);
  TickScreenMode(app);
  ShowEditMenuState(app);
  DrawAtariPreviewWindow(app);
}

void ChooseScreenMode(App& app, int item) {
  const std::vector<ScreenMode> modes = ScreenMenuModes();
  // The item kScreenAsDisplayItem + 2 gives index 2, the mode with the second lowest ANTIC number,
  // as index 0 is the display mode's entry.
  const int i = item - ve::kScreenAsDisplayItem;
  if (i < 0 || i >= static_cast<int>(modes.size())) return;
  app.st.screenMode = modes[static_cast<std::size_t>(i)];
  Draw(app, std::nullopt);
}

// Ctrl+1 ... Ctrl+9 and Ctrl+0 show the row under the mouse in slot 1 ... 10, Ctrl+minus in the
// current slot again. Whether the key was one of them.
bool RowFontKey(App& app, const ui::Event& e) {
  // Ctrl has to be the only one of the three keys held, so Ctrl+Shift+1 or Ctrl+Alt+1 is not taken
  // here and goes on to ScreenEditKey. Other modifier bits do not matter.
  if ((e.modifiers & (ui::kCtrlKey | ui::kAltKey | ui::kShiftKey)) != ui::kCtrlKey) return false;
  int slot = 0;
  if (e.key >= '1' && e.key <= '9')
    slot = e.key - '0';
  else if (e.key == '0')
    slot = 10;
  else if (e.key == '-')
    slot = kNoRowFont;
  else
    return false;
  AppState& st = app.st;
  // With no cell under the mouse the key changes nothing but still counts as taken, so that
  // ScreenEditKey does not get it.
  if (!st.viewEdit.mouseCell) return true;
  const int row = st.viewEdit.mouseCell->y;
  if (row < 0 || row >= kViewRows) return true;
  st.rowFonts[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(slot);
  Draw(app, std::nullopt);
  return true;
}

// "Rows of the Region Use the Current Font": the export region's rows name no slot of their own.
void RegionRowsCurrent(App& app) {
  AppState& st = app.st;
  const ExportRegion& r = st.exportRegion;
  // The region is not checked for validity here, so its rows are cut to those of the map. Start Y
  // 3 and height 2 reset rows 3 and 4, and a height of 0 resets none.
  for (int row = std::max(0, r.startY); row < std::min(kViewRows, r.startY + r.height); ++row)
    st.rowFonts[static_cast<std::size_t>(row)] = kNoRowFont;
  Draw(app, std::nullopt);
}

ui::Reply Close(App& app) {
  AppState& st = app.st;
  // Open typing and a drag become steps first, while the editor's window id is still set.
  EndScreenEditing(app);
  st.viewEditor = 0;
  if (st.viewExport != 0) {
    // The export window and the preview do not outlive the editor. Their ids go back to 0 because
    // OpenExport and OpenPreview do nothing while an id is set.
    app.gui.CloseWindow(st.viewExport);
    st.viewExport = 0;
  }
  if (st.atariPreview != 0) {
    app.gui.CloseWindow(st.atariPreview);
    st.atariPreview = 0;
  }
  return ui::Reply::Close;
}

void SetOnTop(App& app, int setting) {
  // The setting is stored as well as applied, since ViewEditorDesc reads it when the window is
  // opened again. The check box is left to the caller.
  app.st.viewOnTop = setting;
  app.gui.SetStayOnTop(app.st.viewEditor, setting == kOn);
}

// The window's new inner size: the canvas takes what the widgets below it leave, and they
// follow the bottom and right edges.
void Relayout(App& app, int width, int height) {
  const ui::WindowId w = app.st.viewEditor;
  ui::Gui& gui = app.gui;
  // At a height of 470 the row of widgets starts at 425, and the canvas, 390 high from y 30, ends
  // 5 pixels above it at 420.
  const int row = height - 45;
  // The lower limit of 0 keeps a very small window from giving the canvas a negative size.
  gui.SetGeometry(w, ve::kCanvas, 10, 30, std::max(0, width - 20), std::max(0, height - 80));
  gui.SetGeometry(w, ve::kGridBox, 10, row, 40, 20);
  gui.SetGeometry(w, ve::kSetDrawBox, 60, row, 60, 20);
  gui.SetGeometry(w, ve::kOnTopBox, 130, row, 90, 20);
  // The buttons keep their distance from the right edge: a width of 530 puts them at 230, 330 and
  // 430, the places ViewEditorDesc gives them.
  gui.SetGeometry(w, ve::kClearButton, width - 300, row, 80, 20);
  gui.SetGeometry(w, ve::kLoadButton, width - 200, row, 90, 20);
  gui.SetGeometry(w, ve::kSaveButton, width - 100, row, 90, 20);
}

// The left button with "Set draw": the current set's filled cells over the map from (x, y)
// on, as far as the map reaches.
void StampSet(AppState& st, int x, int y) {
  const SetCells& set = st.sets.Set(st.currentSet);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      // Only the far edges need a test, because x and y come from a cell that was hit and are not
      // negative. A set that starts in the last column stamps just its first column.
      const int tx = x + c, ty = y + r;
      if (tx >= kViewColumns || ty >= kViewRows) continue;
      // The set is stored row by row, five cells to a row: row 1, column 2 is cell 7.
      const int cell = set[5 * r + c];
      if (IsGlyphCode(cell)) st.view.At(tx, ty) = cell;
    }
}

void CanvasMouse(App& app, const ui::Event& e) {
  AppState& st = app.st;
  // While the counter is above 0, each canvas event only counts it down. This comes first, so a
  // skipped event reaches neither the screen editing nor the painting.
  if (st.clickSkip > 0) {
    --st.clickSkip;
    return;
  }
  // The map's hit regions are numbered row by row, so an id 2 * kViewColumns + 5 above kViewMap is
  // the cell at column 5, row 2.
  const int id = FindRegion(st.regions, hit::kViewMap, hit::kViewMap + kViewCells - 1, e.x, e.y);
  const MapCell cell{(id - hit::kViewMap) % kViewColumns, (id - hit::kViewMap) / kViewColumns};
  // This call comes before the test of the id because ScreenEditMouse also has to see events
  // outside the map, such as the release that ends a painting drag. The cell computed above means
  // nothing then, so null is passed instead.
  if (ScreenEditMouse(app, e, id < 0 ? nullptr : &cell)) return;
  if (id < 0) return;
  const int x = cell.x;
  const int y = cell.y;
  const ui::Point corner{kViewCellSize * x, kViewCellSize * y};
  // The preview follows the mouse from here. When a button paints, the second Draw without a
  // corner takes it off again, so that the changed map is seen.
  if (st.viewSetDraw == kOn) Draw(app, corner);
  switch (e.buttons) {
    case ui::kLeftButton:
      if (st.viewSetDraw == kOn)
        StampSet(st, x, y);
      else
        st.view.At(x, y) = st.selectedGlyph;
      // The drag is noted after the cells have changed and before Draw, which refreshes the Edit
      // menu's undo and redo items.
      PaintedByMouse(app);
      Draw(app, std::nullopt);
      break;
    case ui::kRightButton:
      // The right and middle buttons work on the one cell under the mouse, with "Set draw" on or
      // off.
      st.view.At(x, y) = kViewEmpty;
      PaintedByMouse(app);
      Draw(app, std::nullopt);
      break;
    case ui::kMiddleButton:
      // An inverse cell is stored as its glyph code plus kViewInverseOffset.
      st.view.At(x, y) = st.selectedGlyph + kViewInverseOffset;
      PaintedByMouse(app);
      Draw(app, std::nullopt);
      break;
    default:
      break;  // no button, or several together
  }
  ShowViewTitle(app);
}

void OpenExport(App& app) {
  if (app.st.viewExport != 0) return;
  const ui::Point at = app.gui.WindowPosition(app.st.viewEditor);
  OpenViewExport(app, {at.x + kBesideEditor, at.y + kBesideEditor});
}

// Where the preview opens: right of the editor, so that both are seen at once; left of it when
// the screen ends first; else as far right as the screen lets the preview stand whole.
ui::Point PreviewPlace(ui::Point editor, const ui::Area& screen) {
  // The gap is 50 / 5 = 10 pixels, so for an editor at x 100 the first choice is 100 + 530 + 10 =
  // 640.
  constexpr int kGap = kBesideEditor / 5;
  const int right = editor.x + kWidth + kGap;
  const int screenEnd = screen.x + screen.width;
  // A screen width of 0 or less gives nothing to measure against, and the place on the right is
  // taken unchecked.
  if (screen.width <= 0 || right + kPreviewWindowWidth <= screenEnd) return {right, editor.y};
  const int left = editor.x - kGap - kPreviewWindowWidth;
  if (left >= screen.x) return {left, editor.y};
  // When the preview is wider than the screen, the maximum keeps its left edge on the screen and
  // lets the right one run over.
  return {std::max(screen.x, screenEnd - kPreviewWindowWidth), editor.y};
}

void OpenPreview(App& app) {
  if (app.st.atariPreview != 0) return;
  const ui::Point at = app.gui.WindowPosition(app.st.viewEditor);
  OpenAtariPreview(app, PreviewPlace(at, app.gui.ScreenArea(app.st.viewEditor)));
}

// What the menu items, widgets and canvas of the editor do.
enum class EditorAction {
  Load,
  Save,
  OpenExport,
  SaveAtariProgram,
  SaveAtariProgramToDisk,
  RunInEmulator,
  SaveScreenPicture,
  ImportScreenPicture,
  Close,
  Clear,
  Fill,
  ToggleGrid,
  ToggleSetDraw,
  ToggleOnTop,
  GridFromBox,
  SetDrawFromBox,
  OnTopFromBox,
  Paint,
  ChooseScreenMode,
  RegionRowsCurrent,
  ClearRowFonts,
  OpenPreview,
  Undo,
  Redo,
  RegionFromSelection,
  TypeText,
};

// Clear, Load and Save have one action for both menu item and button. The three switches have two
// each, because a menu item has to flip the setting while a check box has already changed and only
// needs reading.
constexpr Route<EditorAction> kRoutes[] = {
    {RouteFrom::Menu, ve::kLoadItem, EditorAction::Load},
    {RouteFrom::Menu, ve::kSaveItem, EditorAction::Save},
    {RouteFrom::Menu, ve::kExportItem, EditorAction::OpenExport},
    {RouteFrom::Menu, ve::kAtariProgramItem, EditorAction::SaveAtariProgram},
    {RouteFrom::Menu, ve::kAtariProgramToDiskItem, EditorAction::SaveAtariProgramToDisk},
    {RouteFrom::Menu, ve::kRunEmulatorItem, EditorAction::RunInEmulator},
    {RouteFrom::Menu, ve::kSaveScreenItem, EditorAction::SaveScreenPicture},
    {RouteFrom::Menu, ve::kImportScreenItem, EditorAction::ImportScreenPicture},
    {RouteFrom::Menu, ve::kExitItem, EditorAction::Close},
    {RouteFrom::Menu, ve::kClearItem, EditorAction::Clear},
    {RouteFrom::Menu, ve::kFillItem, EditorAction::Fill},
    {RouteFrom::Menu, ve::kGridItem, EditorAction::ToggleGrid},
    {RouteFrom::Menu, ve::kSetDrawItem, EditorAction::ToggleSetDraw},
    {RouteFrom::Menu, ve::kOnTopItem, EditorAction::ToggleOnTop},
    {RouteFrom::Menu, ve::kUndoItem, EditorAction::Undo},
    {RouteFrom::Menu, ve::kRedoItem, EditorAction::Redo},
    {RouteFrom::Menu, ve::kRegionItem, EditorAction::RegionFromSelection},
    {RouteFrom::Menu, ve::kTypeTextItem, EditorAction::TypeText},
    {RouteFrom::Widget, ve::kGridBox, EditorAction::GridFromBox},
    {RouteFrom::Widget, ve::kSetDrawBox, EditorAction::SetDrawFromBox},
    {RouteFrom::Widget, ve::kOnTopBox, EditorAction::OnTopFromBox},
    {RouteFrom::Widget, ve::kClearButton, EditorAction::Clear},
    {RouteFrom::Widget, ve::kLoadButton, EditorAction::Load},
    {RouteFrom::Widget, ve::kSaveButton, EditorAction::Save},
    {RouteFrom::Canvas, ve::kCanvas, EditorAction::Paint},
    {RouteFrom::Menu, ve::kScreenAsDisplayItem, EditorAction::ChooseScreenMode},
    {RouteFrom::Menu, ve::kScreenAsDisplayItem + 1, EditorAction::ChooseScreenMode},
    {RouteFrom::Menu, ve::kScreenAsDisplayItem + 2, EditorAction::ChooseScreenMode},
    {RouteFrom::Menu, ve::kScreenAsDisplayItem + 3, EditorAction::ChooseScreenMode},
    {RouteFrom::Menu, ve::kScreenAsDisplayItem + 4, EditorAction::ChooseScreenMode},
    {RouteFrom::Menu, ve::kScreenLastItem, EditorAction::ChooseScreenMode},
    {RouteFrom::Menu, ve::kAtariPreviewItem, EditorAction::OpenPreview},
    {RouteFrom::Menu, ve::kRegionRowsCurrentItem, EditorAction::RegionRowsCurrent},
    {RouteFrom::Menu, ve::kClearRowFontsItem, EditorAction::ClearRowFonts},
};
// A mode added to kAnticModes stops the build here until the range of item ids grows with it. The
// assertion counts ids only: the new item also needs its own line in kRoutes, or choosing it does
// nothing.
static_assert(ve::kScreenLastItem - ve::kScreenAsDisplayItem == kAnticModes.size(),
              "one item of the Screen menu for each mode, and one for the display mode's");

ui::Reply Run(App& app, EditorAction action, const ui::Event& e) {
  AppState& st = app.st;
  const ui::WindowId w = st.viewEditor;
  switch (action) {
    case EditorAction::Load:
      LoadViewFile(app);
      break;
    case EditorAction::Save:
      SaveViewFile(app);
      break;
    case EditorAction::OpenExport:
      OpenExport(app);
      break;
    case EditorAction::SaveAtariProgram:
      SaveAtariProgram(app);
      break;
    case EditorAction::SaveAtariProgramToDisk:
      SaveAtariProgramToDiskImage(app);
      break;
    case EditorAction::RunInEmulator:
      RunInEmulator(app);
      break;
    case EditorAction::SaveScreenPicture:
      SaveScreenPicture(app);
      break;
    case EditorAction::ImportScreenPicture:
      ImportScreenPicture(app);
      break;
    case EditorAction::Close:
      // Close is the one action that does not answer Continue, which tells RunAsStep that the
      // window is going away.
      return Close(app);
    case EditorAction::Clear:
      st.view.Clear();
      Draw(app, std::nullopt);
      break;
    case EditorAction::Fill:
      // EditedGlyph is -1 while no glyph is edited, which empties the map.
      st.view.Fill(IsViewValue(st.editedGlyph) ? st.editedGlyph : kViewEmpty);
      Draw(app, std::nullopt);
      break;
    case EditorAction::ToggleGrid:
      // From the menu the setting changes first and the check box is made to match it.
      st.viewGrid = Toggled(st.viewGrid);
      app.gui.SetChecked(w, ve::kGridBox, st.viewGrid == kOn);
      Draw(app, std::nullopt);
      break;
    case EditorAction::ToggleSetDraw:
      st.viewSetDraw = Toggled(st.viewSetDraw);
      app.gui.SetChecked(w, ve::kSetDrawBox, st.viewSetDraw == kOn);
      Draw(app, std::nullopt);
      break;
    case EditorAction::ToggleOnTop:
      SetOnTop(app, Toggled(st.viewOnTop));
      app.gui.SetChecked(w, ve::kOnTopBox, st.viewOnTop == kOn);
      break;
    case EditorAction::GridFromBox:
      // From the check box it goes the other way: the box holds the new value and the setting is
      // read from it.
      st.viewGrid = app.gui.Checked(w, ve::kGridBox) ? kOn : kOff;
      Draw(app, std::nullopt);
      break;
    case EditorAction::SetDrawFromBox:
      st.viewSetDraw = app.gui.Checked(w, ve::kSetDrawBox) ? kOn : kOff;
      Draw(app, std::nullopt);
      break;
    case EditorAction::OnTopFromBox:
      SetOnTop(app, app.gui.Checked(w, ve::kOnTopBox) ? kOn : kOff);
      break;
    case EditorAction::Paint:
      CanvasMouse(app, e);
      break;
    case EditorAction::ChooseScreenMode:
      // All items of the "Screen" menu share this action, so the event's id has to tell which mode
      // was chosen.
      ChooseScreenMode(app, e.id);
      break;
    case EditorAction::RegionRowsCurrent:
      RegionRowsCurrent(app);
      break;
    case EditorAction::ClearRowFonts:
      app.st.rowFonts = {};
      Draw(app, std::nullopt);
      break;
    case EditorAction::OpenPreview:
      OpenPreview(app);
      break;
    case EditorAction::Undo:
      UndoViewStep(app);
      break;
    case EditorAction::Redo:
      RedoViewStep(app);
      break;
    case EditorAction::RegionFromSelection:
      RegionFromSelection(app);
      break;
    case EditorAction::TypeText:
      StartTyping(app);
      break;
  }
  return ui::Reply::Continue;
}

// Whether typing, a drag and the framing of a rectangle go on through the action: the switches
// change no cell, and the canvas, undo, redo and typing look after their own work.
bool LeavesWorkOpen(EditorAction action) {
  switch (action) {
    case EditorAction::ToggleGrid:
    case EditorAction::ToggleSetDraw:
    case EditorAction::ToggleOnTop:
    case EditorAction::GridFromBox:
    case EditorAction::SetDrawFromBox:
    case EditorAction::OnTopFromBox:
    case EditorAction::Paint:
    case EditorAction::Undo:
    case EditorAction::Redo:
    case EditorAction::TypeText:
      return true;
    // An action not listed above ends open typing or a drag first. One that changes cells needs
    // this to get a step of its own.
    default:
      return false;
  }
}

// Every change of the map an action makes is one step of the view's undo.
ui::Reply RunAsStep(App& app, EditorAction action, const ui::Event& e) {
  // Without this, typed text still open would end up in the same undo step as the action's own
  // change.
  if (!LeavesWorkOpen(action)) FinishViewWork(app);
  const ui::Reply reply = Run(app, action, e);
  // After Close the editor's id is 0 and its work has already been ended, so there is no step to
  // close and no menu to update.
  if (reply == ui::Reply::Continue) {
    CloseViewStep(app);
    ShowEditMenuState(app);
  }
  return reply;
}

// Files dropped onto the editor: each view file loads into the map as "Load View" does.
void Dropped(App& app, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    // A file of another kind is reported and passed over; the rest of the dropped files are still
    // loaded.
    if (FileKindOf(path) != FileKind::View) {
      ReportCannotOpen(
          app.dialogs, path,
          std::string("The View Editor opens view files (") + RowOf(FileKind::View).ending + ")");
      continue;
    }
    // Among several files, the load's own message says which one it is about.
    if (paths.size() > 1) app.dialogs.messagePrefix = "Cannot open " + path + "\n";
    const LoadResult result = LoadViewFromFile(app, path);
    // The prefix is shared by later message boxes, so it must not outlast the load it was set for.
    app.dialogs.messagePrefix.clear();
    // An unreadable file is the one result reported from here.
    if (result == LoadResult::Unreadable)
      ReportCannotOpen(app.dialogs, path, UnreadableReason(path));
  }
}

}  // namespace

// The settings kept in the state decide the check marks, so an editor opened again shows the
// switches as they were left. Nothing is changed here; the caller opens the window.
ui::WindowDesc ViewEditorDesc(const AppState& st, ui::Point at) {
  using K = ui::WidgetKind;
  ui::WindowDesc d;
  d.title = kViewEditorTitle;
  d.x = at.x;
  d.y = at.y;
  d.width = kWidth;
  d.height = kHeight;
  d.resizable = true;
  d.minWidth = kWidth;
  d.minHeight = kHeight;
  d.maxWidth = kMaxWidth;
  d.maxHeight = kMaxHeight;
  d.minimiseButton = true;
  d.stayOnTop = st.viewOnTop == kOn;
  d.dropEndings = {RowOf(FileKind::View).ending};
  // Each shortcut names a menu item's id, so a key and its item lead to the same action. Redo has
  // two.
  d.shortcuts = {{"F9", ve::kRunEmulatorItem},
                 {"Ctrl+Z", ve::kUndoItem},
                 {"Ctrl+Y", ve::kRedoItem},
                 {"Ctrl+Shift+Z", ve::kRedoItem},
                 {"F8", ve::kAtariPreviewItem}};
  d.menus = {
      {"File",
       {{ve::kLoadItem, "Load View..."},
        {ve::kSaveItem, "Save View..."},
        {ve::kExportItem, "Export View..."},
        {ve::kAtariProgramItem, "Save Atari Program..."},
        {ve::kAtariProgramToDiskItem, "Save Atari Program to Disk Image..."},
        {ve::kRunEmulatorItem, "Run in Emulator\tF9"},
        {ve::kSaveScreenItem, "Save Screen Picture..."},
        {ve::kImportScreenItem, "Import Screen Picture..."},
        {ve::kExitItem, "Exit"}}},
      {"Options",
       {{ve::kClearItem, "Clear"},
        {ve::kFillItem, "Fill char"},
        {ve::kGridItem, "Grid On/Off"},
        {ve::kSetDrawItem, "Set draw"},
        {ve::kOnTopItem, "Always On Top"}}},
  };
  ui::Menu screen{"Screen", {}};
  const std::vector<ScreenMode> modes = ScreenMenuModes();
  // The item ids count up along the same list that ChooseScreenMode indexes.
  for (std::size_t i = 0; i < modes.size(); ++i)
    screen.items.push_back({ve::kScreenAsDisplayItem + static_cast<int>(i), ScreenCaption(modes[i]),
                            true, modes[i] == st.screenMode});
  screen.items.push_back({-1, ""});
  screen.items.push_back({ve::kAtariPreviewItem, "Atari Preview\tF8"});
  d.menus.push_back(std::move(screen));
  d.menus.push_back({"Rows",
                     {{ve::kRegionRowsCurrentItem, "Rows of the Region Use the Current Font"},
                      {ve::kClearRowFontsItem, "Clear Row Fonts"}}});
  d.menus.push_back({"Edit",
                     {{ve::kUndoItem, "Undo\tCtrl+Z"},
                      {ve::kRedoItem, "Redo\tCtrl+Y"},
                      {ve::kRegionItem, "Region from Selection"},
                      {ve::kTypeTextItem, "Type Text\tT"}}});
  // These places hold for the window as it opens, with a canvas of 32 x 24 cells of 16 pixels;
  // Relayout sets them anew on a resize.
  d.widgets = {
      ui::MakeWidget(K::Canvas, ve::kCanvas, 10, 30, 512, 384),
      ui::MakeWidget(K::CheckBox, ve::kGridBox, 10, 410, 40, 20, "Grid", CheckedIf(st.viewGrid)),
      ui::MakeWidget(K::CheckBox, ve::kSetDrawBox, 60, 410, 60, 20, "Set draw",
                     CheckedIf(st.viewSetDraw)),
      ui::MakeWidget(K::CheckBox, ve::kOnTopBox, 130, 410, 90, 20, "Always On Top",
                     CheckedIf(st.viewOnTop)),
      ui::MakeWidget(K::Button, ve::kClearButton, 230, 410, 80, 20, "Clear"),
      ui::MakeWidget(K::Button, ve::kLoadButton, 330, 410, 90, 20, "Load View"),
      ui::MakeWidget(K::Button, ve::kSaveButton, 430, 410, 90, 20, "Save View"),
  };
  return d;
}

void OpenViewEditor(App& app) {
  AppState& st = app.st;
  if (st.ViewEditorOpen()) return;
  const ui::Point main = app.gui.WindowPosition(st.mainWindow);
  st.viewEditor =
      app.gui.OpenWindow(ViewEditorDesc(st, {main.x + kBesideMain, main.y + kBesideMain}));
  // The export window is opened from the editor, so its handler is set here together with the
  // editor's.
  app.viewEditorHandler = ViewEditorEvent;
  app.viewExportHandler = ViewExportEvent;
  // Drawing has to wait until the new id is in the state, because Draw does nothing without it.
  DrawViewEditorWindow(app);
}

ui::Reply ViewEditorEvent(App& app, const ui::Event& e) {
  switch (e.kind) {
    case ui::EventKind::Close:
      return Close(app);
    case ui::EventKind::Resize:
      // A resize event carries the new inner width and height in x and y. The canvas gets its new
      // size before the view is drawn into it.
      Relayout(app, e.x, e.y);
      Draw(app, std::nullopt);
      return ui::Reply::Continue;
    case ui::EventKind::Drop:
      // Dropped files have no route, so the steps of RunAsStep are repeated around them.
      // CloseViewStep runs once, after the last file.
      FinishViewWork(app);
      Dropped(app, e.paths);
      CloseViewStep(app);
      ShowEditMenuState(app);
      return ui::Reply::Continue;
    case ui::EventKind::KeyDown:
      // The row font keys are tried first, and only a key they do not take reaches the typing and
      // clipboard keys.
      if (!RowFontKey(app, e)) ScreenEditKey(app, e);
      return ui::Reply::Continue;
    default:
      break;
  }
  const Route<EditorAction>* route = FindRoute(kRoutes, e);
  // An event without a route changes nothing and keeps the window open.
  return route ? RunAsStep(app, route->action, e) : ui::Reply::Continue;
}

std::vector<RouteId> ViewEditorRouteIds() {
  return RouteIdsOf(kRoutes);
}

void DrawViewEditorWindow(App& app) {
  Draw(app, std::nullopt);
}

// Shows the current set as a preview with its corner at the given canvas point. The form without a
// point draws the view without it and so takes the preview away.
void DrawViewEditorWindow(App& app, ui::Point setAt) {
  Draw(app, setAt);
}

}  // namespace gw
