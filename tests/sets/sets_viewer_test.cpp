#include "sets/sets_viewer.h"

#include <gtest/gtest.h>

#include "context/main_window.h"
#include "started_app.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {
namespace {

constexpr int kSolid = 0x60;

struct SetsViewer : StartedApp {
  // Set n shows a solid glyph in cell (n - 1) mod 25, so the strip tells the sets apart.
  void SetUp() override {
    Startup(app);
    for (auto& row : st.fonts.Glyph(1, kSolid).px) row.fill(1);
    for (int n = 1; n <= kSets; ++n) st.sets.Set(n)[(n - 1) % 25] = kSolid;
  }
  ui::WindowId Viewer() const { return st.setsViewer; }
  ui::Reply Send(ui::EventKind kind, int id, int x = 0, int y = 0, int buttons = 0) {
    return RouteEvent(app, {Viewer(), kind, id, x, y, buttons});
  }
  void ScrollTo(int position) {
    gui.SetSelected(Viewer(), sv::kScrollBar, position);
    Send(ui::EventKind::Widget, sv::kScrollBar);
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> l;
    for (int i = 0; i < 10; ++i) l.push_back(gui.Text(Viewer(), sv::kFirstLabel + i));
    return l;
  }
  static std::vector<std::string> LabelsFrom(int first) {
    std::vector<std::string> l;
    for (int i = 0; i < 10; ++i) l.push_back("SET: " + std::to_string(first + i));
    return l;
  }
  // Which cell of square i of the strip is lit, as a set number modulo 25 (1-25), or 0.
  int LitCell(int i) const {
    const ui::PixelCanvas& c = gui.W(Viewer(), sv::kStrip).canvas;
    for (int k = 0; k < kSetCells; ++k)
      if (c.ReadPixel(80 * i + 16 * (k % 5) + 8, 16 * (k / 5) + 8) == st.colours.Display(kLum))
        return k + 1;
    return 0;
  }
};

TEST_F(SetsViewer, OpensAtTheFirstTenSets) {
  st.viewerFirstSet = 40;
  OpenSetsViewer(app);
  ASSERT_TRUE(st.SetsViewerOpen());
  ASSERT_TRUE(app.setsViewerHandler);
  const ui::FakeGui::Window& w = gui.Win(Viewer());
  EXPECT_EQ(w.title, "SETS Viewer");
  EXPECT_EQ(w.desc.x, 10);
  EXPECT_EQ(w.desc.y, 10);
  EXPECT_EQ(w.desc.width, 820);
  EXPECT_EQ(w.desc.height, 150);
  EXPECT_FALSE(w.desc.resizable);
  const ui::FakeGui::Widget& strip = gui.W(Viewer(), sv::kStrip);
  EXPECT_EQ(strip.canvas.Width(), 800);
  EXPECT_EQ(strip.canvas.Height(), 80);
  const ui::FakeGui::Widget& bar = gui.W(Viewer(), sv::kScrollBar);
  EXPECT_EQ(bar.desc.kind, ui::WidgetKind::ScrollBar);
  EXPECT_EQ(bar.desc.minimum, 1);
  EXPECT_EQ(bar.desc.maximum, 100);
  EXPECT_EQ(bar.desc.page, 10);
  EXPECT_EQ(gui.Selected(Viewer(), sv::kScrollBar), 1);
  const ui::FakeGui::Widget& label = gui.W(Viewer(), sv::kFirstLabel + 3);
  EXPECT_EQ(label.desc.x, 250);
  EXPECT_EQ(label.desc.flags, ui::kCentred | ui::kBorder);
  EXPECT_EQ(st.viewerFirstSet, 1);
  EXPECT_EQ(Labels(), LabelsFrom(1));
  EXPECT_EQ(LitCell(0), 1);
  EXPECT_EQ(LitCell(9), 10);

  const ui::WindowId first = Viewer();
  OpenSetsViewer(app);  // already open: nothing happens
  EXPECT_EQ(Viewer(), first);
  EXPECT_EQ(gui.windows.size(), 2u);
}

TEST_F(SetsViewer, ScrollsToTheEndAndStartsAgainAtOneWhenReopened) {
  OpenSetsViewer(app);
  ScrollTo(91);
  EXPECT_EQ(st.viewerFirstSet, 91);
  EXPECT_EQ(Labels(), LabelsFrom(91));
  EXPECT_EQ(LitCell(0), 91 % 25);
  EXPECT_EQ(LitCell(9), 25);  // set 100 lights the last cell
  ScrollTo(250);              // never past the last page
  EXPECT_EQ(st.viewerFirstSet, 91);
  ScrollTo(0);
  EXPECT_EQ(st.viewerFirstSet, 1);
  ScrollTo(50);

  const ui::WindowId old = Viewer();
  EXPECT_EQ(Send(ui::EventKind::Close, 0), ui::Reply::Continue);
  EXPECT_FALSE(st.SetsViewerOpen());
  EXPECT_FALSE(gui.IsOpen(old));
  DrawSetsViewerWindow(app);  // closed: nothing to draw, nothing fails

  OpenSetsViewer(app);
  EXPECT_EQ(st.viewerFirstSet, 1);
  EXPECT_EQ(gui.Selected(Viewer(), sv::kScrollBar), 1);
  EXPECT_EQ(Labels(), LabelsFrom(1));
  EXPECT_EQ(LitCell(0), 1);
}

TEST_F(SetsViewer, LeftButtonOnTheStripMakesTheSetCurrent) {
  OpenSetsViewer(app);
  ScrollTo(20);
  st.paintGuard = 10;  // not consulted here
  Send(ui::EventKind::MousePress, sv::kStrip, 85, 40, ui::kLeftButton);
  EXPECT_EQ(st.currentSet, 21);
  EXPECT_EQ(gui.Text(st.mainWindow, mw::kSetLabel), "21");
  // RedrawAll showed the new set in the main window's set editor: set 21 lights cell 20.
  EXPECT_EQ(gui.W(st.mainWindow, mw::kSetEditor).canvas.ReadPixel(45, 365),
            st.colours.Display(kLum));

  // A drag makes each set under the mouse current in turn; the shared edge belongs left.
  std::vector<int> seen;
  for (int x : {160, 161, 300, 799}) {
    Send(ui::EventKind::MouseMove, sv::kStrip, x, 10, ui::kLeftButton);
    seen.push_back(st.currentSet);
  }
  EXPECT_EQ(seen, (std::vector<int>{21, 22, 23, 29}));

  // Other buttons, hovering and points off the strip do nothing.
  Send(ui::EventKind::MousePress, sv::kStrip, 5, 5, ui::kRightButton);
  Send(ui::EventKind::MousePress, sv::kStrip, 5, 5, ui::kLeftButton | ui::kRightButton);
  Send(ui::EventKind::MouseMove, sv::kStrip, 5, 5, 0);
  Send(ui::EventKind::MouseMove, sv::kStrip, 5, 81, ui::kLeftButton);
  EXPECT_EQ(st.currentSet, 29);

  st.clickSkip = 2;
  Send(ui::EventKind::MousePress, sv::kStrip, 5, 5, ui::kLeftButton);
  Send(ui::EventKind::MousePress, sv::kStrip, 5, 5, ui::kLeftButton);
  EXPECT_EQ(st.clickSkip, 0);
  EXPECT_EQ(st.currentSet, 29);
  Send(ui::EventKind::MousePress, sv::kStrip, 5, 5, ui::kLeftButton);
  EXPECT_EQ(st.currentSet, 20);
}

}  // namespace
}  // namespace gw
