#include <string>

#include "app/open_files.h"
#include "app/program.h"
#include "colour/colour_files.h"
#include "colour/colour_panel.h"
#include "colour/palette_picker.h"
#include "context/font_slot.h"
#include "context/main_window.h"
#include "context/set_ops.h"
#include "export/image_export.h"
#include "export/source_export.h"
#include "font/dual_viewer.h"
#include "font/font_files.h"
#include "font/glyph_mouse.h"
#include "font/glyph_ops.h"
#include "font/image_import.h"
#include "font/undo.h"
#include "project/project_file.h"
#include "sets/animation.h"
#include "sets/set_files.h"
#include "sets/set_mouse.h"
#include "sets/sets_viewer.h"
#include "view/view_editor.h"

namespace gw {

namespace {

constexpr int kGuardAfterDialog = 15;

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
  if (to < 1 || to > kSlots) return;
  SelectSlot(app, to);
  RedrawAll(app);
}

void StepSet(App& app, int step) {
  AppState& st = app.st;
  const int to = st.currentSet + step;
  if (to < 1 || to > kSets) return;
  st.currentSet = to;
  app.gui.SetText(st.mainWindow, mw::kSetLabel, std::to_string(to));
  RedrawAll(app);
}

void AskDefaultFont(App& app) {
  if (!app.dialogs.Question("Default font...", "Load Atari Default Font ?")) return;
  LoadDefaultFont(app.st.rawFont);
  UnpackFont(app.st.fonts, app.st.currentSlot, app.st.rawFont);
  RedrawAll(app);
}

void Undo(App& app) {
  if (app.st.undoCount <= 0 || app.st.editedGlyph == -1) return;
  RestoreUndo(app.st);
  RedrawAll(app);
}

void Redo(App& app) {
  if (app.st.redoCount <= 0 || app.st.editedGlyph == -1) return;
  RestoreRedo(app.st);
  RedrawAll(app);
}

void MenuItem(App& app, int id) {
  AppState& st = app.st;
  switch (id) {
    case mw::kOpenProject:
      LoadProject(app);
      RedrawAll(app);
      st.paintGuard = kGuardAfterDialog;
      break;
    case mw::kSaveProject:
      SaveProject(app, "zapisz");
      st.paintGuard = kGuardAfterDialog;
      break;
    case mw::kSaveProjectAs:
      SaveProject(app, "zapiszjako");
      st.paintGuard = kGuardAfterDialog;
      break;
    case mw::kAbout:
      ShowAbout(app);
      break;
    case mw::kLoadFont:
      LoadFontFile(app);
      RedrawAll(app);
      st.paintGuard = kGuardAfterDialog;
      break;
    case mw::kSaveFont:
      PackFont(st.fonts, -1, st.currentSlot, st.rawFont);
      SaveFontFile(app);
      st.paintGuard = kGuardAfterDialog;
      break;
    case mw::kSaveFontRange:
      SaveFontRange(app);
      st.paintGuard = kGuardAfterDialog;
      break;
    case mw::kDefaultAtariFont:
      AskDefaultFont(app);
      break;
    case mw::kImportImageItem:
      ImportFontImage(app);
      RedrawAll(app);
      st.paintGuard = kGuardAfterDialog;
      break;
    case mw::kNextFontItem:
      StepFont(app, +1);
      break;
    case mw::kPrevFontItem:
      StepFont(app, -1);
      break;
    case mw::kRotateItem:
      GlyphOperation(app, 3);
      break;
    case mw::kHMirrorItem:
      GlyphOperation(app, 4);
      break;
    case mw::kVMirrorItem:
      GlyphOperation(app, 5);
      break;
    case mw::kShiftLeftItem:
      GlyphOperation(app, 9);
      break;
    case mw::kShiftRightItem:
      GlyphOperation(app, 8);
      break;
    case mw::kShiftUpItem:
      GlyphOperation(app, 11);
      break;
    case mw::kShiftDownItem:
      GlyphOperation(app, 10);
      break;
    case mw::kInverseItem:
      GlyphOperation(app, 6);
      break;
    case mw::kClearItem:
      GlyphOperation(app, 7);
      break;
    case mw::kCopyItem:
      GlyphOperation(app, 2);
      break;
    case mw::kPasteItem:
      GlyphOperation(app, 1);
      break;
    case mw::kUndoItem:
      Undo(app);
      break;
    case mw::kRedoItem:
      Redo(app);
      break;
    case mw::kSetGridItem:
      st.setPreviewGrid = st.setPreviewGrid == kOn ? kOff : kOn;
      DrawMainCanvas(app, mw::kSetPreview);
      break;
    case mw::kNextSetItem:
      StepSet(app, +1);
      break;
    case mw::kPrevSetItem:
      StepSet(app, -1);
      break;
    case mw::kLoadSetItem:
      LoadSetFile(app, 1);
      break;
    case mw::kSaveSetItem:
      SaveSetFile(app, 1);
      break;
    case mw::kLoadAllSetsItem:
      LoadSetFile(app, 2);
      break;
    case mw::kSaveAllSetsItem:
      SaveSetFile(app, 2);
      break;
    case mw::kSetCopyItem:
      SetOperation(st, kCopySet);
      break;
    case mw::kSetPasteItem:
      SetOperation(st, kPasteSet);
      RedrawAll(app);
      break;
    case mw::kSetClearItem:
      SetOperation(st, kClearSet);
      RedrawAll(app);
      break;
    case mw::kSetClearBitsItem:
      SetOperation(st, kClearBits);
      RedrawAll(app);
      break;
    case mw::kExportSetBinItem:
      SaveSetFile(app, 3);
      break;
    default:
      break;
  }
}

// The register each "<" palette button opens the picker for.
int PickerRegister(int widget) {
  switch (widget) {
    case mw::kLumPicker:
      return kLum;
    case mw::kBakPicker:
      return kBak;
    case mw::kPf0Picker:
      return kPf0;
    case mw::kPf1Picker:
      return kPf1;
    case mw::kPf2Picker:
      return kPf2;
    case mw::kPf3Picker:
      return kPf3;
    default:
      return 0;
  }
}

void WidgetEvent(App& app, int widget) {
  AppState& st = app.st;
  const ui::WindowId w = st.mainWindow;
  if (const int reg = PickerRegister(widget)) {
    OpenPalettePicker(app, reg);
    StoreSlotColours(st);
    return;
  }
  switch (widget) {
    case mw::kStart:
      StartAnimation(app);
      break;
    case mw::kNormal:
      st.drawMode = DrawMode::Normal;
      RedrawAll(app);
      break;
    case mw::kMask:
      st.drawMode = DrawMode::Mask;
      RedrawAll(app);
      break;
    case mw::kSetCopy:
      SetOperation(st, kCopySet);
      break;
    case mw::kSetPaste:
      SetOperation(st, kPasteSet);
      RedrawAll(app);
      break;
    case mw::kSetsViewerButton:
      if (!st.SetsViewerOpen()) {
        OpenSetsViewer(app);
        DrawSetsViewerWindow(app);
      }
      break;
    case mw::kViewEditorButton:
      if (!st.ViewEditorOpen()) {
        OpenViewEditor(app);
        DrawViewEditorWindow(app);
      }
      break;
    case mw::kExportImage:
      OpenImageExport(app);
      st.paintGuard = kGuardAfterDialog;
      break;
    case mw::kSaveSet:
    case mw::kSaveAllSets:
      SaveSetFile(app, widget == mw::kSaveSet ? 1 : 2);
      st.paintGuard = kGuardAfterDialog;
      break;
    case mw::kLoadSet:
    case mw::kLoadAllSets:
      LoadSetFile(app, widget == mw::kLoadSet ? 1 : 2);
      st.paintGuard = kGuardAfterDialog;
      break;
    case mw::kExportSource:
      OpenSourceExport(app);
      break;
    case mw::kSaveColours:
      SaveColourFile(app);
      break;
    case mw::kLoadColours:
      LoadColourFile(app);
      break;
    case mw::kCopy:
      GlyphOperation(app, 2);
      break;
    case mw::kPaste:
      GlyphOperation(app, 1);
      break;
    case mw::kClear:
      GlyphOperation(app, 7);
      break;
    case mw::kInverse:
      GlyphOperation(app, 6);
      break;
    case mw::kHMirror:
      GlyphOperation(app, 4);
      break;
    case mw::kVMirror:
      GlyphOperation(app, 5);
      break;
    case mw::kRotate:
      GlyphOperation(app, 3);
      break;
    case mw::kShiftRight:
      GlyphOperation(app, 8);
      break;
    case mw::kShiftLeft:
      GlyphOperation(app, 9);
      break;
    case mw::kShiftUp:
      GlyphOperation(app, 11);
      break;
    case mw::kShiftDown:
      GlyphOperation(app, 10);
      break;
    case mw::kNextFont:
      StepFont(app, +1);
      break;
    case mw::kPrevFont:
      StepFont(app, -1);
      break;
    case mw::kNextSet:
      StepSet(app, +1);
      break;
    case mw::kPrevSet:
      StepSet(app, -1);
      break;
    case mw::kGridCheck:
      st.setEditorGrid = app.gui.Checked(w, mw::kGridCheck) ? kOn : kOff;
      DrawMainCanvas(app, mw::kSetEditor);
      break;
    case mw::kDrawOnSetCheck:
      st.drawOnSet = app.gui.Checked(w, mw::kDrawOnSetCheck) ? kOn : kOff;
      break;
    case mw::kLoadFnt:
      MenuItem(app, mw::kLoadFont);
      break;
    case mw::kSaveFnt:
      MenuItem(app, mw::kSaveFont);
      break;
    case mw::kSaveRange:
      MenuItem(app, mw::kSaveFontRange);
      break;
    case mw::kDefaultFont:
      MenuItem(app, mw::kDefaultAtariFont);
      break;
    case mw::kModeButton:
      ChangeDisplayMode(app);
      break;
    case mw::kDualViewerButton:
      if (!st.DualViewerOpen()) {
        OpenDualViewer(app);
        DrawDualViewerWindow(app);
      }
      break;
    default:
      break;
  }
}

void CanvasEvent(App& app, const ui::Event& e) {
  switch (e.id) {
    case mw::kSetEditor:
      SetEditorPress(app, e);
      break;
    case mw::kSetPreview:
      SetPreviewMouse(app, e);
      break;
    case mw::kGlyphEditor:
      GlyphEditorMouse(app, e);
      break;
    case mw::kOverview:
      FontOverviewMouse(app, e);
      break;
    case mw::kLumSwatch:
    case mw::kBakSwatch:
    case mw::kPf0Swatch:
    case mw::kPf1Swatch:
    case mw::kPf2Swatch:
    case mw::kPf3Swatch:
      SwatchClick(app, e);
      break;
    default:
      break;  // the selected-glyph preview, animation preview and clipboard swatch do nothing
  }
}

void KeyDown(App& app, int key) {
  AppState& st = app.st;
  if (key >= '1' && key <= '5') {
    st.heldRowKey = key;
  } else if (key == 'D') {
    const bool ticked = app.gui.Checked(st.mainWindow, mw::kDrawOnSetCheck);
    st.drawOnSet = ticked ? kOff : kOn;
    app.gui.SetChecked(st.mainWindow, mw::kDrawOnSetCheck, !ticked);
  }
}

}  // namespace

ui::Reply MainDispatch(App& app, const ui::Event& e) {
  AppState& st = app.st;
  if (st.paintGuard > 0) --st.paintGuard;
  switch (e.kind) {
    case ui::EventKind::Close:
      return AskExit(app);
    case ui::EventKind::Timer:
      if (e.id == kAnimTimer) AnimationTick(app);
      break;
    case ui::EventKind::KeyDown:
      KeyDown(app, e.key);
      break;
    case ui::EventKind::KeyUp:
      st.heldRowKey = 0;
      break;
    case ui::EventKind::Menu:
      if (e.id == mw::kExit) return AskExit(app);
      MenuItem(app, e.id);
      break;
    case ui::EventKind::Widget:
      WidgetEvent(app, e.id);
      break;
    case ui::EventKind::Drop:
      OpenFiles(app, e.paths, st.currentSlot);
      break;
    default:
      if (ui::IsMouseEvent(e.kind)) CanvasEvent(app, e);
      break;
  }
  return ui::Reply::Continue;
}

}  // namespace gw
