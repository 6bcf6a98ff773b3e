/*
 * Edits the view's map by key and mouse: framing, copying, pasting, typing and undo. The session
 * in AppState is shared by all of it and says what is under way. Changes go straight into the map,
 * and CloseViewStep commits them to the history as one step, but not while a stroke or typing
 * runs. Commands such as undo and paste therefore call FinishViewWork first. ScreenEditMouse takes
 * the events that frame or end typing and leaves painting to its caller, which reports it through
 * PaintedByMouse.
 */
#include "view/screen_edit.h"

#include <algorithm>
#include <optional>
#include <string>

#include "stores/display_mode.h"
#include "view/view_drawing.h"
#include "view/view_editor.h"
#include "view/view_export.h"

namespace gw {

namespace {

constexpr Colour kFrameOn = Rgb(255, 220, 0);  // the rectangle's frame: yellow and black dashes
constexpr Colour kFrameOff = Rgb(0, 0, 0);
constexpr int kDash = 4;
constexpr Colour kCursorColour = Rgb(0, 255, 255);
constexpr Colour kInverseCursorColour = Rgb(255, 0, 255);
constexpr int kCursorBar = 3;  // rows of the bar under the cell

ViewEditSession& Session(App& app) {
  return app.st.viewEdit;
}

void Redraw(App& app) {
  DrawViewEditorWindow(app);
}

void EndTyping(App& app) {
  ViewEditSession& s = Session(app);
  if (!s.typing) return;
  // The cursor goes first, because CloseViewStep commits nothing while typing is set. All that was
  // typed since StartTyping so becomes one undo step.
  s.typing.reset();
  CloseViewStep(app);
  ShowViewTitle(app);
}

void CopySelection(App& app, bool cut) {
  AppState& st = app.st;
  if (!st.viewEdit.selection) return;
  // Copied before EmptyRect runs, or a cut would fill the clip with emptied cells. Without a
  // selection the earlier clip is kept.
  st.viewClip = CopyRect(st.view, *st.viewEdit.selection);
  if (!cut) return;
  EmptyRect(st.view, *st.viewEdit.selection);
  CloseViewStep(app);
  Redraw(app);
}

void EmptySelection(App& app) {
  AppState& st = app.st;
  if (!st.viewEdit.selection) return;
  EmptyRect(st.view, *st.viewEdit.selection);
  CloseViewStep(app);
  Redraw(app);
}

void Paste(App& app, PasteEmpty empty) {
  AppState& st = app.st;
  ViewEditSession& s = st.viewEdit;
  // The cell the mouse was last over goes before the selection's top-left corner. What was written
  // becomes the new selection, so a following cut or Delete acts on it; when nothing was written,
  // selection and history stay as they were.
  std::optional<MapCell> at = s.mouseCell;
  if (!at && s.selection) at = MapCell{s.selection->x, s.selection->y};
  if (!at || st.viewClip.Empty()) return;
  const std::optional<MapRect> written = PasteClip(st.view, st.viewClip, *at, empty);
  if (!written) return;
  s.selection = written;
  CloseViewStep(app);
  Redraw(app);
}

// Typing's own keys; false for a key typing does not take.
bool TypingKey(App& app, const ui::Event& e) {
  AppState& st = app.st;
  // Typing must be on, which ScreenEditKey checks before the call. EndTyping destroys this cursor,
  // so the reference must not be used after it.
  TypingCursor& cursor = *st.viewEdit.typing;
  const bool ctrl = (e.modifiers & ui::kCtrlKey) != 0;
  const bool alt = (e.modifiers & ui::kAltKey) != 0;
  switch (e.key) {
    case ui::key::kEscape:
      EndTyping(app);
      Redraw(app);
      return true;
    case ui::key::kBackspace:
      TypeBackspace(st.view, cursor);
      break;
    case ui::key::kReturn:
    case ui::key::kEnter:
      TypeReturn(cursor);
      break;
    case ui::key::kDelete:
      // While typing, Delete empties just the cursor's cell. The Delete in ScreenEditKey, which
      // empties the selection, is reached only when typing is off.
      st.view.At(cursor.x, cursor.y) = kViewEmpty;
      break;
    case ui::key::kLeft:
      MoveTyping(cursor, -1, 0);
      break;
    case ui::key::kRight:
      MoveTyping(cursor, 1, 0);
      break;
    case ui::key::kUp:
      MoveTyping(cursor, 0, -1);
      break;
    case ui::key::kDown:
      MoveTyping(cursor, 0, 1);
      break;
    default:
      if (ctrl && !alt && e.key == 'I') {
        cursor.inverse = !cursor.inverse;
        break;
      }
      // Refused keys go on to ScreenEditKey, so Ctrl+C, X and V work during typing too, and end
      // it.
      if (ctrl || alt || e.text == 0) return false;
      // In a mode of 64 glyphs the top bits of a cell are its colour: that of the range of the
      // glyph chosen in the overview.
      TypeCharacter(st.view, cursor, e.text,
                    ShownMode(st).glyphs == 64 ? std::optional<int>(st.selectedGlyph)
                                               : std::nullopt);
      break;
  }
  ShowViewTitle(app);
  Redraw(app);
  return true;
}

// Dashes along a line of `length` pixels from (x, y), across or down.
void DashedLine(ui::PixelCanvas& canvas, int x, int y, int length, bool across) {
  // The last dash is cut to fit: a length of 10 gives 4 yellow, 4 black and 2 yellow pixels.
  for (int i = 0; i < length; i += kDash) {
    const int n = std::min(kDash, length - i);
    const Colour c = (i / kDash) % 2 == 0 ? kFrameOn : kFrameOff;
    if (across)
      canvas.FillBox(x + i, y, n, 1, c);
    else
      canvas.FillBox(x, y + i, 1, n, c);
  }
}

}  // namespace

// Callers clear the stroke or the typing before they call this; while either is set the call does
// nothing and the changes wait for a later one.
void CloseViewStep(App& app) {
  AppState& st = app.st;
  if (st.viewEdit.stroke || st.viewEdit.typing) return;
  st.viewHistory.Commit(st.view);
}

void FinishViewWork(App& app) {
  EndTyping(app);
  ViewEditSession& s = Session(app);
  s.stroke = false;
  s.anchor.reset();
  // Reached with both typing and stroke cleared, so whatever is still pending is committed here.
  // If a button is still down, the next painting event starts a new step.
  CloseViewStep(app);
}

void UndoViewStep(App& app) {
  // Work under way becomes a step first, so that undo takes back the typing or the stroke just
  // made.
  FinishViewWork(app);
  if (app.st.viewHistory.Undo(app.st.view)) Redraw(app);
  ShowEditMenuState(app);
}

void RedoViewStep(App& app) {
  FinishViewWork(app);
  if (app.st.viewHistory.Redo(app.st.view)) Redraw(app);
  ShowEditMenuState(app);
}

void RegionFromSelection(App& app) {
  AppState& st = app.st;
  if (!st.viewEdit.selection) return;
  const std::optional<ExportRegion> region = RegionOfRect(*st.viewEdit.selection);
  if (!region) {
    app.dialogs.Message("Error!",
                        "An export region ends before the last column and the last row: the "
                        "selection lies only in them.");
    return;
  }
  st.exportRegion = *region;
  ShowExportRegion(app);
  Redraw(app);
}

void StartTyping(App& app) {
  AppState& st = app.st;
  // Earlier changes are committed before typing is set, which keeps them out of the typed text's
  // step. Typing then starts at the mouse's last cell, else at the selection's corner, else at (0,
  // 0).
  FinishViewWork(app);
  ViewEditSession& s = st.viewEdit;
  MapCell at{0, 0};
  if (s.mouseCell)
    at = *s.mouseCell;
  else if (s.selection)
    at = {s.selection->x, s.selection->y};
  s.typing = TypingAt(at.x, at.y);
  app.gui.FocusWidget(st.viewEditor, ve::kCanvas);
  ShowViewTitle(app);
  Redraw(app);
}

void ScreenEditKey(App& app, const ui::Event& e) {
  AppState& st = app.st;
  if (st.viewEdit.typing && TypingKey(app, e)) return;
  const bool ctrl = (e.modifiers & ui::kCtrlKey) != 0;
  const bool alt = (e.modifiers & ui::kAltKey) != 0;
  if (ctrl && (e.key == 'C' || e.key == 'X' || e.key == 'V')) {
    FinishViewWork(app);
    if (e.key == 'V')
      Paste(app, alt ? PasteEmpty::Keeps : PasteEmpty::Empties);
    else
      CopySelection(app, e.key == 'X');
  } else if (ctrl || alt) {
    return;
  } else if (e.key == 'T' && !st.viewEdit.typing) {
    StartTyping(app);
  } else if (e.key == ui::key::kDelete) {
    FinishViewWork(app);
    EmptySelection(app);
  } else if (e.key == ui::key::kEscape) {
    // An Escape during typing never gets here: it ends the typing and leaves the selection, and a
    // second one drops that.
    st.viewEdit.anchor.reset();
    st.viewEdit.selection.reset();
    Redraw(app);
  } else {
    return;
  }
  ShowEditMenuState(app);
}

// True means the event was used up here; false with a button down leaves it to be painted. A null
// cell keeps the last mouse cell and the selection, though a frame under way still takes the
// event.
bool ScreenEditMouse(App& app, const ui::Event& e, const MapCell* cell) {
  AppState& st = app.st;
  ViewEditSession& s = st.viewEdit;
  if (cell) s.mouseCell = *cell;
  // With no button down, whatever the press began is over: the anchor goes but the selection
  // stays, and a stroke is committed as one step.
  if (e.buttons == 0) {
    s.holdAfterTyping = false;
    s.anchor.reset();
    if (s.stroke) {
      s.stroke = false;
      CloseViewStep(app);
      ShowEditMenuState(app);
    }
    return false;
  }
  // The press that ended typing is swallowed until its release, so dragging on neither paints nor
  // frames.
  if (s.holdAfterTyping) return true;
  if (s.typing) {
    EndTyping(app);
    s.holdAfterTyping = true;
    Redraw(app);
    return true;
  }
  // Shift counts only at the start. Once the anchor is set the drag goes on framing without it,
  // and a drag that has painted cannot turn into a frame.
  const bool framing =
      s.anchor || (!s.stroke && e.buttons == ui::kLeftButton && (e.modifiers & ui::kShiftKey));
  if (!framing) {
    // The first painting event of a drag: what changed before is a step of its own.
    if (!s.stroke) CloseViewStep(app);
    return false;
  }
  if (cell) {
    if (!s.anchor) s.anchor = *cell;
    s.selection = RectBetween(*s.anchor, *cell);
    Redraw(app);
    ShowViewTitle(app);
  }
  return true;
}

void PaintedByMouse(App& app) {
  // Holds back the commit until the button is released, so a whole drag is undone at once.
  app.st.viewEdit.stroke = true;
}

void EndScreenEditing(App& app) {
  // Pending changes are committed while the session still exists. The history and the clip lie
  // outside it and outlive the reset.
  FinishViewWork(app);
  ViewEditSession& s = Session(app);
  s = ViewEditSession{};
}

void ShowEditMenuState(App& app) {
  const AppState& st = app.st;
  if (!st.ViewEditorOpen()) return;
  const bool typing = st.viewEdit.typing.has_value();
  // Undo is offered during typing whatever the history says, as UndoViewStep commits the typed
  // text before it undoes.
  app.gui.SetMenuEnabled(st.viewEditor, ve::kUndoItem, typing || st.viewHistory.CanUndo(st.view));
  app.gui.SetMenuEnabled(st.viewEditor, ve::kRedoItem, st.viewHistory.CanRedo(st.view));
  app.gui.SetMenuEnabled(st.viewEditor, ve::kRegionItem, st.viewEdit.selection.has_value());
}

void ShowViewTitle(App& app) {
  const AppState& st = app.st;
  if (!st.ViewEditorOpen()) return;
  const ViewEditSession& s = st.viewEdit;
  auto at = [](int x, int y) {
    return std::string(kViewEditorTitle) + "  (X: " + std::to_string(x) +
           ", Y: " + std::to_string(y) + ")";
  };
  // The typing cursor goes before the mouse, so the title names the cell the next character goes
  // to even when the mouse moves.
  if (s.typing)
    app.gui.SetWindowTitle(st.viewEditor, at(s.typing->x, s.typing->y) +
                                              (s.typing->inverse ? "  Typing inverse"
                                                                 : "  Typing"));
  else if (s.mouseCell)
    app.gui.SetWindowTitle(st.viewEditor, at(s.mouseCell->x, s.mouseCell->y));
  else
    app.gui.SetWindowTitle(st.viewEditor, kViewEditorTitle);
}

void DrawScreenEditMarks(ui::PixelCanvas& canvas, const AppState& st) {
  const ViewEditSession& s = st.viewEdit;
  if (s.selection) {
    const MapRect& r = *s.selection;
    const int x = kViewCellSize * r.x, y = kViewCellSize * r.y;
    const int w = kViewCellSize * r.width, h = kViewCellSize * r.height;
    DashedLine(canvas, x, y, w, true);
    // The far edges lie one pixel inside the selection: were cells 16 pixels wide, two cells from
    // column 3 would have their frame at x 48 and 79.
    DashedLine(canvas, x, y + h - 1, w, true);
    DashedLine(canvas, x, y, h, false);
    DashedLine(canvas, x + w - 1, y, h, false);
  }
  if (s.typing) {
    const Colour c = s.typing->inverse ? kInverseCursorColour : kCursorColour;
    const int x = kViewCellSize * s.typing->x, y = kViewCellSize * s.typing->y;
    DrawOutline(canvas, x, y, kViewCellSize - 1, kViewCellSize - 1, c);
    // The bar covers the lowest rows of the cell itself, so it does not run into the cell below.
    canvas.FillBox(x, y + kViewCellSize - kCursorBar, kViewCellSize, kCursorBar, c);
  }
}

}  // namespace gw
