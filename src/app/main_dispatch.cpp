/*
 * Takes the events of the main window and carries out what they ask for. MainDispatch answers
 * closing, timers, keys and dropped files itself; other events are looked up in kMainRoutes, which
 * names a MainAction that Run carries out. Menu items and buttons meet in that one action, so a
 * change in Run reaches both. Most of the work is done by other modules on the shared AppState,
 * while this code decides when to redraw and keeps the paintGuard countdown going.
 */
#include <string>
#include <vector>

#include "app/open_files.h"
#include "app/program.h"
#include "colour/colour_files.h"
#include "colour/colour_panel.h"
#include "colour/palette_menu.h"
#include "colour/palette_picker.h"
#include "context/font_slot.h"
#include "context/main_window.h"
#include "context/routes.h"
#include "context/set_ops.h"
#include "export/image_export.h"
#include "export/source_export.h"
#include "font/disk_windows.h"
#include "font/dual_viewer.h"
#include "font/font_finder_window.h"
#include "font/font_files.h"
#include "font/glyph_mouse.h"
#include "font/glyph_merge.h"
#include "font/glyph_ops.h"
#include "font/image_import.h"
#include "font/range_copy_window.h"
#include "font/undo.h"
#include "project/project_file.h"
#include "sets/animation.h"
#include "sets/set_files.h"
#include "sets/set_mouse.h"
#include "sets/sets_viewer.h"
#include "view/view_editor.h"

namespace gw {

namespace {

// The value paintGuard gets after a guarded action. MainDispatch takes one off for each event it
// receives, so the count is back at 0 with the 15th event after the action, if no other guarded
// action sets it again meanwhile.
constexpr int kGuardAfterDialog = 15;

// Serves both the Exit menu item and the closing of the window, so the two ask alike. The question
// comes up whether or not anything was changed, since no state is looked at. Only a yes gives
// Close; any other answer keeps the program running.
ui::Reply AskExit(App& app) {
  return app.dialogs.Question("Exit...", "Exit? Unsaved changes will be lost!")
             ? ui::Reply::Close
             : ui::Reply::Continue;
}

void ShowAbout(App& app) {
  app.dialogs.Message("About...",
                      "          Glyphwright\r"
                      "           ver$ 1.01\r"
                      "\r"
                      "   Atari 8-bit font editor\r"
                      " fonts, sets, views, palettes");
}

// Next (+1) or previous (-1) font slot, with each slot's own display colours.
void StepFont(App& app, int step) {
  AppState& st = app.st;
  const int to = st.currentSlot + step;
  // The slots run from 1 to kSlots and do not wrap: a step back from slot 1 gives 0 and is dropped
  // before anything is selected or redrawn.
  if (to < 1 || to > kSlots) return;
  SelectSlot(app, to);
  RedrawAll(app);
}

void StepSet(App& app, int step) {
  AppState& st = app.st;
  // As with the font slots, there is no wrapping: from set kSets a step of +1 leaves the set, the
  // label and the canvases as they are.
  const int to = st.currentSet + step;
  if (to < 1 || to > kSets) return;
  st.currentSet = to;
  // The label is written here because RedrawAll is a separate step; currentSet, the label and the
  // canvases have to change together, or the window would name one set and show another.
  app.gui.SetText(st.mainWindow, mw::kSetLabel, std::to_string(to));
  RedrawAll(app);
}

void AskDefaultFont(App& app) {
  if (!app.dialogs.Question("Default font...", "Load Atari Default Font ?")) return;
  // The font is first put in rawFont and then unpacked into the current slot, so the previous
  // contents of both are replaced. Other slots are not touched. A no to the question returns
  // before either step.
  LoadDefaultFont(app.st.rawFont);
  UnpackFont(app.st.fonts, app.st.currentSlot, app.st.rawFont);
  RedrawAll(app);
}

void Undo(App& app) {
  // Both conditions must hold before RestoreUndo runs: there is a step to take back, and a glyph
  // is being edited, -1 standing for none. Otherwise the shortcut does nothing, not even a redraw.
  if (app.st.undoCount <= 0 || app.st.editedGlyph == -1) return;
  RestoreUndo(app.st);
  RedrawAll(app);
}

void Redo(App& app) {
  // The same two conditions as for Undo, with the count of steps that can be done again.
  if (app.st.redoCount <= 0 || app.st.editedGlyph == -1) return;
  RestoreRedo(app.st);
  RedrawAll(app);
}

// What the menu items, shortcuts, buttons and canvases of the main window do.
enum class MainAction {
  // For controls that need a route but do nothing when used, such as the two animation range
  // fields and the canvases that only show something.
  Nothing,
  OpenProject,
  SaveProject,
  SaveProjectAs,
  About,
  Exit,
  LoadFont,
  SaveFont,
  SaveFontRange,
  DefaultFont,
  ImportImage,
  OpenFromDiskImage,
  SaveFontToDiskImage,
  FindFontsInFile,
  NextFont,
  PrevFont,
  PasteGlyph,
  PasteGlyphOr,
  CopyRangeToSlot,
  CopyGlyph,
  RotateGlyph,
  HMirrorGlyph,
  VMirrorGlyph,
  InverseGlyph,
  ClearGlyph,
  ShiftGlyphRight,
  ShiftGlyphLeft,
  ShiftGlyphDown,
  ShiftGlyphUp,
  Undo,
  Redo,
  ToggleSetPreviewGrid,
  NextSet,
  PrevSet,
  LoadSet,
  SaveSet,
  LoadAllSets,
  SaveAllSets,
  CopySet,
  PasteSet,
  ClearSet,
  ClearSetBits,
  ExportSetBin,
  StartAnimation,
  DrawNormal,
  DrawMask,
  OpenSetsViewer,
  OpenViewEditor,
  OpenDualViewer,
  ExportImage,
  ExportSource,
  SaveColours,
  LoadColours,
  PickLum,
  PickBak,
  PickPf0,
  PickPf1,
  PickPf2,
  PickPf3,
  SetEditorGridFromBox,
  DrawOnSetFromBox,
  ChangeDisplayMode,
  SetEditorMouse,
  SetPreviewMouse,
  GlyphEditorMouse,
  OverviewMouse,
  SwatchClick,
  ShowBuiltInPalette,
  ShowPalPalette,
  ShowNtscPalette,
  LoadPaletteFile,
};

// One row of the table: where the event came from, the id of the control, and what to do. A new
// control needs a row here, since MainDispatch ignores an event without one; a new action also
// needs a case in Run.
struct MainRoute {
  RouteFrom from;
  int id;
  MainAction action;
  // PaintGuard is set afterwards: the action opened a file dialog or a modal window.
  bool guard = false;
};

constexpr RouteFrom kMenu = RouteFrom::Menu;
constexpr RouteFrom kWidget = RouteFrom::Widget;
constexpr RouteFrom kCanvas = RouteFrom::Canvas;
// Written as the fourth value of a row to turn the guard on. Rows that leave it out get the
// member's default, false.
constexpr bool kGuard = true;

// Every menu item (and so every shortcut), widget and canvas of the main window, and what it
// does. A button that does what a menu item does names the same action; only the guard may
// differ (the Set menu's file items set none).
constexpr MainRoute kMainRoutes[] = {
    {kMenu, mw::kOpenProject, MainAction::OpenProject, kGuard},
    {kMenu, mw::kSaveProject, MainAction::SaveProject, kGuard},
    {kMenu, mw::kSaveProjectAs, MainAction::SaveProjectAs, kGuard},
    {kMenu, mw::kAbout, MainAction::About},
    {kMenu, mw::kExit, MainAction::Exit},
    {kMenu, mw::kLoadFont, MainAction::LoadFont, kGuard},
    {kMenu, mw::kSaveFont, MainAction::SaveFont, kGuard},
    {kMenu, mw::kSaveFontRange, MainAction::SaveFontRange, kGuard},
    {kMenu, mw::kDefaultAtariFont, MainAction::DefaultFont},
    {kMenu, mw::kImportImageItem, MainAction::ImportImage, kGuard},
    {kMenu, mw::kOpenFromDiskItem, MainAction::OpenFromDiskImage, kGuard},
    {kMenu, mw::kSaveFontToDiskItem, MainAction::SaveFontToDiskImage, kGuard},
    {kMenu, mw::kFindFontsItem, MainAction::FindFontsInFile, kGuard},
    {kMenu, mw::kNextFontItem, MainAction::NextFont},
    {kMenu, mw::kPrevFontItem, MainAction::PrevFont},
    {kMenu, mw::kRotateItem, MainAction::RotateGlyph},
    {kMenu, mw::kHMirrorItem, MainAction::HMirrorGlyph},
    {kMenu, mw::kVMirrorItem, MainAction::VMirrorGlyph},
    {kMenu, mw::kShiftLeftItem, MainAction::ShiftGlyphLeft},
    {kMenu, mw::kShiftRightItem, MainAction::ShiftGlyphRight},
    {kMenu, mw::kShiftUpItem, MainAction::ShiftGlyphUp},
    {kMenu, mw::kShiftDownItem, MainAction::ShiftGlyphDown},
    {kMenu, mw::kInverseItem, MainAction::InverseGlyph},
    {kMenu, mw::kClearItem, MainAction::ClearGlyph},
    {kMenu, mw::kCopyItem, MainAction::CopyGlyph},
    {kMenu, mw::kPasteItem, MainAction::PasteGlyph},
    {kMenu, mw::kPasteOrItem, MainAction::PasteGlyphOr},
    {kMenu, mw::kCopyRangeItem, MainAction::CopyRangeToSlot, kGuard},
    {kMenu, mw::kUndoItem, MainAction::Undo},
    {kMenu, mw::kRedoItem, MainAction::Redo},
    {kMenu, mw::kSetGridItem, MainAction::ToggleSetPreviewGrid},
    {kMenu, mw::kNextSetItem, MainAction::NextSet},
    {kMenu, mw::kPrevSetItem, MainAction::PrevSet},
    {kMenu, mw::kLoadSetItem, MainAction::LoadSet},
    {kMenu, mw::kSaveSetItem, MainAction::SaveSet},
    {kMenu, mw::kLoadAllSetsItem, MainAction::LoadAllSets},
    {kMenu, mw::kSaveAllSetsItem, MainAction::SaveAllSets},
    {kMenu, mw::kSetCopyItem, MainAction::CopySet},
    {kMenu, mw::kSetPasteItem, MainAction::PasteSet},
    {kMenu, mw::kSetClearItem, MainAction::ClearSet},
    {kMenu, mw::kSetClearBitsItem, MainAction::ClearSetBits},
    {kMenu, mw::kExportSetBinItem, MainAction::ExportSetBin},
    {kMenu, mw::kBuiltInPaletteItem, MainAction::ShowBuiltInPalette},
    {kMenu, mw::kPalPaletteItem, MainAction::ShowPalPalette},
    {kMenu, mw::kNtscPaletteItem, MainAction::ShowNtscPalette},
    {kMenu, mw::kLoadPaletteItem, MainAction::LoadPaletteFile, kGuard},

    {kWidget, mw::kNextSet, MainAction::NextSet},
    {kWidget, mw::kPrevSet, MainAction::PrevSet},
    {kWidget, mw::kModeButton, MainAction::ChangeDisplayMode},
    {kWidget, mw::kRotate, MainAction::RotateGlyph},
    {kWidget, mw::kShiftDown, MainAction::ShiftGlyphDown},
    {kWidget, mw::kHMirror, MainAction::HMirrorGlyph},
    {kWidget, mw::kVMirror, MainAction::VMirrorGlyph},
    {kWidget, mw::kShiftRight, MainAction::ShiftGlyphRight},
    {kWidget, mw::kShiftLeft, MainAction::ShiftGlyphLeft},
    {kWidget, mw::kShiftUp, MainAction::ShiftGlyphUp},
    {kWidget, mw::kCopy, MainAction::CopyGlyph},
    {kWidget, mw::kPaste, MainAction::PasteGlyph},
    {kWidget, mw::kInverse, MainAction::InverseGlyph},
    {kWidget, mw::kClear, MainAction::ClearGlyph},
    {kWidget, mw::kSaveSet, MainAction::SaveSet, kGuard},
    {kWidget, mw::kLoadSet, MainAction::LoadSet, kGuard},
    {kWidget, mw::kSaveAllSets, MainAction::SaveAllSets, kGuard},
    {kWidget, mw::kLoadAllSets, MainAction::LoadAllSets, kGuard},
    {kWidget, mw::kLoadFnt, MainAction::LoadFont, kGuard},
    {kWidget, mw::kSaveFnt, MainAction::SaveFont, kGuard},
    {kWidget, mw::kDefaultFont, MainAction::DefaultFont},
    {kWidget, mw::kExportImage, MainAction::ExportImage, kGuard},
    {kWidget, mw::kExportSource, MainAction::ExportSource},
    {kWidget, mw::kSaveRange, MainAction::SaveFontRange, kGuard},
    {kWidget, mw::kStart, MainAction::StartAnimation},
    {kWidget, mw::kGridCheck, MainAction::SetEditorGridFromBox},
    {kWidget, mw::kPrevFont, MainAction::PrevFont},
    {kWidget, mw::kNextFont, MainAction::NextFont},
    {kWidget, mw::kLumPicker, MainAction::PickLum},
    {kWidget, mw::kPf0Picker, MainAction::PickPf0},
    {kWidget, mw::kPf2Picker, MainAction::PickPf2},
    {kWidget, mw::kBakPicker, MainAction::PickBak},
    {kWidget, mw::kPf1Picker, MainAction::PickPf1},
    {kWidget, mw::kPf3Picker, MainAction::PickPf3},
    {kWidget, mw::kLoadColours, MainAction::LoadColours},
    {kWidget, mw::kSaveColours, MainAction::SaveColours},
    {kWidget, mw::kNormal, MainAction::DrawNormal},
    {kWidget, mw::kMask, MainAction::DrawMask},
    {kWidget, mw::kViewEditorButton, MainAction::OpenViewEditor},
    {kWidget, mw::kSetCopy, MainAction::CopySet},
    {kWidget, mw::kSetPaste, MainAction::PasteSet},
    {kWidget, mw::kDrawOnSetCheck, MainAction::DrawOnSetFromBox},
    {kWidget, mw::kAnimStop, MainAction::Nothing},  // read only by the Start button
    {kWidget, mw::kAnimStart, MainAction::Nothing},
    {kWidget, mw::kSetsViewerButton, MainAction::OpenSetsViewer},
    {kWidget, mw::kDualViewerButton, MainAction::OpenDualViewer},

    {kCanvas, mw::kSetEditor, MainAction::SetEditorMouse},
    {kCanvas, mw::kSetPreview, MainAction::SetPreviewMouse},
    {kCanvas, mw::kOverview, MainAction::OverviewMouse},
    {kCanvas, mw::kGlyphEditor, MainAction::GlyphEditorMouse},
    {kCanvas, mw::kSelectedGlyph, MainAction::Nothing},
    {kCanvas, mw::kAnimPreview, MainAction::Nothing},
    {kCanvas, mw::kLumSwatch, MainAction::SwatchClick},
    {kCanvas, mw::kPf0Swatch, MainAction::SwatchClick},
    {kCanvas, mw::kPf2Swatch, MainAction::SwatchClick},
    {kCanvas, mw::kBakSwatch, MainAction::SwatchClick},
    {kCanvas, mw::kPf1Swatch, MainAction::SwatchClick},
    {kCanvas, mw::kPf3Swatch, MainAction::SwatchClick},
    {kCanvas, mw::kClipboardSwatch, MainAction::Nothing},
};

// The palette picker for a register, then the display colours kept as the current slot's.
void PickColour(App& app, int reg) {
  OpenPalettePicker(app, reg);
  // Has to come after the picker: stored earlier, the slot would keep the display colours from
  // before the choice.
  StoreSlotColours(app.st);
}

// Carries out one action. Exit returns the answer of AskExit; the other cases break out of the
// switch and return Continue. The event `e` matters only to the mouse and swatch cases, which pass
// it on. The switch has no default, so a compiler that warns about unhandled enumerators can point
// out an action added without a case.
ui::Reply Run(App& app, MainAction action, const ui::Event& e) {
  AppState& st = app.st;
  const ui::WindowId w = st.mainWindow;
  switch (action) {
    case MainAction::Nothing:
      break;
    case MainAction::OpenProject:
      LoadProject(app);
      // Runs whatever came of the load, as LoadProject's outcome is not looked at here. The same
      // holds for the font, image and font finder cases that redraw.
      RedrawAll(app);
      break;
    case MainAction::SaveProject:
      SaveProject(app, ProjectSave::Save);
      break;
    case MainAction::SaveProjectAs:
      SaveProject(app, ProjectSave::SaveAs);
      break;
    case MainAction::About:
      ShowAbout(app);
      break;
    case MainAction::Exit:
      return AskExit(app);
    case MainAction::LoadFont:
      LoadFontFile(app);
      RedrawAll(app);
      break;
    case MainAction::SaveFont:
      // Refreshes rawFont from the current slot before the save. rawFont is a shared buffer that,
      // for example, AskDefaultFont also fills, so without this step it could still hold an older
      // font than the one being edited.
      PackFont(st.fonts, -1, st.currentSlot, st.rawFont);
      SaveFontFile(app);
      break;
    case MainAction::SaveFontRange:
      SaveFontRange(app);
      break;
    case MainAction::DefaultFont:
      AskDefaultFont(app);
      break;
    case MainAction::ImportImage:
      ImportFontImage(app);
      RedrawAll(app);
      break;
    case MainAction::OpenFromDiskImage:
      OpenFromDiskImage(app);
      break;
    case MainAction::SaveFontToDiskImage:
      SaveFontToDiskImage(app);
      break;
    case MainAction::FindFontsInFile:
      FindFontsInFile(app);
      RedrawAll(app);
      break;
    case MainAction::NextFont:
      StepFont(app, +1);
      break;
    case MainAction::PrevFont:
      StepFont(app, -1);
      break;
    case MainAction::PasteGlyphOr:
      // Redraws only when PasteOrGlyph returns true. This paste does not go through GlyphOperation
      // as the plain one does, so the redraw is asked for here.
      if (PasteOrGlyph(st)) RedrawAll(app);
      break;
    case MainAction::CopyRangeToSlot:
      CopyRangeWindow(app);
      break;
    case MainAction::PasteGlyph:
      // This and the glyph cases below differ only in the GlyphOp they pass. None of them redraws
      // here, unlike the set operations further down.
      GlyphOperation(app, GlyphOp::Paste);
      break;
    case MainAction::CopyGlyph:
      GlyphOperation(app, GlyphOp::Copy);
      break;
    case MainAction::RotateGlyph:
      GlyphOperation(app, GlyphOp::Rotate);
      break;
    case MainAction::HMirrorGlyph:
      GlyphOperation(app, GlyphOp::HMirror);
      break;
    case MainAction::VMirrorGlyph:
      GlyphOperation(app, GlyphOp::VMirror);
      break;
    case MainAction::InverseGlyph:
      GlyphOperation(app, GlyphOp::Inverse);
      break;
    case MainAction::ClearGlyph:
      GlyphOperation(app, GlyphOp::Clear);
      break;
    case MainAction::ShiftGlyphRight:
      GlyphOperation(app, GlyphOp::ShiftRight);
      break;
    case MainAction::ShiftGlyphLeft:
      GlyphOperation(app, GlyphOp::ShiftLeft);
      break;
    case MainAction::ShiftGlyphDown:
      GlyphOperation(app, GlyphOp::ShiftDown);
      break;
    case MainAction::ShiftGlyphUp:
      GlyphOperation(app, GlyphOp::ShiftUp);
      break;
    case MainAction::Undo:
      Undo(app);
      break;
    case MainAction::Redo:
      Redo(app);
      break;
    case MainAction::ToggleSetPreviewGrid:
      // Flips between kOn and kOff, any value other than kOn becoming kOn. Only the set preview is
      // drawn again, since the flag is about its grid alone.
      st.setPreviewGrid = st.setPreviewGrid == kOn ? kOff : kOn;
      DrawMainCanvas(app, mw::kSetPreview);
      break;
    case MainAction::NextSet:
      StepSet(app, +1);
      break;
    case MainAction::PrevSet:
      StepSet(app, -1);
      break;
    case MainAction::LoadSet:
      // One set and all sets share the same load and save functions, told apart by the
      // SetFileKind. ExportSetBin below uses the save function too, with a third kind.
      LoadSetFile(app, SetFileKind::OneSet);
      break;
    case MainAction::SaveSet:
      SaveSetFile(app, SetFileKind::OneSet);
      break;
    case MainAction::LoadAllSets:
      LoadSetFile(app, SetFileKind::AllSets);
      break;
    case MainAction::SaveAllSets:
      SaveSetFile(app, SetFileKind::AllSets);
      break;
    case MainAction::CopySet:
      // Copy is the one set operation here without a redraw; Paste, Clear and ClearBits are each
      // followed by RedrawAll.
      SetOperation(st, SetOp::Copy);
      break;
    case MainAction::PasteSet:
      SetOperation(st, SetOp::Paste);
      RedrawAll(app);
      break;
    case MainAction::ClearSet:
      SetOperation(st, SetOp::Clear);
      RedrawAll(app);
      break;
    case MainAction::ClearSetBits:
      SetOperation(st, SetOp::ClearBits);
      RedrawAll(app);
      break;
    case MainAction::ExportSetBin:
      SaveSetFile(app, SetFileKind::SetBin);
      break;
    case MainAction::StartAnimation:
      StartAnimation(app);
      break;
    case MainAction::DrawNormal:
      st.drawMode = DrawMode::Normal;
      RedrawAll(app);
      break;
    case MainAction::DrawMask:
      st.drawMode = DrawMode::Mask;
      RedrawAll(app);
      break;
    case MainAction::OpenSetsViewer:
      // At most one of these viewers is opened: pressing the button while it is open does nothing.
      // The window is opened before it is drawn, as the drawing needs it to exist. The view editor
      // and the dual viewer below follow the same pattern.
      if (!st.SetsViewerOpen()) {
        OpenSetsViewer(app);
        DrawSetsViewerWindow(app);
      }
      break;
    case MainAction::OpenViewEditor:
      if (!st.ViewEditorOpen()) {
        OpenViewEditor(app);
        DrawViewEditorWindow(app);
      }
      break;
    case MainAction::OpenDualViewer:
      if (!st.DualViewerOpen()) {
        OpenDualViewer(app);
        DrawDualViewerWindow(app);
      }
      break;
    case MainAction::ExportImage:
      OpenImageExport(app);
      break;
    case MainAction::ExportSource:
      OpenSourceExport(app);
      break;
    case MainAction::SaveColours:
      SaveColourFile(app);
      break;
    case MainAction::LoadColours:
      LoadColourFile(app);
      break;
    case MainAction::PickLum:
      // Each picker button passes its own register to PickColour, so a row naming the wrong Pick
      // action would change another register's colour.
      PickColour(app, kLum);
      break;
    case MainAction::PickBak:
      PickColour(app, kBak);
      break;
    case MainAction::PickPf0:
      PickColour(app, kPf0);
      break;
    case MainAction::PickPf1:
      PickColour(app, kPf1);
      break;
    case MainAction::PickPf2:
      PickColour(app, kPf2);
      break;
    case MainAction::PickPf3:
      PickColour(app, kPf3);
      break;
    case MainAction::ShowBuiltInPalette:
      // A palette chosen by its kind needs no file contents, so the second member stays empty.
      // Loading one from a file has its own action below.
      ChoosePalette(app, {PaletteKind::BuiltIn, {}});
      break;
    case MainAction::ShowPalPalette:
      ChoosePalette(app, {PaletteKind::Pal, {}});
      break;
    case MainAction::ShowNtscPalette:
      ChoosePalette(app, {PaletteKind::Ntsc, {}});
      break;
    case MainAction::LoadPaletteFile:
      LoadPaletteFile(app);
      break;
    case MainAction::SetEditorGridFromBox:
      // Copies the state of the box instead of flipping the flag, so the two agree after every
      // click.
      st.setEditorGrid = app.gui.Checked(w, mw::kGridCheck) ? kOn : kOff;
      DrawMainCanvas(app, mw::kSetEditor);
      break;
    case MainAction::DrawOnSetFromBox:
      // Only the flag changes, with no redraw. The D key in KeyDown sets the same flag and has to
      // move the box itself.
      st.drawOnSet = app.gui.Checked(w, mw::kDrawOnSetCheck) ? kOn : kOff;
      break;
    case MainAction::ChangeDisplayMode:
      ChangeDisplayMode(app);
      break;
    case MainAction::SetEditorMouse:
      SetEditorPress(app, e);
      break;
    case MainAction::SetPreviewMouse:
      SetPreviewMouse(app, e);
      break;
    case MainAction::GlyphEditorMouse:
      GlyphEditorMouse(app, e);
      break;
    case MainAction::OverviewMouse:
      FontOverviewMouse(app, e);
      break;
    case MainAction::SwatchClick:
      SwatchClick(app, e);
      break;
  }
  return ui::Reply::Continue;
}

// The raw keys the dispatch watches: the digits 1-5 hold a set row, D toggles drawing on the set.
void KeyDown(App& app, int key) {
  AppState& st = app.st;
  if (key >= '1' && key <= '5') {
    // Keeps the key's character code, not the row number: pressing 1 stores '1', which is 49. A
    // second digit pressed replaces the first, and 0, set on KeyUp, means that no row is held.
    st.heldRowKey = key;
  } else if (key == 'D') {
    // Starts from the box, not from drawOnSet, then sets both to the opposite: with the box
    // ticked, the flag becomes kOff and the tick is removed. Changing just one would leave the
    // window showing the wrong state.
    const bool ticked = app.gui.Checked(st.mainWindow, mw::kDrawOnSetCheck);
    st.drawOnSet = ticked ? kOff : kOn;
    app.gui.SetChecked(st.mainWindow, mw::kDrawOnSetCheck, !ticked);
  }
}

}  // namespace

ui::Reply MainDispatch(App& app, const ui::Event& e) {
  AppState& st = app.st;
  // Comes before the switch so that every event counts, also those that return early or have no
  // route. The test keeps the count from going below 0.
  if (st.paintGuard > 0) --st.paintGuard;
  switch (e.kind) {
    case ui::EventKind::Close:
      return AskExit(app);
    case ui::EventKind::Timer:
      // Ticks of any other timer are ignored.
      if (e.id == kAnimTimer) AnimationTick(app);
      return ui::Reply::Continue;
    case ui::EventKind::KeyDown:
      KeyDown(app, e.key);
      return ui::Reply::Continue;
    case ui::EventKind::KeyUp:
      // Clears the held row at the release of any key, as the key's code is not compared.
      st.heldRowKey = 0;
      return ui::Reply::Continue;
    case ui::EventKind::Drop:
      // Dropped files are opened with the current slot as the starting point; they need no route
      // in the table.
      OpenFiles(app, e.paths, st.currentSlot);
      return ui::Reply::Continue;
    default:
      break;
  }
  const MainRoute* route = FindRoute(kMainRoutes, e);
  // An event from a control that is not in the table has no effect beyond the countdown above.
  if (!route) return ui::Reply::Continue;
  const ui::Reply reply = Run(app, route->action, e);
  // Set after Run has returned, so the full 15 counts from the end of the action, whatever events
  // came through here while a dialog was open. It is set even if the user cancelled, as the
  // action's outcome is not asked for.
  if (route->guard) st.paintGuard = kGuardAfterDialog;
  return reply;
}

// Gives the ids out of the table itself, so the list cannot drift from what MainDispatch looks up.
// Rows whose action is Nothing are part of that table too.
std::vector<RouteId> MainRouteIds() {
  return RouteIdsOf(kMainRoutes);
}

}  // namespace gw
