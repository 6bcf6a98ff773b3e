/*
 * Sends button presses, menu choices, mouse and resize events to the view editor through a fake
 * GUI, then checks the results in three places. The map and switches are read from the application
 * state, the titles, check boxes and layout from the fake windows, and the drawn result from
 * single canvas pixels. Tests often write glyphs, sets or map cells straight into the state, so an
 * event or an explicit redraw has to follow before the canvas can be expected to show them. Map
 * cells are 16 pixels wide and high on the canvas, and adding 4 or 8 to a cell's corner gives a
 * point inside it.
 */
#include "view/view_editor.h"

#include <gtest/gtest.h>

#include "view/view_test_app.h"

namespace gw {
namespace {

using K = ui::WidgetKind;

// Opens the editor before each test. A failed ASSERT in SetUp makes GoogleTest skip the test body,
// so no test runs against an editor that is not there.
struct ViewEditor : testing::ViewApp {
  void SetUp() override {
    ViewApp::SetUp();
    PressViewEditorButton();
    ASSERT_TRUE(st.ViewEditorOpen());
  }
  // The title carries the coordinates of the cell last hit, so tests read it to learn which cell
  // an event was taken for.
  std::string Title() const { return gui.Win(Editor()).title; }
  void FillSet(std::initializer_list<std::pair<int, int>> cells) {
    for (auto [k, glyph] : cells) st.sets.Set(st.currentSet)[k] = glyph;
  }
};

TEST_F(ViewEditor, OpensBesideTheMainWindowWithItsWidgetsAndMenus) {
  const ui::FakeGui::Window& w = gui.Win(Editor());
  const ui::Point main = gui.WindowPosition(st.mainWindow);
  EXPECT_EQ(w.title, "View Editor");
  EXPECT_EQ(w.desc.x, main.x + 100);
  EXPECT_EQ(w.desc.y, main.y + 100);
  EXPECT_EQ(w.desc.width, 530);
  EXPECT_EQ(w.desc.height, 470);
  EXPECT_TRUE(w.desc.resizable);
  EXPECT_TRUE(w.desc.minimiseButton);
  // The opening size is also the smallest. At the largest, 984 x 700, the canvas becomes 964 x
  // 620: wide enough for all 60 columns (960 pixels), but 620 / 16 = 38.75 rows.
  EXPECT_EQ(
      std::vector<int>({w.desc.minWidth, w.desc.minHeight, w.desc.maxWidth, w.desc.maxHeight}),
      std::vector<int>({530, 470, 984, 700}));
  EXPECT_FALSE(w.onTop);
  const struct {
    int id;
    K kind;
    int x, y, width, height;
    const char* caption;
  } widgets[] = {
      {ve::kCanvas, K::Canvas, 10, 30, 512, 384, ""},
      {ve::kGridBox, K::CheckBox, 10, 410, 40, 20, "Grid"},
      {ve::kSetDrawBox, K::CheckBox, 60, 410, 60, 20, "Set draw"},
      {ve::kOnTopBox, K::CheckBox, 130, 410, 90, 20, "Always On Top"},
      {ve::kClearButton, K::Button, 230, 410, 80, 20, "Clear"},
      {ve::kLoadButton, K::Button, 330, 410, 90, 20, "Load View"},
      {ve::kSaveButton, K::Button, 430, 410, 90, 20, "Save View"},
  };
  for (const auto& e : widgets) {
    SCOPED_TRACE(e.caption);
    const ui::WidgetDesc& d = gui.W(Editor(), e.id).desc;
    EXPECT_EQ(d.kind, e.kind);
    EXPECT_EQ(std::vector<int>({d.x, d.y, d.width, d.height}),
              std::vector<int>({e.x, e.y, e.width, e.height}));
    EXPECT_EQ(d.caption, e.caption);
    if (e.kind == K::CheckBox) {
      EXPECT_FALSE(gui.Checked(Editor(), e.id));
    }
  }
  // Each menu is flattened into one string of ids and captions, so that a moved, renamed or
  // renumbered item fails the same comparison. An entry without a caption, id -1, comes out as "-1
  // ;".
  std::vector<std::string> menus;
  for (const ui::Menu& m : w.desc.menus) {
    std::string line = m.title + ":";
    for (const ui::MenuItem& item : m.items)
      line += " " + std::to_string(item.id) + " " + item.caption + ";";
    menus.push_back(line);
  }
  EXPECT_EQ(menus, (std::vector<std::string>{
                       "File: 10000 Load View...; 10001 Save View...; 10002 Export View...; "
                       "10009 Save Atari Program...; 10026 Save Atari Program to Disk Image...; "
                       "10010 Run in Emulator\tF9; 10012 Save "
                       "Screen Picture...; 10011 Import Screen Picture...; 10003 Exit;",
                       "Options: 10004 Clear; 10008 Fill char; 10005 Grid On/Off; 10006 Set "
                       "draw; 10007 Always On Top;",
                       "Screen: 10013 As the display mode; 10014 ANTIC 2 (40 x 24, hi-res); "
                       "10015 ANTIC 4 (40 x 24, four colours); 10016 ANTIC 5 (40 x 12, four "
                       "colours); 10017 ANTIC 6 (20 x 24, one colour a cell); 10018 ANTIC 7 (20 "
                       "x 12, as 6, rows twice as tall); -1 ; 10019 Atari Preview\tF8;",
                       "Edit: 10022 Undo\tCtrl+Z; 10023 Redo\tCtrl+Y; 10024 Region from "
                       "Selection; 10025 Type Text\tT;",
                   }));
  // The screen mode's item alone is ticked: as the display mode, at first.
  for (int id = ve::kScreenAsDisplayItem; id <= ve::kScreenLastItem; ++id)
    EXPECT_EQ(gui.MenuChecked(Editor(), id), id == ve::kScreenAsDisplayItem) << id;
  // Shortcuts name the menu item they trigger, so one item may have several: Ctrl+Y and
  // Ctrl+Shift+Z both lead to Redo, 10023, though its caption shows just the first. The T in the
  // caption of Type Text has no entry in this list.
  std::vector<std::string> shortcuts;
  for (const ui::Shortcut& s : w.desc.shortcuts)
    shortcuts.push_back(s.keys + " " + std::to_string(s.menuId));
  EXPECT_EQ(shortcuts, (std::vector<std::string>{"F9 10010", "Ctrl+Z 10022", "Ctrl+Y 10023",
                                                 "Ctrl+Shift+Z 10023", "F8 10019"}));
  // At least one drawing must follow the opening; the exact number is left open. The sampled pixel
  // is black because the cells of a new map are empty.
  EXPECT_GE(ViewDrawn(), 1);
  EXPECT_EQ(ViewCanvas().Width(), 512);
  EXPECT_EQ(ViewCanvas().ReadPixel(100, 100), Rgb(0, 0, 0));

  const ui::WindowId first = Editor();
  PressViewEditorButton();  // open already: nothing happens
  EXPECT_EQ(Editor(), first);
  EXPECT_EQ(gui.windows.size(), 2u);
}

// The switches and the map live in the application state, not in the window, and so outlast it. A
// new editor window has to set its check boxes, its on-top state and its first drawing from them.
TEST_F(ViewEditor, ClosingKeepsTheSwitchesAndTheMapAndTakesTheExportWindowAlong) {
  for (int closing : {0, 1}) {  // the close box, then "Exit"
    SCOPED_TRACE(closing);
    // Painting comes before "Set draw" is switched on; after it, the left button would stamp the
    // current set instead of the selected glyph, and the check of cell (3, 2) below would not
    // hold.
    MouseOnCell(3, 2, ui::kLeftButton);
    EditorWidget(ve::kGridBox);
    EditorMenu(ve::kSetDrawItem);
    EditorWidget(ve::kOnTopBox);
    EditorMenu(ve::kExportItem);
    ASSERT_NE(Export(), 0);
    // Both ids are noted before closing, since the state gives them up: viewExport is 0
    // afterwards.
    const ui::WindowId editor = Editor(), exportWindow = Export();
    if (closing == 0)
      RouteEvent(app, {editor, ui::EventKind::Close});
    else
      EditorMenu(ve::kExitItem);
    EXPECT_FALSE(st.ViewEditorOpen());
    EXPECT_EQ(st.viewExport, 0);
    EXPECT_FALSE(gui.IsOpen(editor));
    EXPECT_FALSE(gui.IsOpen(exportWindow));
    EXPECT_EQ(std::vector<int>({st.viewGrid, st.viewSetDraw, st.viewOnTop}),
              std::vector<int>({kOn, kOn, kOn}));

    PressViewEditorButton();
    ASSERT_TRUE(st.ViewEditorOpen());
    EXPECT_TRUE(gui.Checked(Editor(), ve::kGridBox));
    EXPECT_TRUE(gui.Checked(Editor(), ve::kSetDrawBox));
    EXPECT_TRUE(gui.Checked(Editor(), ve::kOnTopBox));
    EXPECT_TRUE(gui.Win(Editor()).onTop);
    EXPECT_EQ(st.view.At(3, 2), st.selectedGlyph);
    // The grid is drawn from the start.
    EXPECT_EQ(ViewCanvas().ReadPixel(16, 100), Rgb(48, 48, 48));
    // Back to the start for the next round.
    EditorWidget(ve::kGridBox);
    EditorWidget(ve::kSetDrawBox);
    EditorWidget(ve::kOnTopBox);
    EXPECT_EQ(std::vector<int>({st.viewGrid, st.viewSetDraw, st.viewOnTop}),
              std::vector<int>({kOff, kOff, kOff}));
    EXPECT_FALSE(gui.Win(Editor()).onTop);
  }
  // Closing with no export window open closes only the editor.
  const size_t windows = gui.windows.size();
  RouteEvent(app, {Editor(), ui::EventKind::Close});
  EXPECT_EQ(gui.windows.size(), windows - 1);
  EXPECT_TRUE(gui.IsOpen(st.mainWindow));
}

// Left writes the selected glyph, right writes -1 (empty), and middle writes the selected glyph
// plus 127. The button value must match exactly, so two buttons held together leave the cell
// alone.
TEST_F(ViewEditor, MouseButtonsOnACell) {
  st.selectedGlyph = 5;
  const struct {
    int buttons;
    int setDraw;
    int before;
    int after;
  } cases[] = {
      {ui::kLeftButton, kOff, -1, 5},
      {ui::kLeftButton, kOff, 140, 5},
      {ui::kRightButton, kOff, 7, -1},
      {ui::kRightButton, kOff, -1, -1},
      {ui::kMiddleButton, kOff, -1, 132},  // SelectedGlyph + 127: inverse glyph 5
      {ui::kRightButton, kOn, 7, -1},      // "Set draw" changes only the left button
      {ui::kMiddleButton, kOn, 7, 132},
      {ui::kLeftButton | ui::kRightButton, kOff, 7, 7},  // combinations do nothing
      {ui::kLeftButton | ui::kMiddleButton, kOn, 7, 7},
      {0, kOff, 7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.buttons) + " set draw " + std::to_string(c.setDraw));
    st.viewSetDraw = c.setDraw;
    st.view.At(12, 5) = c.before;
    MouseOnCell(12, 5, c.buttons);
    EXPECT_EQ(st.view.At(12, 5), c.after);
    // The title follows the mouse for every case, including those without a button or with a
    // combination that leaves the map unchanged.
    EXPECT_EQ(Title(), "View Editor  (X: 12, Y: 5)");
    // Putting the plain title back makes the next case prove that its own event wrote the
    // coordinates.
    gui.SetWindowTitle(Editor(), "View Editor");
  }
  // Inverse cells start at 128, which is glyph 1, so adding 127 to glyph 0 gives 127 and stays in
  // the normal range.
  st.selectedGlyph = 0;
  MouseOnCell(0, 0, ui::kMiddleButton);
  EXPECT_EQ(st.view.At(0, 0), 127);  // glyph 127 in its normal form
}

// A cell takes in both of its edges: column n reaches from 16n to 16n + 16. Column 59 therefore
// ends at 960 inclusive, and 961 is outside the map. Hits go by the size of the map, not of the
// canvas: x 959 finds its cell although the canvas is 512 wide here.
TEST_F(ViewEditor, CellsUnderTheMouseEdgesIncluded) {
  st.selectedGlyph = 9;
  const struct {
    int x, y;
    const char* title;  // empty: no cell
  } cases[] = {
      {0, 0, "View Editor  (X: 0, Y: 0)"},
      {16, 16, "View Editor  (X: 0, Y: 0)"},  // a shared edge belongs to the lower ID
      {17, 16, "View Editor  (X: 1, Y: 0)"},
      {959, 639, "View Editor  (X: 59, Y: 39)"},
      {960, 640, "View Editor  (X: 59, Y: 39)"},
      {961, 10, ""},
      {10, 641, ""},
      {-1, 10, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    // With an empty map and a plain title before each event, a miss can be told from a hit by both
    // being unchanged.
    st.view.Clear();
    gui.SetWindowTitle(Editor(), "View Editor");
    Mouse(c.x, c.y, ui::kLeftButton);
    if (*c.title == 0) {
      EXPECT_EQ(Title(), "View Editor");
      EXPECT_EQ(st.view, ViewMap());
    } else {
      EXPECT_EQ(Title(), c.title);
    }
  }
}

// Press, move, release and click each paint the cell under them; x 8, 24, 40 and 56 are the
// middles of columns 0 to 3.
TEST_F(ViewEditor, DraggingPaintsAlongThePathAndEveryKindOfCanvasEventCounts) {
  st.selectedGlyph = 3;
  Mouse(8, 8, ui::kLeftButton, ui::EventKind::MousePress);
  Mouse(24, 8, ui::kLeftButton, ui::EventKind::MouseMove);
  Mouse(40, 8, ui::kLeftButton, ui::EventKind::MouseRelease);
  Mouse(56, 8, ui::kLeftButton, ui::EventKind::LeftClick);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(st.view.At(x, 0), 3) << x;
  // The view shows it at once: glyph 3's pixels in FONT colours, not the black of empty cells.
  st.fonts.Glyph(1, 3).px.fill({1, 1, 1, 1, 1, 1, 1, 1});
  // x 72 lies in column 4 (64 to 79), not painted so far. This one event must both store the glyph
  // and repaint the canvas for the ink colour to appear.
  Mouse(72, 8, ui::kLeftButton);
  EXPECT_EQ(ViewCanvas().ReadPixel(72, 8), st.colours.Display(kLum));
}

// Each swallowed event lowers clickSkip by one and leaves the title alone as well as the map; from
// 0 on, events count again.
TEST_F(ViewEditor, ClickSkipSwallowsCanvasEventsWholly) {
  st.clickSkip = 2;
  st.selectedGlyph = 4;
  MouseOnCell(1, 1, ui::kLeftButton);
  MouseOnCell(1, 1, ui::kLeftButton);
  EXPECT_EQ(st.view.At(1, 1), -1);
  EXPECT_EQ(Title(), "View Editor");
  EXPECT_EQ(st.clickSkip, 0);
  MouseOnCell(1, 1, ui::kLeftButton);
  EXPECT_EQ(st.view.At(1, 1), 4);
  // The paint guard of the main canvases plays no part here.
  st.paintGuard = 15;
  MouseOnCell(2, 1, ui::kLeftButton);
  EXPECT_EQ(st.view.At(2, 1), 4);
}

TEST_F(ViewEditor, SetDrawStampsTheFilledSetCellsAsFarAsTheMapReaches) {
  // A set is 5 x 5 cells stored row by row, index = 5 * row + column. The diagonal is therefore 5r
  // + r = 6r: 0, 6, 12, 18, 24.
  st.currentSet = 4;
  // Set 4: a diagonal of glyph 20 + r, and 30 in its bottom-right corner; the rest empty.
  for (int r = 0; r < 5; ++r) st.sets.Set(4)[6 * r] = 20 + r;
  // Index 4 is column 4 of row 0, so a stamp at (10, 10) puts this glyph at (14, 10).
  st.sets.Set(4)[4] = 30;
  EditorWidget(ve::kSetDrawBox);
  ASSERT_EQ(st.viewSetDraw, kOn);
  // A background of glyph 1 rather than empty cells shows whether an empty set cell wrote -1 over
  // the map.
  st.view.Fill(1);

  MouseOnCell(10, 10, ui::kLeftButton);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(st.view.At(10 + r, 10 + r), 20 + r);
  EXPECT_EQ(st.view.At(14, 10), 30);
  EXPECT_EQ(st.view.At(11, 10), 1);  // empty set cells never empty the map
  EXPECT_EQ(st.view.At(15, 15), 1);

  st.view.Clear();
  MouseOnCell(57, 38, ui::kLeftButton);  // three columns and two rows fit
  EXPECT_EQ(st.view.At(57, 38), 20);
  EXPECT_EQ(st.view.At(58, 39), 21);
  // Counting over the whole map also catches parts of the set that wrap round to another row or
  // column instead of being cut off.
  int filled = 0;
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x) filled += st.view.At(x, y) != -1;
  EXPECT_EQ(filled, 2);  // 30 lies in column 61, 22 in row 40
}

// Moving without a button draws the current set over the view as a preview, while the map stays as
// it was. Every pixel of glyph 9 is set, so any point of its cell shows the ink colour.
TEST_F(ViewEditor, WithSetDrawTheSetFollowsTheMouseWithoutChangingTheMap) {
  for (auto& row : st.fonts.Glyph(1, 9).px) row.fill(1);
  st.sets.Set(1)[0] = 9;
  EditorMenu(ve::kSetDrawItem);
  EXPECT_TRUE(gui.Checked(Editor(), ve::kSetDrawBox));
  MouseOnCell(5, 6, 0);
  EXPECT_EQ(ViewCanvas().ReadPixel(80 + 4, 96 + 4), st.colours.Display(kLum));
  EXPECT_EQ(st.view, ViewMap());
  MouseOnCell(6, 6, 0);  // it moves along: the old place is black again
  EXPECT_EQ(ViewCanvas().ReadPixel(80 + 4, 96 + 4), Rgb(0, 0, 0));
  EXPECT_EQ(ViewCanvas().ReadPixel(96 + 4, 96 + 4), st.colours.Display(kLum));
  // A stamp leaves the map drawn without the preview; the stamped glyph is there.
  st.sets.Set(1)[1] = 9;
  // The set's second cell, index 1, lands one column to the right, in (7, 6), whose left edge is
  // at 7 * 16 = 112.
  MouseOnCell(6, 6, ui::kLeftButton);
  EXPECT_EQ(ViewCanvas().ReadPixel(112 + 4, 96 + 4), st.colours.Display(kLum));
  EXPECT_EQ(st.view.At(7, 6), 9);
  EditorMenu(ve::kSetDrawItem);
  // With the switch off again, the same kind of move brings no preview, and the empty cell stays
  // black.
  MouseOnCell(20, 20, 0);
  EXPECT_EQ(ViewCanvas().ReadPixel(320 + 4, 320 + 4), Rgb(0, 0, 0));
}

// "Fill char" takes the edited glyph, not the selected one that the mouse paints with. "Clear" is
// tried from both its button and its menu item, with a cell filled again in between so that each
// has something to remove.
TEST_F(ViewEditor, ClearAndFillChar) {
  st.view.At(4, 4) = 9;
  st.editedGlyph = 7;
  EditorMenu(ve::kFillItem);
  ViewMap sevens;
  sevens.Fill(7);
  EXPECT_EQ(st.view, sevens);
  EditorWidget(ve::kClearButton);
  EXPECT_EQ(st.view, ViewMap());
  st.view.At(4, 4) = 9;
  EditorMenu(ve::kClearItem);
  EXPECT_EQ(st.view, ViewMap());
  st.view.At(4, 4) = 9;
  st.editedGlyph = -1;  // no glyph edited: the map empties
  EditorMenu(ve::kFillItem);
  EXPECT_EQ(st.view, ViewMap());
  // Each repaints: the cell shows black again.
  EXPECT_EQ(ViewCanvas().ReadPixel(68, 68), Rgb(0, 0, 0));
}

// Menu item and check box work on the same setting, and a choice from the menu must tick or untick
// the box too. Each switch is flipped four times and so ends off, as it began.
TEST_F(ViewEditor, SwitchesFromTheMenuMatchTheirCheckBoxes) {
  const struct {
    int item;
    int box;
    int AppState::*setting;
  } switches[] = {
      {ve::kGridItem, ve::kGridBox, &AppState::viewGrid},
      {ve::kSetDrawItem, ve::kSetDrawBox, &AppState::viewSetDraw},
      {ve::kOnTopItem, ve::kOnTopBox, &AppState::viewOnTop},
  };
  for (const auto& s : switches) {
    SCOPED_TRACE(s.item);
    EditorMenu(s.item);
    EXPECT_EQ(st.*s.setting, kOn);
    EXPECT_TRUE(gui.Checked(Editor(), s.box));
    EditorMenu(s.item);
    EXPECT_EQ(st.*s.setting, kOff);
    EXPECT_FALSE(gui.Checked(Editor(), s.box));
    EditorWidget(s.box);
    EXPECT_EQ(st.*s.setting, kOn);
    EditorWidget(s.box);
    EXPECT_EQ(st.*s.setting, kOff);
  }
  // Beyond the stored setting, a switch must act: on the window's on-top state, and on the grid
  // line at x 32, sampled at y 5, away from the horizontal lines.
  EditorMenu(ve::kOnTopItem);
  EXPECT_TRUE(gui.Win(Editor()).onTop);
  EditorMenu(ve::kOnTopItem);
  EXPECT_FALSE(gui.Win(Editor()).onTop);
  EditorMenu(ve::kGridItem);
  EXPECT_EQ(ViewCanvas().ReadPixel(32, 5), Rgb(48, 48, 48));
  EditorWidget(ve::kGridBox);
  EXPECT_EQ(ViewCanvas().ReadPixel(32, 5), Rgb(0, 0, 0));
}

// The canvas takes the window's width less 20 and height less 80. The boxes keep their x, the
// buttons keep their distance from the right edge, and the whole row sits 45 above the bottom. For
// 700 x 500 that is a 680 x 420 canvas, Clear at x 400 and the row at y 455. A resize to the
// opening size gives 510 x 390, not the 512 x 384 the canvas opens with.
TEST_F(ViewEditor, AResizeRelaysTheWidgetsAndTheCanvas) {
  // Largest, smallest, then between: the layout has to shrink as well as grow, whatever size came
  // before.
  const struct { int width, height; } sizes[] = {{984, 700}, {530, 470}, {700, 500}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.width);
    const int drawn = ViewDrawn();
    RouteEvent(app, {Editor(), ui::EventKind::Resize, 0, s.width, s.height});
    const ui::WidgetDesc& canvas = gui.W(Editor(), ve::kCanvas).desc;
    EXPECT_EQ(std::vector<int>({canvas.x, canvas.y, canvas.width, canvas.height}),
              std::vector<int>({10, 30, s.width - 20, s.height - 80}));
    EXPECT_EQ(ViewCanvas().Width(), s.width - 20);
    EXPECT_EQ(ViewCanvas().Height(), s.height - 80);
    EXPECT_GT(ViewDrawn(), drawn);
    const struct {
      int id, x;
    } row[] = {{ve::kGridBox, 10},
               {ve::kSetDrawBox, 60},
               {ve::kOnTopBox, 130},
               {ve::kClearButton, s.width - 300},
               {ve::kLoadButton, s.width - 200},
               {ve::kSaveButton, s.width - 100}};
    for (const auto& w : row) {
      const ui::WidgetDesc& d = gui.W(Editor(), w.id).desc;
      EXPECT_EQ(d.x, w.x) << w.id;
      EXPECT_EQ(d.y, s.height - 45) << w.id;
    }
  }
  // At the largest size all 60 columns show, and the last row only in part.
  RouteEvent(app, {Editor(), ui::EventKind::Resize, 0, 984, 700});
  // Cell (59, 38) covers x 944 to 959 and y 608 to 623. The canvas is 620 high, so y 619, sampled
  // below, is the last line that shows.
  st.view.At(59, 38) = st.selectedGlyph;
  st.fonts.Glyph(1, st.selectedGlyph).px.fill({1, 1, 1, 1, 1, 1, 1, 1});
  // The map and the glyph were changed directly, without an event, so the drawing has to be asked
  // for.
  DrawViewEditorWindow(app);
  EXPECT_EQ(ViewCanvas().ReadPixel(950, 619), st.colours.Display(kLum));
}

// A redraw of everything has to reach the view editor too. The solid glyph shows the LUM colour in
// FONT mode; in GFX mode its pixel pairs all read 11, which is PF2 in a normal cell.
TEST_F(ViewEditor, EveryFullRedrawRepaintsTheView) {
  st.view.At(0, 0) = 9;
  for (auto& row : st.fonts.Glyph(1, 9).px) row.fill(1);
  RedrawAll(app);
  EXPECT_EQ(ViewCanvas().ReadPixel(4, 4), st.colours.Display(kLum));
  st.displayMode = DisplayMode::Gfx;
  RedrawAll(app);
  EXPECT_EQ(ViewCanvas().ReadPixel(4, 4), st.colours.Display(kPf2));
  RouteEvent(app, {Editor(), ui::EventKind::Close});
  RedrawAll(app);  // closed: nothing to draw, and nothing breaks
  EXPECT_FALSE(st.ViewEditorOpen());
}

TEST_F(ViewEditor, ExportViewOpensOneExportWindowBesideTheEditor) {
  EditorMenu(ve::kExportItem);
  ASSERT_NE(Export(), 0);
  const ui::FakeGui::Window& w = gui.Win(Export());
  const ui::Point editor = gui.WindowPosition(Editor());
  EXPECT_EQ(w.title, "Export View to bin or chars:");
  EXPECT_EQ(w.desc.x, editor.x + 50);
  EXPECT_EQ(w.desc.y, editor.y + 50);
  const ui::WindowId first = Export();
  EditorMenu(ve::kExportItem);
  EXPECT_EQ(Export(), first);
  // The main window, the editor and one export window: the second command must not open another.
  EXPECT_EQ(gui.windows.size(), 3u);
}

}  // namespace
}  // namespace gw
