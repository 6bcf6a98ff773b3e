// Drawing only what changed, against drawing everything: after every kind of change, each
// canvas of every open window shows (on the screen the toolkit keeps, which the boxes of a
// partial drawing reach) the very pixels a whole RedrawAll draws after the same change.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "context/main_window.h"
#include "font/dual_viewer.h"
#include "font/glyph_ops.h"
#include "sets/sets_viewer.h"
#include "started_app.h"
#include "view/atari_preview.h"
#include "view/view_drawing.h"
#include "view/view_editor.h"

namespace gw {
namespace {

using Screens = std::map<std::pair<ui::WindowId, int>, ui::PixelCanvas>;

// The fixture behind both tests: an application with its main window and four tool windows open,
// helpers that feed it events through RouteEvent, and a pair of functions that take and compare
// what the canvases show. Events go the way a user's would, so whatever a handler draws by itself
// is what gets compared.
struct Oracle : StartedApp {
  void SetUp() override {
    // Set before the base class starts the program, so that the first drawings are kept as well.
    gui.keepScreens = true;
    StartedApp::SetUp();
    for (int i = 0; i < 2; ++i) RedrawAll(app);  // every screen filled
    Widget(mw::kViewEditorButton);
    Widget(mw::kSetsViewerButton);
    Widget(mw::kDualViewerButton);
    // The preview is raised from the view editor's menu and needs that window's ID, so it follows
    // the click that opens the editor.
    RouteEvent(app, {st.viewEditor, ui::EventKind::Menu, ve::kAtariPreviewItem});
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with one of
    // these windows unopened.
    ASSERT_NE(st.viewEditor, 0);
    ASSERT_NE(st.setsViewer, 0);
    ASSERT_NE(st.dualViewer, 0);
    ASSERT_NE(st.atariPreview, 0);
    // The largest view editor, so that its canvas holds the whole map.
    RouteEvent(app, {st.viewEditor, ui::EventKind::Resize, 0, 984, 700});
    // Written straight into the state, where no handler notices it, hence the RedrawAll that
    // follows. The region starts at cell (2, 3), which a later case paints over.
    st.exportRegion = {2, 3, 10, 6};
    RedrawAll(app);
  }
  void Widget(int id) { RouteEvent(app, gui.Click(st.mainWindow, id)); }
  void Menu(int id) { RouteEvent(app, {st.mainWindow, ui::EventKind::Menu, id}); }
  // x and y are pixels of the canvas, not glyph cells; in the glyph editor a box is 30 pixels
  // wide, so (65, 95) lies in column 2, row 3.
  void Main(ui::EventKind kind, int canvas, int x, int y, int buttons) {
    RouteEvent(app, {st.mainWindow, kind, canvas, x, y, buttons});
  }
  // A canvas event over the middle of view cell (x, y).
  void View(int x, int y, int buttons, ui::EventKind kind = ui::EventKind::MouseMove) {
    // The kind defaults to a move, so successive calls with a button held act as one drag; a press
    // has to be asked for.
    RouteEvent(app, {st.viewEditor, kind, ve::kCanvas, kViewCellSize * x + 8, kViewCellSize * y + 8,
                     buttons});
  }
  // Gathers the canvases under window and widget ID, passing over closed windows, so that two
  // calls around a redraw give matching keys for Differs.
  Screens Shown() const {
    Screens s;
    for (const auto& [id, window] : gui.windows) {
      if (!window.open) continue;
      for (const auto& [widget, w] : window.widgets)
        if (w.desc.kind == ui::WidgetKind::Canvas) s[{id, widget}] = w.screen;
    }
    return s;
  }
  // The first pixel in which the screens differ, or "".
  static std::string Differs(const Screens& a, const Screens& b) {
    // The walk is over b, so the later screens go second: a window that appeared in between is
    // then reported as new.
    for (const auto& [key, canvas] : b) {
      const auto it = a.find(key);
      if (it == a.end()) return "window " + std::to_string(key.first) + " is new";
      const ui::PixelCanvas& c = it->second;
      // Sizes are settled first, because the loops below read both canvases with one pair of
      // bounds.
      if (c.Width() != canvas.Width() || c.Height() != canvas.Height())
        return "canvas " + std::to_string(key.second) + " of another size";
      // Rows run outermost, so the pixel named is the topmost one that differs, and the leftmost
      // in its row.
      for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
          if (c.ReadPixel(x, y) != canvas.ReadPixel(x, y))
            return "window " + std::to_string(key.first) + " canvas " + std::to_string(key.second) +
                   " at " + std::to_string(x) + "," + std::to_string(y);
    }
    return "";
  }
};

// The cases share one running application and build on each other: a drag needs the press before
// it, and undo needs the operations before it. Moving or removing a case changes what the later
// ones exercise.
TEST_F(Oracle, EveryChangeDrawnInPartLooksAsDrawnWhole) {
  using K = ui::EventKind;
  const int L = ui::kLeftButton, R = ui::kRightButton, M = ui::kMiddleButton;
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"a painting press", [&] { Main(K::MousePress, mw::kGlyphEditor, 35, 95, L); }},
      {"a painting drag", [&] { Main(K::MouseMove, mw::kGlyphEditor, 65, 95, L); }},
      {"a drag within the same pixel", [&] { Main(K::MouseMove, mw::kGlyphEditor, 66, 96, L); }},
      {"an erasing drag", [&] { Main(K::MouseMove, mw::kGlyphEditor, 35, 95, R); }},
      {"a glyph picked in the overview", [&] { Main(K::LeftClick, mw::kOverview, 20, 20, L); }},
      {"a glyph placed in the set", [&] { Main(K::MousePress, mw::kSetPreview, 20, 4, L); }},
      {"another glyph placed", [&] { Main(K::MousePress, mw::kSetPreview, 36, 20, L); }},
      {"painting the glyph the set and the map show",
       [&] { Main(K::MouseMove, mw::kGlyphEditor, 125, 125, L); }},
      {"painting on the set editor", [&] { Main(K::MousePress, mw::kSetEditor, 85, 5, L); }},
      {"a set cell cleared", [&] { Main(K::MousePress, mw::kSetPreview, 36, 20, R); }},
      {"a view cell", [&] { View(5, 5, L); }},
      {"a view drag", [&] { View(6, 5, L); }},
      {"an inverse cell", [&] { View(7, 5, M); }},
      {"a cell on the region's frame", [&] { View(2, 3, L); }},
      {"a cell emptied", [&] { View(7, 5, R); }},
      {"a glyph shown in many cells",
       [&] {
         // Rows 10 to 37 in steps of 3 and even columns 0 to 58 make 10 * 30 = 300 events spread
         // over the map.
         for (int y = 10; y < 40; y += 3)
           for (int x = 0; x < 60; x += 2) View(x, y, L);
         // One painted pixel now has to reach every place on the map that shows this glyph.
         Main(K::MouseMove, mw::kGlyphEditor, 5, 5, L);
       }},
      {"a set stamped",
       [&] {
         // The box is clicked again at the end of the case, so that later view events place single
         // glyphs once more.
         RouteEvent(app, gui.Click(st.viewEditor, ve::kSetDrawBox));
         View(20, 20, L);
         View(21, 22, L);
         RouteEvent(app, gui.Click(st.viewEditor, ve::kSetDrawBox));
       }},
      {"the view's grid", [&] { RouteEvent(app, gui.Click(st.viewEditor, ve::kGridBox)); }},
      {"a rectangle framed",
       [&] {
         // The press gives the view editor an ordinary event first; the selection is then set by
         // hand, and the window has to be drawn by an explicit call.
         View(30, 30, L, K::MousePress);
         st.viewEdit.selection = MapRect{30, 30, 4, 3};
         DrawViewEditorWindow(app);
       }},
      {"the frame moved",
       [&] {
         // The old frame spans columns 30 to 33 and rows 30 to 32, the new one columns 31 to 32
         // and rows 29 to 33. A partial drawing therefore has to restore cells such as (30, 30) as
         // well as draw the new frame.
         st.viewEdit.selection = MapRect{31, 29, 2, 5};
         DrawViewEditorWindow(app);
       }},
      {"the export region",
       [&] {
         st.exportRegion = {4, 1, 12, 8};
         RedrawAll(app);
       }},
      {"a glyph operation", [&] { Menu(mw::kInverseItem); }},
      {"another", [&] { Menu(mw::kShiftLeftItem); }},
      {"copy and paste",
       [&] {
         // Another glyph is picked between copy and paste, so the paste lands somewhere other than
         // its source.
         Menu(mw::kCopyItem);
         Main(K::LeftClick, mw::kOverview, 40, 20, L);
         Menu(mw::kPasteItem);
       }},
      {"undo", [&] { Menu(mw::kUndoItem); }},
      {"undo again", [&] { Menu(mw::kUndoItem); }},
      {"redo", [&] { Menu(mw::kRedoItem); }},
      {"the next set", [&] { Widget(mw::kNextSet); }},
      {"the set pasted", [&] { Widget(mw::kSetPaste); }},
      {"a colour",
       [&] {
         // Just the displayed colours change here, not the register values, and every canvas using
         // them has to follow.
         st.colours[kPf0].display = Rgb(200, 10, 10);
         st.colours[kLum].display = Rgb(10, 200, 10);
         RedrawAll(app);
       }},
      {"GFX mode", [&] { Widget(mw::kModeButton); }},
      {"painting in GFX", [&] { Main(K::MousePress, mw::kGlyphEditor, 65, 35, L); }},
      {"painting in GFX Mask",
       [&] {
         // The mode is set without its button, so the RedrawAll brings the windows up to date
         // before the two presses are tried.
         st.drawMode = DrawMode::Mask;
         RedrawAll(app);
         Main(K::MousePress, mw::kGlyphEditor, 125, 35, R);
         Main(K::MousePress, mw::kSetEditor, 5, 5, L);
       }},
      {"back to Normal",
       [&] {
         st.drawMode = DrawMode::Normal;
         RedrawAll(app);
       }},
      {"the next slot", [&] { Menu(mw::kNextFontItem); }},
      {"the slot before", [&] { Menu(mw::kPrevFontItem); }},
      {"FONT mode", [&] { Widget(mw::kModeButton); }},
      {"a whole font",
       [&] {
         RawFont font{};
         // The cast keeps the low eight bits: byte 7 is 259 - 256 = 3. As 37 is odd, any 256
         // successive bytes all differ.
         for (int i = 0; i < kRawFontSize; ++i) font[i] = static_cast<std::uint8_t>(i * 37);
         UnpackFont(st.fonts, st.currentSlot, font);
         RedrawAll(app);
       }},
      {"a whole map",
       [&] {
         // Values run from -1 to 253: cell (0, 0) gets -1 and cell (2, 1) gets 5 - 1 = 4, so
         // neighbouring cells differ.
         for (int y = 0; y < kViewRows; ++y)
           for (int x = 0; x < kViewColumns; ++x) st.view.At(x, y) = (x + 3 * y) % 255 - 1;
         RedrawAll(app);
       }},
      {"the sets viewer's pick",
       [&] {
         RouteEvent(app, {st.setsViewer, K::LeftClick, sv::kStrip, 90, 10, L});
       }},
  };
  for (const Case& c : cases) {
    c.change();
    // The snapshot must come before the drawn canvases are forgotten, or both sides would show the
    // whole drawing. That whole drawing also becomes the starting point of the next case, so a
    // difference left by one change is not carried into the next.
    const Screens partly = Shown();
    ForgetDrawnCanvases(app);
    RedrawAll(app);
    EXPECT_EQ(Differs(partly, Shown()), "") << c.what;
  }
}

// Only what changed is drawn: a move that changes nothing shows nothing, and a painted pixel
// shows as its box of the glyph editor and its two cells of the overview.
TEST_F(Oracle, AMoveThatChangesNothingShowsNothing) {
  Main(ui::EventKind::MousePress, mw::kGlyphEditor, 35, 95, ui::kLeftButton);
  // Taken after the press has painted. The move to (36, 96) stays in column 1, row 3, as 35 / 30 =
  // 36 / 30 = 1 and 95 / 30 = 96 / 30 = 3.
  const Screens shown = Shown();
  Main(ui::EventKind::MouseMove, mw::kGlyphEditor, 36, 96, ui::kLeftButton);
  EXPECT_EQ(Differs(shown, Shown()), "");
  // What is shown of a canvas changes only in what a drawing named, which the screen marks.
  ui::FakeGui::Widget& editor = gui.W(st.mainWindow, mw::kGlyphEditor);
  // The marker colour is laid over the toolkit's kept screen, not drawn by the application, so any
  // pixel that loses it was drawn by the next event.
  editor.screen.FillBox(0, 0, 240, 240, Rgb(1, 2, 3));
  Main(ui::EventKind::MouseMove, mw::kGlyphEditor, 65, 95, ui::kLeftButton);
  // The move enters the box of pixels 60 to 89 by 90 to 119, and just its 900 pixels may lose the
  // marker. The count holds as long as the editor draws nothing in the marker colour itself.
  int drawnPixels = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 240; ++x) drawnPixels += editor.screen.ReadPixel(x, y) != Rgb(1, 2, 3);
  EXPECT_EQ(drawnPixels, 30 * 30);
}

}  // namespace
}  // namespace gw
