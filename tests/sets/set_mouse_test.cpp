/*
 * Drives the mouse handlers of the set editor and the set preview with made-up events, then reads
 * the result from the sets, the font, the labels and the canvases. Both canvases show 5 by 5
 * cells: the editor's are 80 screen pixels wide with 10 to a glyph pixel, the preview's are 16
 * wide. An editor press picks the glyph in the cell and paints in it, while the preview picks,
 * places or clears whole cells. Both handlers look first at the shared clickSkip counter, and
 * paintGuard can hold back the left button.
 */
#include "sets/set_mouse.h"

#include <gtest/gtest.h>

#include "context/main_window.h"
#include "font/glyph_test_util.h"
#include "started_app.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {
namespace {

// Every test starts with a different blank glyph in each cell, so a glyph number tells which cell
// was hit: cell = glyph - 10.
struct SetCanvasMouse : StartedApp {
  void SetUp() override {
    Startup(app);
    // Cell k of set 1 holds glyph 10 + k, every glyph blank.
    for (int k = 0; k < kSetCells; ++k) {
      st.sets.Set(1)[k] = 10 + k;
      st.fonts.Glyph(1, 10 + k) = GlyphGrid{};
    }
  }
  // The buttons argument is a mask of the buttons held, so 0 stands for hovering and two flags
  // joined for both at once.
  ui::Event At(int canvas, int x, int y, int buttons,
               ui::EventKind kind = ui::EventKind::MousePress) const {
    return {st.mainWindow, kind, canvas, x, y, buttons};
  }
  void Editor(int x, int y, int buttons, ui::EventKind kind = ui::EventKind::MousePress) {
    SetEditorPress(app, At(mw::kSetEditor, x, y, buttons, kind));
  }
  void Preview(int x, int y, int buttons) {
    SetPreviewMouse(app, At(mw::kSetPreview, x, y, buttons));
  }
  std::string Status() const { return gui.StatusText(st.mainWindow, mw::kGlyphField); }
  std::string EditedLabel() const { return gui.Text(st.mainWindow, mw::kEditedLabel); }
  int Pixel(int glyph, int x, int y) const { return st.fonts.Pixel(1, glyph, x, y); }
};

struct EdgeCase {
  int x, y, cell, column, row;
};

TEST_F(SetCanvasMouse, SharedEdgesBelongToTheCellAndPixelAboveAndLeft) {
  // The rows fit taking 1 off a coordinate above 0 before dividing: 80 gives 79, cell column 0 and
  // pixel 7, while 81 gives 80, cell column 1 and pixel 0. Cell 6 is column 1 of row 1.
  const EdgeCase cases[] = {
      {80, 80, 0, 7, 7}, {81, 81, 6, 0, 0},    {0, 0, 0, 0, 0},
      {79, 0, 0, 7, 0},  {400, 400, 24, 7, 7}, {165, 5, 2, 0, 0},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
    Editor(c.x, c.y, ui::kLeftButton);
    EXPECT_EQ(st.editedGlyph, 10 + c.cell);
    EXPECT_EQ(Pixel(10 + c.cell, c.column, c.row), 1);
    // Cell 0 comes up three times, so its glyph is blanked again for the next case.
    st.fonts.Glyph(1, 10 + c.cell) = GlyphGrid{};
  }
}

TEST_F(SetCanvasMouse, EditorPicksPaintsAndNamesTheGlyphUnderTheMouse) {
  st.sets.Set(1)[0] = 0x41;
  st.fonts.Glyph(1, 0x41) = GlyphGrid{};
  Editor(15, 25, ui::kLeftButton);  // cell 0, pixel (1, 2)
  EXPECT_EQ(st.editedGlyph, 0x41);
  EXPECT_EQ(EditedLabel(), "Char: $41 (65)");
  EXPECT_EQ(Status(), "Char Set: $41 (65)");
  EXPECT_EQ(Pixel(0x41, 1, 2), 1);
  Editor(15, 25, ui::kRightButton);
  EXPECT_EQ(Pixel(0x41, 1, 2), 0);

  // A drag paints every pixel it passes, in the glyph of each cell.
  for (int x = 75; x <= 95; x += 10) Editor(x, 5, ui::kLeftButton, ui::EventKind::MouseMove);
  // The drag stops at x 75, 85 and 95: pixel 7 of cell 0, then pixels 0 and 1 of cell 1, whose
  // glyph is 11.
  EXPECT_EQ(Pixel(0x41, 7, 0), 1);
  EXPECT_EQ(Pixel(11, 0, 0), 1);
  EXPECT_EQ(Pixel(11, 1, 0), 1);
  EXPECT_EQ(st.editedGlyph, 11);

  // Hovering and holding both buttons only name the cell.
  Editor(300, 300, 0, ui::EventKind::MouseMove);
  Editor(300, 300, ui::kLeftButton | ui::kRightButton);
  EXPECT_EQ(st.editedGlyph, 11);
  // Point (300, 300) lies in column 3 of row 3, which is cell 18 with glyph 28, at its pixel (5,
  // 5).
  EXPECT_EQ(Status(), "Char Set: $1C (28)");
  EXPECT_EQ(Pixel(28, 5, 5), 0);
  Editor(-5, 10, 0, ui::EventKind::MouseMove);  // outside every cell
  EXPECT_EQ(Status(), "Char Set: NONE");

  // Painting repaints the editor and the glyph's other views.
  EXPECT_EQ(gui.W(st.mainWindow, mw::kSetEditor).canvas.ReadPixel(85, 5), st.colours.Display(kLum));
}

TEST_F(SetCanvasMouse, EditorWithAnEmptyCellOrDrawingOffOnlyPicks) {
  st.sets.Set(1)[0] = -1;
  Editor(5, 5, ui::kLeftButton);
  EXPECT_EQ(st.editedGlyph, -1);
  // An empty cell is picked as -1, and the label prints its hex form as a 64-bit number, hence
  // sixteen F digits.
  EXPECT_EQ(EditedLabel(), "Char: $FFFFFFFFFFFFFFFF (-1)");
  EXPECT_EQ(Status(), "Char Set: NONE");

  st.drawOnSet = kOff;
  Editor(85, 5, ui::kLeftButton);
  EXPECT_EQ(st.editedGlyph, 11);
  EXPECT_EQ(Pixel(11, 0, 0), 0);
}

TEST_F(SetCanvasMouse, EditorRightButtonIgnoresThePaintGuardAndGfxPaintsPairs) {
  st.displayMode = DisplayMode::Gfx;
  st.buttons.left = kPf1;
  st.buttons.right = kPf2;
  st.paintGuard = 3;
  Editor(15, 5, ui::kLeftButton);  // cell 0, pixel (1, 0): held back
  // The guard holds back the pick as well as the paint: 1 is still the glyph from startup.
  EXPECT_EQ(st.editedGlyph, 1);
  EXPECT_EQ(Pixel(10, 0, 0) + Pixel(10, 1, 0), 0);
  Editor(15, 5, ui::kRightButton);
  EXPECT_EQ(st.editedGlyph, 10);
  // The right button carries PF2, drawn as pair value 3. Pixel 1 belongs to the pair that starts
  // at column 0.
  EXPECT_EQ(st.fonts.Pair(1, 10, 0, 0), 3);
  st.paintGuard = 0;
  Editor(35, 5, ui::kLeftButton);  // pixel (3, 0): the pair at column 2
  EXPECT_EQ(st.fonts.Pair(1, 10, 2, 0), 2);
}

TEST_F(SetCanvasMouse, ClickSkipSwallowsEventsWholeOnBothCanvases) {
  gui.SetStatusText(st.mainWindow, mw::kGlyphField, "before");
  // The two canvases share the counter, and each swallowed event takes one off, so the third press
  // works again.
  st.clickSkip = 2;
  Editor(5, 5, ui::kLeftButton);
  Preview(5, 5, ui::kRightButton);
  EXPECT_EQ(st.clickSkip, 0);
  EXPECT_EQ(st.editedGlyph, 1);
  // A right press on the preview would have emptied this cell.
  EXPECT_EQ(st.sets.Set(1)[0], 10);
  EXPECT_EQ(Pixel(10, 0, 0), 0);
  EXPECT_EQ(Status(), "before");
  Editor(5, 5, ui::kLeftButton);
  EXPECT_EQ(Pixel(10, 0, 0), 1);
}

TEST_F(SetCanvasMouse, PreviewPicksPlacesAndClears) {
  st.selectedGlyph = 0x33;
  Preview(20, 4, ui::kMiddleButton);  // cell 1
  EXPECT_EQ(st.editedGlyph, 11);
  EXPECT_EQ(EditedLabel(), "Char: $B (11)");
  EXPECT_EQ(st.sets.Set(1)[1], 11);

  st.paintGuard = 1;
  Preview(16, 16, ui::kLeftButton);  // the shared corner: cell 0
  EXPECT_EQ(st.sets.Set(1)[0], 10);
  st.paintGuard = 0;
  Preview(16, 16, ui::kLeftButton);
  EXPECT_EQ(st.sets.Set(1)[0], 0x33);
  EXPECT_EQ(Status(), "Char Set: $33 (51)");
  // Placing a glyph does not pick it: the edited glyph is still the one chosen with the middle
  // button.
  EXPECT_EQ(st.editedGlyph, 11);

  st.paintGuard = 5;
  Preview(79, 79, ui::kRightButton);
  // The right button clears despite the guard of 5. 79 falls in the fifth column and row, so this
  // is cell 24.
  EXPECT_EQ(st.sets.Set(1)[24], -1);
  EXPECT_EQ(Status(), "Char Set: NONE");
  EXPECT_EQ(gui.W(st.mainWindow, mw::kSetPreview).canvas.ReadPixel(79, 79), Rgb(64, 64, 64));

  Preview(79, 79, ui::kMiddleButton);
  EXPECT_EQ(st.editedGlyph, -1);
  Preview(81, 10, ui::kLeftButton);  // off the cells
  EXPECT_EQ(Status(), "Char Set: NONE");
}

}  // namespace
}  // namespace gw
