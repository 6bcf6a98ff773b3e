#pragma once

#include "context/app.h"
#include "stores/map_rect.h"
#include "ui/event.h"
#include "ui/pixel_canvas.h"

namespace gw {

// The view editor as a screen editor: its undo history, the framed rectangle with copy, cut,
// paste and empty, and typed text. The view editor's handler calls these; they keep their
// state in AppState's viewHistory, viewClip and viewEdit.

// Before and after every routed action of the editor: what changed the map since the last step
// (in the editor, or outside it) becomes a step, unless a drag or typing is still open.
void CloseViewStep(App& app);
// Typing and a drag end, each its own step, before anything else changes the map.
void FinishViewWork(App& app);

// "Undo" and "Redo" of the Edit menu (and Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z): open typing ends first.
void UndoViewStep(App& app);
void RedoViewStep(App& app);
// "Region from Selection": the export region becomes the framed rectangle as far as a region
// may reach; a frame that holds only the last column or row is refused with a message.
void RegionFromSelection(App& app);
// "Type Text" (and T): typing starts at the cell under the mouse (or the frame's corner, or the
// map's first cell) and the keyboard goes to the view.
void StartTyping(App& app);

// A key of the view editor window: typing's keys while it runs; otherwise T, Ctrl+C, Ctrl+X,
// Ctrl+V (Ctrl+Alt+V keeps the cells under empty ones), Delete and Escape.
void ScreenEditKey(App& app, const ui::Event& event);

// A canvas event before it paints. Answers true when the event is taken here and must not
// paint: a Shift drag that frames a rectangle, or the click that ends typing (and its drag).
// `cell` is the cell under the mouse, if any. Also closes a painting drag's step when its
// buttons are let go.
bool ScreenEditMouse(App& app, const ui::Event& event, const MapCell* cell);
// A canvas event that painted: the drag it belongs to is one step when its buttons are let go.
void PaintedByMouse(App& app);

// The window closes: open typing and a drag end as steps; the frame is dropped.
void EndScreenEditing(App& app);

// Greys "Undo", "Redo" and "Region from Selection" when they have nothing to do.
void ShowEditMenuState(App& app);

// The window title: the cell under the mouse, and whether typing runs.
void ShowViewTitle(App& app);

// The frame of the rectangle and the typing cursor over the view (part of DrawView).
void DrawScreenEditMarks(ui::PixelCanvas& canvas, const AppState& st);

}  // namespace gw
