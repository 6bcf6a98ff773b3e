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
  EXPECT_EQ(gui.Win(Preview()).desc.width, 640);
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
  const int right = editor.x + 530 + 10, left = editor.x - 10 - 640;
  const struct {
    ui::Area screen;
    int x;
  } cases[] = {
      {{0, 0, 1920, 1080}, right},
      {{0, 0, right + 640, 1080}, right},
      {{0, 0, right + 639, 1080}, left < 0 ? right + 639 - 640 : left},
      {{left, 0, 1400, 1080}, left},
      {{left + 1, 0, 700, 1080}, left + 1 + 700 - 640},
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
