#include "view/atari_preview.h"

#include <gtest/gtest.h>

#include "formats/screen_picture.h"
#include "view/view_test_app.h"

namespace gw {
namespace {

struct AtariPreview : testing::ViewApp {
  void SetUp() override {
    ViewApp::SetUp();
    PressViewEditorButton();
    ASSERT_TRUE(st.ViewEditorOpen());
  }
  ui::WindowId Preview() const { return st.atariPreview; }
  const ui::FakeGui::Widget& Canvas() const { return gui.W(Preview(), ap::kCanvas); }
  // The canvas's top-left part as large as the picture, and whether all beyond it is black.
  bool ShowsAtTopLeft(const ui::PixelCanvas& picture) const {
    const ui::PixelCanvas& c = Canvas().canvas;
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x) {
        const bool inside = x < picture.Width() && y < picture.Height();
        if (c.ReadPixel(x, y) != (inside ? picture.ReadPixel(x, y) : Rgb(0, 0, 0))) return false;
      }
    return true;
  }
};

// Each item of the "Screen" menu sets the view's screen mode and ticks itself alone; F8 opens
// the preview, which shows the region as the screen picture does at scale 2 and follows every
// change; it closes with the editor.
TEST_F(AtariPreview, FollowsTheScreenModeTheMapAndTheRegion) {
  for (int x = 0; x < 30; ++x) st.view.At(x, 1) = x * 9 % 255;
  st.exportRegion = {0, 0, 30, 5};
  EditorMenu(ve::kAtariPreviewItem);
  ASSERT_NE(Preview(), 0);
  EXPECT_EQ(gui.Win(Preview()).desc.width, 640 + kPreviewSlotStrip);
  EXPECT_EQ(gui.Win(Preview()).desc.height, 384);
  EXPECT_EQ(gui.Win(Preview()).title, "Atari Preview: ANTIC 2, 30 x 5");
  const ui::WindowId first = Preview();
  EditorMenu(ve::kAtariPreviewItem);  // open already: nothing happens
  EXPECT_EQ(Preview(), first);

  const struct {
    int item;
    int antic;
    const char* title;
  } cases[] = {
      {ve::kScreenAsDisplayItem + 4, 6,
       "Atari Preview: ANTIC 6, 30 x 5 (the screen holds 20 x 24)"},
      {ve::kScreenLastItem, 7, "Atari Preview: ANTIC 7, 30 x 5 (the screen holds 20 x 12)"},
      {ve::kScreenAsDisplayItem + 3, 5, "Atari Preview: ANTIC 5, 30 x 5"},
      {ve::kScreenAsDisplayItem + 2, 4, "Atari Preview: ANTIC 4, 30 x 5"},
      {ve::kScreenAsDisplayItem + 1, 2, "Atari Preview: ANTIC 2, 30 x 5"},
      {ve::kScreenAsDisplayItem, 0, "Atari Preview: ANTIC 2, 30 x 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.antic);
    const int drawn = Canvas().drawn;
    EditorMenu(c.item);
    EXPECT_EQ(st.screenMode.antic, c.antic);
    for (int id = ve::kScreenAsDisplayItem; id <= ve::kScreenLastItem; ++id)
      EXPECT_EQ(gui.MenuChecked(Editor(), id), id == c.item) << id;
    EXPECT_GT(Canvas().drawn, drawn);
    EXPECT_EQ(gui.Win(Preview()).title, c.title);
    const AnticMode& mode = ShownMode(st);
    const ExportRegion shown{0, 0, std::min(30, mode.columns), std::min(5, ScreenRows(mode))};
    EXPECT_TRUE(ShowsAtTopLeft(DrawScreenPicture(ScreenOf(st), mode, shown, 2, BuiltInPalette())));
  }

  // A cell painted, a region changed, a colour changed: each redraws the preview.
  EditorMenu(ve::kScreenAsDisplayItem + 4);
  MouseOnCell(2, 1, ui::kLeftButton);
  EXPECT_TRUE(ShowsAtTopLeft(
      DrawScreenPicture(ScreenOf(st), ShownMode(st), {0, 0, 20, 5}, 2, BuiltInPalette())));
  st.exportRegion = {1, 1, 3, 2};
  DrawViewEditorWindow(app);
  EXPECT_EQ(gui.Win(Preview()).title, "Atari Preview: ANTIC 6, 3 x 2");
  EXPECT_TRUE(ShowsAtTopLeft(
      DrawScreenPicture(ScreenOf(st), ShownMode(st), {1, 1, 3, 2}, 2, BuiltInPalette())));
  st.colours[kPf0].display = Rgb(1, 2, 3);
  RedrawAll(app);
  EXPECT_TRUE(ShowsAtTopLeft(
      DrawScreenPicture(ScreenOf(st), ShownMode(st), {1, 1, 3, 2}, 2, BuiltInPalette())));
  // A region off the map shows nothing and says so.
  st.exportRegion = {50, 0, 20, 2};
  DrawViewEditorWindow(app);
  EXPECT_EQ(gui.Win(Preview()).title,
            "Atari Preview: ANTIC 6, 20 x 2 (the region does not fit the map)");
  EXPECT_TRUE(ShowsAtTopLeft(ui::PixelCanvas(0, 0)));

  EditorMenu(ve::kExitItem);
  EXPECT_EQ(Preview(), 0);
  EXPECT_FALSE(gui.IsOpen(first));
}

// Rows that name slots are drawn in their slots' fonts, and each shown row's slot is written
// beside it; rows beyond the region are left black.
TEST_F(AtariPreview, RowsInTheirFontsWithTheirSlotsBeside) {
  for (int slot = 1; slot <= kSlots; ++slot)
    for (int px = 0; px <= slot % 8; ++px) st.fonts.Glyph(slot, 5).Set(px, px, 1);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 3; ++y) st.view.At(x, y) = 5;
  st.exportRegion = {0, 0, 10, 3};
  st.rowFonts[1] = 3;
  st.rowFonts[2] = 10;
  st.rowFonts[20] = 7;  // outside the region
  EditorMenu(ve::kAtariPreviewItem);

  const Screen screen = ScreenOf(st);
  ASSERT_EQ(screen.moreFonts.size(), 3u);  // slots 3, 10 and 7; none for the current slot
  EXPECT_EQ(std::vector<int>({screen.rowFont[0], screen.rowFont[1], screen.rowFont[2],
                              screen.rowFont[20]}),
            std::vector<int>({0, 1, 2, 3}));
  // Each row of the picture is that row as a screen of its slot alone shows it.
  const ui::PixelCanvas picture = DrawScreenPicture(screen, ShownMode(st), st.exportRegion, 2, BuiltInPalette());
  for (const auto [row, slot] : {std::pair{0, 1}, {1, 3}, {2, 10}}) {
    AppState alone = st;
    alone.rowFonts = {};
    alone.currentSlot = slot;
    const ui::PixelCanvas single = DrawScreenPicture(ScreenOf(alone), ShownMode(st), st.exportRegion, 2,
                                                     BuiltInPalette());
    for (int y = 16 * row; y < 16 * row + 16; ++y)
      for (int x = 0; x < picture.Width(); ++x)
        ASSERT_EQ(picture.ReadPixel(x, y), single.ReadPixel(x, y)) << row << " " << x << " " << y;
  }
  const ui::PixelCanvas& c = Canvas().canvas;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(c.ReadPixel(x, y), x < picture.Width() && y < picture.Height()
                                       ? picture.ReadPixel(x, y)
                                       : Rgb(0, 0, 0));
  // The strip: a number in each region row, two digits for slot 10, nothing further down.
  const auto inked = [&](int row, int fromX) {
    for (int y = 16 * row; y < 16 * row + 16; ++y)
      for (int x = fromX; x < c.Width(); ++x)
        if (c.ReadPixel(x, y) != Rgb(0, 0, 0)) return true;
    return false;
  };
  EXPECT_TRUE(inked(0, 640));
  EXPECT_FALSE(inked(0, 640 + 8 + 16));
  EXPECT_TRUE(inked(1, 640));
  EXPECT_TRUE(inked(2, 640 + 8 + 16));
  for (int row = 3; row < 24; ++row) EXPECT_FALSE(inked(row, 640)) << row;
}

// The preview's own close box closes it alone; F8 opens it again.
TEST_F(AtariPreview, ClosesByItsCloseBox) {
  EditorMenu(ve::kAtariPreviewItem);
  const ui::WindowId first = Preview();
  RouteEvent(app, {first, ui::EventKind::Close});
  EXPECT_EQ(Preview(), 0);
  EXPECT_FALSE(gui.IsOpen(first));
  EXPECT_TRUE(st.ViewEditorOpen());
  EditorMenu(ve::kAtariPreviewItem);
  EXPECT_NE(Preview(), 0);
}

// The preview opens right of the editor while the screen has room for it there, else left of
// the editor, else as far right as it stands whole on the screen: never past the screen's edge.
TEST_F(AtariPreview, OpensBesideTheEditorWithinTheScreen) {
  const ui::Point editor = gui.WindowPosition(st.viewEditor);
  const int right = editor.x + 530 + 10, left = editor.x - 10 - kPreviewWindowWidth;
  const struct {
    ui::Area screen;
    int x;
  } cases[] = {
      {{0, 0, 1920, 1080}, right},
      {{0, 0, right + kPreviewWindowWidth, 1080}, right},
      {{0, 0, right + kPreviewWindowWidth - 1, 1080}, left < 0 ? right - 1 : left},
      {{left, 0, 1400, 1080}, left},
      {{left + 1, 0, 700, 1080}, left + 1 + 700 - kPreviewWindowWidth},
      {{0, 0, 500, 400}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen.width);
    gui.screenArea = c.screen;
    EditorMenu(ve::kAtariPreviewItem);
    ASSERT_NE(Preview(), 0);
    EXPECT_EQ(gui.Win(Preview()).desc.x, c.x);
    EXPECT_EQ(gui.Win(Preview()).desc.y, editor.y);
    RouteEvent(app, {Preview(), ui::EventKind::Close});
  }
}

}  // namespace
}  // namespace gw
