/*
 * Drives the dual font viewer through routed widget, mouse and close events on a fake toolkit and
 * checks its canvas, the application state, the dialogs and the files. The viewer shows two
 * neighbouring slots, A at dualFirstSlot and B one above, in normal form in the upper half of a
 * 512 x 256 canvas and inverted in the lower half. ReferenceCanvas draws that layout again from
 * the same AppState for whole-canvas comparisons, while DualPictures spells out small parts as
 * letters. File tests queue a dialog answer before pressing Save or Load, because the dialog runs
 * inside the press.
 */
#include "font/dual_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <unistd.h>

#include "context/main_window.h"
#include "formats/dual_font_file.h"
#include "glyph_test_util.h"
#include "started_app.h"

namespace gw {
namespace {

namespace fs = std::filesystem;
using testing::FromRows;
using testing::Picture;
using testing::Rows;
using testing::Span;
using ui::EventKind;
using Bytes = std::vector<std::uint8_t>;
using Pic = std::vector<std::string>;

// Descriptions and wildcards alternate between the bars, so pattern index 0 is *.fn2 and index 1
// is *.*. The save tests pass these indexes to Answer to choose whether an ending is added.
constexpr const char* kPatterns = "Dual Font (*.fn2)|*.fn2|All files (*.*)|*.*";

// The canvas as its algorithm lays it out: a box per glyph pixel (FONT) or pixel pair (GFX),
// A normal, A inverse, B normal, B inverse.
void ReferenceCanvas(ui::PixelCanvas& c, const AppState& st) {
  // This box reaches x 546 and y 277, past the 512 x 256 glyph area, so it also clears a border
  // when the buffer is larger than the viewer's own canvas.
  c.FillBox(0, 0, 547, 278, 0);
  const int a = st.dualFirstSlot;
  // A glyph row takes 32 canvas rows, 16 for A and then 16 for B. Four glyph rows make 128, which
  // is the distance from a normal pass to its inverse.
  const struct {
    int slot, top;
    bool inverse;
  } passes[] = {{a, 0, false}, {a, 128, true}, {a + 1, 16, false}, {a + 1, 144, true}};
  for (const auto& p : passes)
    for (int g = 0; g < kGlyphs; ++g) {
      // Glyph 65, for example, sits in column 65 % 32 = 1 and glyph row 65 / 32 = 2. Its left is
      // 16, and its top is 64 for A and 80 for B, or 192 and 208 in the inverse half.
      const GlyphGrid& glyph = st.fonts.Glyph(p.slot, g);
      const int left = 16 * (g % 32), top = p.top + 32 * (g / 32);
      // Both modes cover 16 x 16 canvas pixels per glyph. FONT turns one bit into a register,
      // while GFX reads two bits as one value and steps x by two, so the left edge moves by 4, the
      // width of its box.
      for (int y = 0; y < 8; ++y) {
        if (st.displayMode == DisplayMode::Font)
          for (int x = 0; x < 8; ++x)
            c.FillBox(left + 2 * x, top + 2 * y, 2, 2,
                      st.colours.Display(PixelRegister(glyph.Get(x, y), p.inverse)));
        else
          for (int x = 0; x < 8; x += 2)
            c.FillBox(left + 2 * x, top + 2 * y, 4, 2,
                      st.colours.Display(PairRegister(glyph.Pair(x, y), p.inverse)));
      }
    }
}

struct DualViewer : FileTestApp {
  // Read from the state at each call, because closing and reopening the viewer can change the id.
  ui::WindowId Viewer() const { return st.dualViewer; }
  ui::Reply Send(EventKind kind, int id, int x = 0, int y = 0, int buttons = 0) {
    return RouteEvent(app, {Viewer(), kind, id, x, y, buttons});
  }
  void Press(int widget) { Send(EventKind::Widget, widget); }
  void Mouse(int x, int y, int buttons = ui::kLeftButton, EventKind kind = EventKind::MousePress) {
    Send(kind, dv::kCanvas, x, y, buttons);
  }
  const ui::PixelCanvas& Canvas() const { return gui.W(Viewer(), dv::kCanvas).canvas; }
  std::string PairText() const { return gui.Text(Viewer(), dv::kPairText); }
  std::string Main(int widget) const { return gui.Text(st.mainWindow, widget); }
  std::string Status(int field) const { return gui.StatusText(st.mainWindow, field); }

  // Packs into a local buffer, so calling this does not disturb st.rawFont, which some tests check
  // for changes.
  RawFont Packed(int slot) const {
    RawFont raw{};
    PackFont(st.fonts, slot, st.currentSlot, raw);
    return raw;
  }
  // Every slot's font image, to tell which slots an operation touched.
  std::array<RawFont, kSlots + 1> AllSlots() const {
    // Slots count from 1, so entry 0 stays zeroed and a slot number indexes the array directly.
    std::array<RawFont, kSlots + 1> all{};
    for (int s = 1; s <= kSlots; ++s) all[s] = Packed(s);
    return all;
  }
  // Slot s, glyph g, row y holds the byte s * 16 + g + y, so every row of every slot differs.
  void FillSlots() {
    // Sums are cut to a byte: slot 9, glyph 127, row 7 gives 144 + 127 + 7 = 278, stored as 22.
    // Neighbouring slots are 16 apart at the same position, which lets the tests tell them apart.
    for (int s = 1; s <= kSlots; ++s) {
      RawFont raw{};
      for (int i = 0; i < kRawFontSize; ++i)
        raw[i] = static_cast<std::uint8_t>(s * 16 + i / 8 + i % 8);
      UnpackFont(st.fonts, s, raw);
    }
  }
};

TEST_F(DualViewer, OpensBesideTheMainWindowOnceAndClosesByItsCloseBox) {
  // Moves the main window first, so that a position relative to it differs from a fixed one: 40 +
  // 100 = 140 and 70 + 100 = 170.
  gui.Win(st.mainWindow).desc.x = 40;
  gui.Win(st.mainWindow).desc.y = 70;
  RouteEvent(app, {st.mainWindow, EventKind::Widget, mw::kDualViewerButton});
  ASSERT_TRUE(st.DualViewerOpen());
  ASSERT_TRUE(app.dualViewerHandler);
  const ui::FakeGui::Window& w = gui.Win(Viewer());
  EXPECT_EQ(w.title, "Dual Font Viewer");
  EXPECT_EQ(w.desc.x, 140);
  EXPECT_EQ(w.desc.y, 170);
  EXPECT_EQ(w.desc.width, 532);
  EXPECT_EQ(w.desc.height, 300);
  EXPECT_FALSE(w.desc.resizable);
  EXPECT_EQ(Canvas().Width(), 512);
  EXPECT_EQ(Canvas().Height(), 256);
  struct Expected {
    int id;
    ui::WidgetKind kind;
    int x, y, width, height;
    const char* caption;
  };
  const Expected widgets[] = {
      {dv::kSave, ui::WidgetKind::Button, 10, 275, 100, 20, "Save dual font"},
      {dv::kLoad, ui::WidgetKind::Button, 130, 275, 100, 20, "Load dual font"},
      {dv::kFontsText, ui::WidgetKind::Text, 350, 277, 50, 18, "FONTS:"},
      {dv::kPrev, ui::WidgetKind::Button, 400, 275, 30, 20, "<"},
      {dv::kPairText, ui::WidgetKind::Text, 440, 275, 40, 18, "1 & 2"},
      {dv::kNext, ui::WidgetKind::Button, 490, 275, 30, 20, ">"},
  };
  for (const Expected& e : widgets) {
    SCOPED_TRACE(e.caption);
    const ui::WidgetDesc& d = gui.W(Viewer(), e.id).desc;
    EXPECT_EQ(d.kind, e.kind);
    EXPECT_EQ((std::array{d.x, d.y, d.width, d.height}), (std::array{e.x, e.y, e.width, e.height}));
    EXPECT_EQ(gui.Text(Viewer(), e.id), e.caption);
  }
  EXPECT_EQ(gui.W(Viewer(), dv::kPairText).desc.flags, ui::kCentred | ui::kBorder);

  const ui::WindowId first = Viewer();
  RouteEvent(app, {st.mainWindow, EventKind::Widget, mw::kDualViewerButton});  // open: nothing
  EXPECT_EQ(Viewer(), first);
  EXPECT_EQ(gui.windows.size(), 2u);

  Press(dv::kNext);
  Press(dv::kNext);
  EXPECT_EQ(Send(EventKind::Close, 0), ui::Reply::Continue);  // the program goes on
  EXPECT_FALSE(st.DualViewerOpen());
  // Asks with the id kept in first, since the state no longer reports an open viewer.
  EXPECT_FALSE(gui.IsOpen(first));
  DrawDualViewerWindow(app);  // closed: nothing to draw, nothing fails
  RedrawAll(app);

  // The pair survives closing, and the text names the pair shown, not "1 & 2".
  OpenDualViewer(app);
  EXPECT_EQ(st.dualFirstSlot, 5);
  EXPECT_EQ(PairText(), "5 & 6");
}

TEST_F(DualViewer, StepsThroughThePairsAndStopsAtBothEnds) {
  FillSlots();
  OpenDualViewer(app);
  // The first and sixth steps press against an end: "<" at 1 stays at 1, and ">" at 9 stays at 9,
  // because dualFirstSlot + 1 must be a slot too.
  const struct {
    int button;
    int first;
    const char* text;
  } steps[] = {
      {dv::kPrev, 1, "1 & 2"}, {dv::kNext, 3, "3 & 4"},  {dv::kNext, 5, "5 & 6"},
      {dv::kNext, 7, "7 & 8"}, {dv::kNext, 9, "9 & 10"}, {dv::kNext, 9, "9 & 10"},
      {dv::kPrev, 7, "7 & 8"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.text);
    Press(s.button);
    EXPECT_EQ(st.dualFirstSlot, s.first);
    EXPECT_EQ(PairText(), s.text);
    // Compares the buffers in storage order, which works because both canvases have the same size.
    // The slots hold different glyphs, so a step that changed the text but did not repaint would
    // fail here.
    ui::PixelCanvas expected(512, 256);
    ReferenceCanvas(expected, st);
    EXPECT_TRUE(std::equal(Canvas().Data(), Canvas().Data() + 512 * 256, expected.Data()));
  }
  EXPECT_EQ(st.currentSlot, 1);  // stepping shows a pair; it does not change the slot
}

// Pair 3 & 4 shown while slot 7 is current: glyph 0 and glyph 33 (column 1, glyph row 1) of
// each font. One character per glyph pixel; A above B in each glyph row.
struct DualPictures : DualViewer {
  void SetUp() override {
    DualViewer::SetUp();
    testing::UseTestPalette(st);
    for (int s = 1; s <= kSlots; ++s) st.slotColours[s] = SlotPalette{};  // not what is drawn
    // Slot 7 is solid, so drawing the current slot instead of 3 and 4 would give L where B is
    // expected.
    st.currentSlot = 7;
    for (int g = 0; g < kGlyphs; ++g)
      st.fonts.Glyph(7, g) = FromRows({255, 255, 255, 255, 255, 255, 255, 255});
    // The top bit is the leftmost pixel: 0xC0 is 11000000 and 0x1B is 00011011. Read as pairs,
    // 0x1B is 0, 1, 2, 3, so this one row covers every pair value in GFX mode.
    st.fonts.Glyph(3, 0) = FromRows({0xC0, 0x1B, 0, 0, 0, 0, 0, 0x01});
    st.fonts.Glyph(4, 0) = FromRows({0x03, 0, 0, 0, 0, 0, 0, 0x80});
    st.fonts.Glyph(3, 33) = FromRows({0xFF, 0, 0, 0, 0, 0, 0, 0});
    st.fonts.Glyph(4, 33) = FromRows({0, 0, 0, 0, 0, 0, 0, 0x1B});
    // 0x01 in row 7 lights the bottom right pixel of the last glyph, which pins the far corner of
    // each font's area.
    st.fonts.Glyph(3, 127) = FromRows({0, 0, 0, 0, 0, 0, 0, 0x01});
    st.fonts.Glyph(4, 127) = FromRows({0, 0, 0, 0, 0, 0, 0, 0x01});
    // The pair is chosen before the window opens, so the first drawing already shows 3 & 4 and the
    // tests can read the canvas at once.
    st.dualFirstSlot = 3;
    OpenDualViewer(app);
  }
  // Glyph columns 0-1, the first 64 canvas rows (glyph rows 0 and 1 of both fonts) of a half.
  Pic Half(int top) const {
    // A step of 2 takes one sample from each 2 x 2 box, so 32 x 64 canvas pixels become 32 strings
    // of 16 letters.
    Pic p = Picture(Canvas(), Span(0, 31, 2), Span(top, top + 63, 2), testing::RegisterLegend());
    return p;
  }
};

TEST_F(DualPictures, FontModeInterleavesTheRowsAndInvertsTheLowerHalf) {
  // The strings form groups of eight, one group per font and glyph row. Row 1 of A's glyph 0 is
  // 0x1B, hence BBBLLBLL, followed by eight B for the empty glyph 1.
  EXPECT_EQ(Half(0),
            (Pic{
                // clang-format off
                         "LLBBBBBBBBBBBBBB",  // A glyph 0, 1
                         "BBBLLBLLBBBBBBBB",
                         "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB",
                         "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB",
                         "BBBBBBBLBBBBBBBB",
                         "BBBBBBLLBBBBBBBB",  // B glyph 0, 1
                         "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB",
                         "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB",
                         "LBBBBBBBBBBBBBBB",
                         "BBBBBBBBLLLLLLLL",  // A glyph 32, 33
                         "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB",
                         "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB",
                         "BBBBBBBBBBBBBBBB",
                         "BBBBBBBBBBBBBBBB",  // B glyph 32, 33
                         "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB",
                         "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB",
                         "BBBBBBBBBBBLLBLL",
                // clang-format on
            }));
  // Swapping the two letters is enough here, because a FONT pixel has just two values; GFX needs
  // its own expectations.
  Pic inverse = Half(0);
  for (std::string& row : inverse)
    for (char& ch : row) ch = ch == 'L' ? 'B' : 'L';
  EXPECT_EQ(Half(128), inverse);
  // Each glyph pixel is 2 x 2 canvas pixels; glyph 127's last pixel ends the canvas.
  EXPECT_EQ(Picture(Canvas(), Span(492, 511), {110, 111, 126, 127}, testing::RegisterLegend()),
            (Pic{"BBBBBBBBBBBBBBBBBBLL", "BBBBBBBBBBBBBBBBBBLL", "BBBBBBBBBBBBBBBBBBLL",
                 "BBBBBBBBBBBBBBBBBBLL"}));
  // This is the same pixel of B in the inverse half, 128 rows lower, where a lit pixel takes the
  // background colour.
  EXPECT_EQ(Canvas().ReadPixel(511, 255), testing::kTestBak);
}

TEST_F(DualPictures, GfxModeReadsPairsAndTakesPf3ForThreeInTheInverseHalf) {
  st.displayMode = DisplayMode::Gfx;
  // Setting displayMode does not repaint by itself, so the window is drawn again before the canvas
  // is read.
  DrawDualViewerWindow(app);
  const auto rows = [&](int top) {
    // Row 1 of A glyph 0, row 0 of B glyph 0, row 7 of B glyph 33; four pairs each.
    return Picture(Canvas(), Span(0, 15, 4), {top + 2, top + 16}, testing::RegisterLegend());
  };
  // 0x1B holds the values 0, 1, 2, 3, drawn as B, 0, 1, 2. Inverting changes just the last, from 2
  // to 3. The row 0x03 holds 0, 0, 0, 3 and so goes from BBB2 to BBB3.
  EXPECT_EQ(rows(0), (Pic{"B012", "BBB2"}));
  EXPECT_EQ(rows(128), (Pic{"B013", "BBB3"}));
  // B's glyph row 1 starts at y 48, and row 7 adds 14, which gives 62; its inverse is at 62 + 128
  // = 190.
  EXPECT_EQ(Picture(Canvas(), Span(16, 31, 4), {62, 190}, testing::RegisterLegend()),
            (Pic{"B012", "B013"}));
  // A pair is four canvas pixels wide.
  EXPECT_EQ(Picture(Canvas(), Span(0, 15), {2}, testing::RegisterLegend()),
            (Pic{"BBBB000011112222"}));
}

TEST_F(DualViewer, WholeCanvasMatchesItsLayoutInBothModes) {
  // The fixed seed gives the same glyphs on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int s = 1; s <= kSlots; ++s)
    for (int g = 0; g < kGlyphs; ++g)
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) st.fonts.SetPixel(s, g, x, y, static_cast<int>(rng() & 1));
  testing::UseTestPalette(st);
  st.currentSlot = 2;
  st.dualFirstSlot = 9;
  OpenDualViewer(app);
  for (DisplayMode mode : {DisplayMode::Font, DisplayMode::Gfx}) {
    st.displayMode = mode;
    RedrawAll(app);  // the viewer follows every repaint of the main window
    ui::PixelCanvas expected(512, 256);
    ReferenceCanvas(expected, st);
    // Reads pixel by pixel, so that a failure names the first position that differs.
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 512; ++x)
        ASSERT_EQ(Canvas().ReadPixel(x, y), expected.ReadPixel(x, y)) << x << ", " << y;
  }
  // A larger buffer than designed is black around the glyphs, not left as it was.
  ui::PixelCanvas big(600, 300, Rgb(9, 9, 9));
  DrawDualViewer(big, st);
  EXPECT_EQ(big.ReadPixel(530, 100), Rgb(0, 0, 0));
  EXPECT_EQ(big.ReadPixel(300, 270), Rgb(0, 0, 0));
  EXPECT_EQ(big.ReadPixel(560, 290), Rgb(9, 9, 9));
}

TEST_F(DualViewer, LeftButtonPicksAGlyphOfEitherFontOfTheUpperHalf) {
  struct Case {
    const char* name;
    int x, y, buttons;
    EventKind kind;
    int slot, glyph;  // slot 0: nothing picked
  };
  // x / 16 gives the column, and bands of 16 rows alternate between A and B. (24, 88) is column 1
  // in the band 80-95, B's part of glyph row 2, so the glyph is 2 * 32 + 1 = 65. On a shared edge
  // the left and upper box wins: y 112 still belongs to A. The button state must be exactly 1, so
  // 3 and 5 pick nothing.
  const Case cases[] = {
      {"A glyph 0", 8, 8, 1, EventKind::MousePress, 3, 0},
      {"B glyph 0", 8, 24, 1, EventKind::MousePress, 4, 0},
      {"B glyph 65", 24, 88, 1, EventKind::MouseMove, 4, 65},
      {"A glyph 65", 24, 70, 1, EventKind::LeftClick, 3, 65},
      {"shared edge: A, left", 16, 16, 1, EventKind::MousePress, 3, 0},
      {"bottom edge of A row 3", 500, 112, 1, EventKind::MousePress, 3, 127},
      {"last B glyph", 511, 127, 1, EventKind::MousePress, 4, 127},
      {"inverse half", 8, 140, 1, EventKind::MousePress, 0, 0},
      {"inverse half, bottom", 500, 250, 1, EventKind::MousePress, 0, 0},
      {"right button", 8, 8, 2, EventKind::MousePress, 0, 0},
      {"left and right", 8, 8, 3, EventKind::MousePress, 0, 0},
      {"left and middle", 8, 8, 5, EventKind::MousePress, 0, 0},
      {"no button", 8, 8, 0, EventKind::MouseMove, 0, 0},
  };
  st.dualFirstSlot = 3;
  OpenDualViewer(app);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets to a slot and a glyph that no case picks, so an ignored event can be told from a pick
    // and no result carries over.
    st.currentSlot = 1;
    st.editedGlyph = st.selectedGlyph = 1;
    Mouse(c.x, c.y, c.buttons, c.kind);
    EXPECT_EQ(st.currentSlot, c.slot ? c.slot : 1);
    EXPECT_EQ(st.editedGlyph, c.slot ? c.glyph : 1);
    EXPECT_EQ(st.selectedGlyph, c.slot ? c.glyph : 1);
  }
}

TEST_F(DualViewer, APickShowsTheNewSlotInItsOwnColoursEverywhere) {
  testing::UseTestPalette(st);
  SlotPalette second = st.slotColours[2];
  second[kLum] = Rgb(1, 2, 3);
  second[kBak] = Rgb(4, 5, 6);
  st.slotColours[2] = second;
  const ColourRegisters firstColours = st.colours;
  st.fonts.Glyph(2, 65) = FromRows({0x80, 0, 0, 0, 0, 0, 0, 0});
  st.fontNames[2].shortName = "two.fnt";
  st.paintGuard = 15;  // not consulted here
  OpenDualViewer(app);

  Mouse(24, 88);  // B row of glyph 65
  EXPECT_EQ(st.currentSlot, 2);
  EXPECT_EQ(st.editedGlyph, 65);
  EXPECT_EQ(st.selectedGlyph, 65);
  EXPECT_EQ(Main(mw::kEditedLabel), "Char: $41 (65)");
  EXPECT_EQ(Main(mw::kClickedLabel), "$41 (65)");
  EXPECT_EQ(Main(mw::kFontLabel), "2");
  EXPECT_EQ(Status(mw::kGlyphField), "Char Font: $41 (65)");
  EXPECT_EQ(Status(mw::kFontField), "Font: two.fnt");
  // A slot change stores the live colours under the slot being left and then takes those of the
  // new slot. Without the store, the return to slot 1 below would not find its palette.
  for (int i = 1; i <= kRegisters; ++i) {
    EXPECT_EQ(st.colours.Display(i), second[i]) << i;
    EXPECT_EQ(st.slotColours[1][i], firstColours.Display(i)) << i;  // slot 1 kept its own
  }
  // The main window and the viewer repainted in slot 2's colours: the glyph editor shows
  // glyph 65 of slot 2, the viewer's colours follow the current slot.
  const ui::PixelCanvas& editor = gui.W(st.mainWindow, mw::kGlyphEditor).canvas;
  // 0x80 lights just the leftmost pixel of row 0, so the editor shows the lit colour there and the
  // background further right. On the viewer, (16, 80) is the top left corner of B's glyph 65.
  EXPECT_EQ(editor.ReadPixel(15, 15), Rgb(1, 2, 3));
  EXPECT_EQ(editor.ReadPixel(45, 15), Rgb(4, 5, 6));
  EXPECT_EQ(Canvas().ReadPixel(16, 80), Rgb(1, 2, 3));
  EXPECT_EQ(gui.W(st.mainWindow, mw::kLmbBox).background, Rgb(1, 2, 3));

  // Back to slot 1: its colours come back as they were.
  Mouse(8, 8);
  EXPECT_EQ(st.currentSlot, 1);
  EXPECT_EQ(st.colours.Display(kLum), firstColours.Display(kLum));
  EXPECT_EQ(st.slotColours[2][kLum], Rgb(1, 2, 3));
  EXPECT_EQ(Status(mw::kFontField), "Font: Default.fnt");
}

TEST_F(DualViewer, ClickSkipSwallowsTwoCanvasEventsWhole) {
  OpenDualViewer(app);
  // The same count that a file dialog leaves. A canvas event uses up one even when it is a move
  // with no button held, and (8, 24) would otherwise pick slot 2.
  st.clickSkip = 2;
  Mouse(8, 24);
  Mouse(8, 24, 0, EventKind::MouseMove);
  EXPECT_EQ(st.clickSkip, 0);
  EXPECT_EQ(st.currentSlot, 1);
  EXPECT_EQ(Status(mw::kGlyphField), "");
  Mouse(8, 24);
  EXPECT_EQ(st.currentSlot, 2);
  EXPECT_EQ(st.editedGlyph, 0);
}

TEST_F(DualViewer, SavesThePairShownAndKeepsTheCurrentSlot) {
  FillSlots();
  // The current slot lies outside the pair, which separates two sources: the dialog's default file
  // comes from slot 7, the saved bytes from slots 3 and 4.
  st.currentSlot = 7;
  st.fontNames[7].path = "/somewhere/seven.fnt";
  OpenDualViewer(app);
  Press(dv::kNext);  // 3 & 4
  const FontFileNames names = st.fontNames;

  Answer(Path("pair"));
  Press(dv::kSave);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].kind, "save");
  EXPECT_EQ(dialogs.asked[0].title, "Save dual font (.fn2)");
  EXPECT_EQ(dialogs.asked[0].text, kPatterns);
  EXPECT_EQ(dialogs.asked[0].defaultFile, "/somewhere/seven.fnt");
  EXPECT_EQ(dialogs.asked[0].patternIndex, 0);
  EXPECT_EQ(st.clickSkip, 2);
  EXPECT_EQ(Read(Path("pair.fn2")), EncodeDualFontFile(Packed(3), Packed(4)));
  EXPECT_EQ(st.currentSlot, 7);
  // After the save, rawFont holds the current slot and not a half of the pair just written.
  EXPECT_EQ(st.rawFont, Packed(7));
  for (int s = 1; s <= kSlots; ++s) EXPECT_EQ(st.fontNames[s].path, names[s].path);
  EXPECT_EQ(Status(mw::kFontField), "Font: Default.fnt");  // untouched, as before the save

  // The ending only with the first pattern; any case of it counts.
  Answer(Path("Mixed.Fn2"));
  Press(dv::kSave);
  Answer(Path("typed.bin"), 1);
  Press(dv::kSave);
  EXPECT_TRUE(fs::exists(Path("Mixed.Fn2")));
  EXPECT_TRUE(fs::exists(Path("typed.bin")));
  EXPECT_FALSE(fs::exists(Path("Mixed.Fn2.fn2")));
  EXPECT_FALSE(fs::exists(Path("typed.bin.fn2")));

  // Cancelled: nothing is written, the dialog still starts the click skip.
  st.clickSkip = 0;
  // With no answer queued the dialog counts as cancelled. The folder still holds the three earlier
  // files: pair.fn2, Mixed.Fn2 and typed.bin.
  Press(dv::kSave);
  EXPECT_EQ(st.clickSkip, 2);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DualViewer, AFailedSaveIsReportedAndChangesNothing) {
  FillSlots();
  OpenDualViewer(app);
  // Slot 5 is neither current nor in the pair 1 & 2, so a failed save that repacked rawFont would
  // be noticed.
  st.rawFont = Packed(5);
  const std::string target = Path("no_folder/pair.fn2");
  Answer(target);
  Press(dv::kSave);
  const std::vector<std::string> messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("Error!: ", 0), 0u);
  EXPECT_NE(messages[0].find(target), std::string::npos);
  EXPECT_EQ(st.rawFont, Packed(5));
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(DualViewer, LoadsIntoThePairShownAndRenamesItsSlots) {
  FillSlots();
  st.fontNames[1].path = "/fonts/one.fnt";
  st.fontNames[5] = {"five.fnt", "/fonts/five.fnt"};
  st.fontNames[6] = {"six.fnt", "/fonts/six.fnt"};
  const auto before = AllSlots();
  const FontFileNames names = st.fontNames;
  OpenDualViewer(app);
  Press(dv::kNext);
  Press(dv::kNext);  // 5 & 6
  Bytes file(2048);
  // The bytes run from 255 down to 5 and repeat after 251. As 251 does not divide 1024, the halves
  // differ: byte 0 is 255 and byte 1024 is 255 - 20 = 235, so fonts loaded in the wrong order
  // would show.
  for (int i = 0; i < 2048; ++i) file[i] = static_cast<std::uint8_t>(255 - i % 251);
  Write(Path("whole.fn2"), file);

  Answer(Path("whole.fn2"));
  Press(dv::kLoad);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].kind, "open");
  EXPECT_EQ(dialogs.asked[0].title, "Load dual font (.fn2)");
  EXPECT_EQ(dialogs.asked[0].text, kPatterns);
  EXPECT_EQ(dialogs.asked[0].defaultFile, "/fonts/one.fnt");
  EXPECT_EQ(dialogs.asked[0].patternIndex, 0);
  EXPECT_EQ(st.clickSkip, 2);
  EXPECT_EQ(EncodeDualFontFile(Packed(5), Packed(6)), file);
  for (int s : {1, 2, 3, 4, 7, 8, 9, 10}) EXPECT_EQ(Packed(s), before[s]) << "slot " << s;
  EXPECT_EQ(st.fontNames[5].shortName, "Font_5.fnt");
  EXPECT_EQ(st.fontNames[5].path, "");
  EXPECT_EQ(st.fontNames[6].shortName, "Font_6.fnt");
  EXPECT_EQ(st.fontNames[6].path, "");
  EXPECT_EQ(st.fontNames[1].path, names[1].path);
  EXPECT_EQ(st.currentSlot, 1);
  EXPECT_TRUE(Messages().empty());
  // Repainted: the viewer shows the loaded first font.
  ui::PixelCanvas expected(512, 256);
  ReferenceCanvas(expected, st);
  EXPECT_TRUE(std::equal(Canvas().Data(), Canvas().Data() + 512 * 256, expected.Data()));
}

TEST_F(DualViewer, ShortAndLongFilesFillWhatTheyHoldAndLeaveTheRestEmpty) {
  FillSlots();
  OpenDualViewer(app);
  Press(dv::kNext);  // 3 & 4
  Bytes file(5000);
  // Gives values from 1 to 253, so a zero found in a slot cannot have come from the file.
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i % 253 + 1);
  // secondBytes is what lies past the first 1024 bytes, up to 1024: 1500 leaves 476, and 5000
  // fills both slots with the rest ignored. With 1024 bytes or fewer the second slot ends up
  // empty, and an empty file empties both.
  const struct {
    std::size_t size;
    std::size_t secondBytes;
  } cases[] = {{1500, 476}, {1024, 0}, {10, 0}, {0, 0}, {5000, 1024}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // Refills the slots for each case, so old bytes left behind a short file would be seen.
    FillSlots();
    Write(Path("short.fn2"), Bytes(file.begin(), file.begin() + c.size));
    Answer(Path("short.fn2"));
    Press(dv::kLoad);
    RawFont first{}, second{};
    for (std::size_t i = 0; i < std::min<std::size_t>(c.size, 1024); ++i) first[i] = file[i];
    for (std::size_t i = 0; i < c.secondBytes; ++i) second[i] = file[1024 + i];
    EXPECT_EQ(Packed(3), first);
    EXPECT_EQ(Packed(4), second);
    EXPECT_EQ(st.fontNames[4].shortName, "Font_4.fnt");
  }
  // 1500 bytes: glyphs 0-58 of the second font whole, glyph 59 rows 0-3 only.
  Write(Path("short.fn2"), Bytes(file.begin(), file.begin() + 1500));
  Answer(Path("short.fn2"));
  Press(dv::kLoad);
  // 476 bytes are 59 * 8 + 4, so glyph 58 is complete and glyph 59 ends after row 3, whose byte
  // 1024 + 475 = 1499 is the last in the file.
  EXPECT_EQ(Packed(4)[8 * 58 + 7], file[1024 + 8 * 58 + 7]);
  EXPECT_EQ(Packed(4)[8 * 59 + 3], file[1499]);
  EXPECT_EQ(testing::ToRows(st.fonts.Glyph(4, 59))[4], 0);
  EXPECT_EQ(testing::ToRows(st.fonts.Glyph(4, 60)), Rows{});
}

TEST_F(DualViewer, ALoadThatCannotReadChangesNothingAndSaysNothing) {
  FillSlots();
  OpenDualViewer(app);
  const auto before = AllSlots();
  const FontFileNames names = st.fontNames;
  const RawFont raw = st.rawFont;
  // A cancelled dialog, a file that does not exist, and a folder, which exists but cannot be read
  // as a file.
  for (const std::string& path : {std::string(), Path("missing.fn2"), dir.string()}) {
    SCOPED_TRACE(path);
    st.clickSkip = 0;
    Answer(path);
    Press(dv::kLoad);
    EXPECT_EQ(st.clickSkip, 2);
  }
  EXPECT_EQ(AllSlots(), before);
  EXPECT_EQ(st.rawFont, raw);
  for (int s = 1; s <= kSlots; ++s) EXPECT_EQ(st.fontNames[s].shortName, names[s].shortName);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DualViewer, ALoadIntoTheCurrentSlotRenamesItAtTheNextSlotChange) {
  OpenDualViewer(app);
  // 0x18 is 00011000, so columns 3 and 4 are lit in each row of both fonts.
  Write(Path("pair.fn2"), Bytes(2048, 0x18));
  Answer(Path("pair.fn2"));
  Press(dv::kLoad);
  EXPECT_EQ(Status(mw::kFontField), "Font: Default.fnt");
  // The load leaves the status field as it was; going to the next slot and back rewrites it with
  // the new name.
  MainDispatch(app, {st.mainWindow, ui::EventKind::Menu, mw::kNextFontItem});
  MainDispatch(app, {st.mainWindow, ui::EventKind::Menu, mw::kPrevFontItem});
  EXPECT_EQ(Status(mw::kFontField), "Font: Font_1.fnt");
  EXPECT_EQ(st.fonts.Pixel(1, 0, 3, 0), 1);  // the main window's canvases follow too
  EXPECT_EQ(gui.W(st.mainWindow, mw::kOverview).canvas.ReadPixel(7, 0), st.colours.Display(kLum));
}

TEST(DualFontName, SavedNameGetsItsEndingOnlyWithTheFirstPattern) {
  struct Case {
    const char* typed;
    int pattern;
    const char* saved;
  };
  // Case is ignored when the ending is compared, and a different ending is kept, so pair.fnt
  // becomes pair.fnt.fn2. With pattern 1 the typed name is used unchanged.
  const Case cases[] = {
      {"/d/pair", 0, "/d/pair.fn2"},         {"/d/pair.fn2", 0, "/d/pair.fn2"},
      {"/d/pair.FN2", 0, "/d/pair.FN2"},     {"/d/pair.fN2", 0, "/d/pair.fN2"},
      {"/d/pair.fnt", 0, "/d/pair.fnt.fn2"}, {"/d/pair", 1, "/d/pair"},
      {"/d/pair.txt", 1, "/d/pair.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(DualFontNameToSave(c.typed, c.pattern), c.saved);
  }
}

}  // namespace
}  // namespace gw
