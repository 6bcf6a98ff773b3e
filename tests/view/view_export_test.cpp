/*
 * Checks the export of a rectangle of the view map, as stored cell values (.char) and as glyph
 * rows (.bin). The plain test calls the two encoders directly with a map, a region and a font. The
 * fixture tests drive a started program: routed events change st.exportRegion, and the outcome is
 * read back from the fake widgets, the canvas and files in a scratch folder. A file name is handed
 * over with Answer before the button press that asks for it; a press without one counts as
 * cancelled.
 */
#include "view/view_export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "view/view_test_app.h"

namespace gw {
namespace {

using testing::Bytes;
namespace fs = std::filesystem;
using K = ui::WidgetKind;

// A font image whose every byte differs from its neighbours: byte i is i * 7 + 3.
RawFont NumberedFont() {
  RawFont f{};
  // The cast keeps the low eight bits: byte 36 is 255 and byte 37 is 262 - 256 = 6. The pattern
  // repeats after 256 bytes, so glyphs 32 apart have equal rows and cannot be told apart.
  for (int i = 0; i < kRawFontSize; ++i) f[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return f;
}

// A glyph's eight rows start at byte 8 * glyph. Each is XORed with flip, so 0xFF gives the
// inverse: row 0 of glyph 1 is byte 8, 59, and becomes 196.
Bytes Rows(const RawFont& f, int glyph, std::uint8_t flip = 0) {
  Bytes b;
  for (int r = 0; r < 8; ++r) b.push_back(f[8 * glyph + r] ^ flip);
  return b;
}

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ViewExportBytes, CellsRowByRowEmptyOnesSkipped) {
  const RawFont font = NumberedFont();
  ViewMap view;
  const ExportRegion start;  // 0, 0, 4 x 4
  EXPECT_EQ(EncodeViewChars(view, start), Bytes{});
  EXPECT_EQ(EncodeViewBin(view, start, font), Bytes{});

  view.At(0, 0) = 65;
  EXPECT_EQ(EncodeViewChars(view, start), Bytes{0x41});
  EXPECT_EQ(EncodeViewBin(view, start, font), Rows(font, 65));

  // Row by row: 1, -1 / -1, 2 gives 01 02; cells outside the region stay out.
  ViewMap square;
  square.At(10, 20) = 1;
  square.At(11, 21) = 2;
  // Column 12 is 10 + 2 and row 22 is 20 + 2, the first ones past the region, so these two cells
  // check that its right and bottom edges are exclusive.
  square.At(12, 20) = 3;
  square.At(10, 22) = 4;
  const ExportRegion two = {10, 20, 2, 2};
  EXPECT_EQ(EncodeViewChars(square, two), (Bytes{0x01, 0x02}));
  EXPECT_EQ(EncodeViewBin(square, two, font), Concat(Rows(font, 1), Rows(font, 2)));

  // An inverse cell keeps its stored value in .char; in .bin it is its glyph's rows inverted.
  // 127 is glyph 127 in its normal form.
  ViewMap inverse;
  // Values above 127 stand for the inverse of glyph value - 127: 132 is glyph 5 and 254 is glyph
  // 127.
  inverse.At(0, 0) = 132;
  inverse.At(1, 0) = 127;
  inverse.At(2, 0) = 254;
  EXPECT_EQ(EncodeViewChars(inverse, start), (Bytes{0x84, 0x7F, 0xFE}));
  EXPECT_EQ(EncodeViewBin(inverse, start, font),
            Concat(Concat(Rows(font, 5, 0xFF), Rows(font, 127)), Rows(font, 127, 0xFF)));

  // Invalid regions and regions of no size give nothing.
  ViewMap full;
  full.Fill(9);
  // The map has 60 columns and 40 rows, but start plus size must stay below those numbers: 10 + 50
  // = 60 and 1 + 39 = 40 are already refused.
  const ExportRegion none[] = {
      {10, 0, 50, 4}, {0, 1, 4, 39}, {0, 45, 4, 0}, {3, 3, 0, 5}, {3, 3, 5, 0}};
  for (const ExportRegion& r : none) {
    EXPECT_EQ(EncodeViewChars(full, r), Bytes{}) << r.startX << "," << r.startY;
    EXPECT_EQ(EncodeViewBin(full, r, font), Bytes{});
  }
  // The largest region reaches column 58 and row 38.
  EXPECT_EQ(EncodeViewChars(full, {0, 0, 59, 39}).size(), 59u * 39u);
}

struct ViewExport : testing::ViewApp {
  void SetUp() override {
    ViewApp::SetUp();
    PressViewEditorButton();
    EditorMenu(ve::kExportItem);
    // Export() is 0 while the window is closed. A fatal failure here keeps the test body from
    // running without the window.
    ASSERT_NE(Export(), 0);
  }
  // The text goes into the widget before the event is routed, since the event carries only the
  // window, the kind and the field id.
  void Type(int field, const std::string& text) {
    gui.SetText(Export(), field, text);
    RouteEvent(app, {Export(), ui::EventKind::Widget, field});
  }
  void Step(int upDown, int value) {
    gui.SetSelected(Export(), upDown, value);
    RouteEvent(app, {Export(), ui::EventKind::Widget, upDown});
  }
  std::vector<int> Region() const {
    const ExportRegion& r = st.exportRegion;
    return {r.startX, r.startY, r.width, r.height};
  }
  // Probes a single pixel on the left edge of the start cell, four pixels down. Cells are 16
  // pixels wide, so Start X 10 looks at x = 160. White counts as the frame, so the map must not
  // draw white there itself.
  bool Framed() const {
    const ExportRegion& r = st.exportRegion;
    return ViewCanvas().ReadPixel(16 * r.startX, 16 * r.startY + 4) == Rgb(255, 255, 255);
  }
};

TEST_F(ViewExport, WindowShowsTheRegionAndKeepsItAcrossReopening) {
  const ui::FakeGui::Window& w = gui.Win(Export());
  EXPECT_EQ(w.title, "Export View to bin or chars:");
  EXPECT_EQ(w.desc.width, 250);
  EXPECT_EQ(w.desc.height, 120);
  EXPECT_FALSE(w.desc.resizable);
  EXPECT_FALSE(w.desc.minimiseButton);
  EXPECT_TRUE(w.onTop);
  const struct {
    int id;
    K kind;
    int x, y, width, height;
    const char* caption;
  } widgets[] = {
      {vx::kStartXLabel, K::Text, 10, 22, 50, 20, "Start X:"},
      {vx::kStartXField, K::DigitField, 60, 20, 30, 20, "0"},
      {vx::kStartXUpDown, K::UpDown, 100, 20, 10, 20, ""},
      {vx::kStartYLabel, K::Text, 10, 52, 50, 20, "Start Y:"},
      {vx::kStartYField, K::DigitField, 60, 50, 30, 20, "0"},
      {vx::kStartYUpDown, K::UpDown, 100, 50, 10, 20, ""},
      {vx::kWidthLabel, K::Text, 130, 22, 50, 20, "Width:"},
      {vx::kWidthField, K::DigitField, 180, 20, 30, 20, "4"},
      {vx::kWidthUpDown, K::UpDown, 220, 20, 10, 20, ""},
      {vx::kHeightLabel, K::Text, 130, 52, 50, 20, "Height:"},
      {vx::kHeightField, K::DigitField, 180, 50, 30, 20, "4"},
      {vx::kHeightUpDown, K::UpDown, 220, 50, 10, 20, ""},
      {vx::kCancelButton, K::Button, 10, 90, 70, 20, "Cancel"},
      {vx::kSaveCharsButton, K::Button, 90, 90, 70, 20, "Save chars"},
      {vx::kSaveBinButton, K::Button, 170, 90, 70, 20, "Save bin"},
  };
  for (const auto& e : widgets) {
    SCOPED_TRACE(e.id);
    const ui::WidgetDesc& d = gui.W(Export(), e.id).desc;
    EXPECT_EQ(d.kind, e.kind);
    EXPECT_EQ(std::vector<int>({d.x, d.y, d.width, d.height}),
              std::vector<int>({e.x, e.y, e.width, e.height}));
    EXPECT_EQ(gui.Text(Export(), e.id), e.caption);
    if (e.kind == K::UpDown) {
      // All four controls run to 59, also the two for rows, where typed numbers stop at 39.
      EXPECT_EQ(std::vector<int>({d.minimum, d.maximum}), (std::vector<int>{0, 59}));
    }
  }
  EXPECT_EQ(gui.Selected(Export(), vx::kWidthUpDown), 4);

  Type(vx::kStartXField, "7");
  Step(vx::kHeightUpDown, 9);
  ExportWidget(vx::kCancelButton);
  EXPECT_EQ(st.viewExport, 0);
  EXPECT_EQ(gui.windows.size(), 2u);
  EditorMenu(ve::kExportItem);
  EXPECT_EQ(gui.Text(Export(), vx::kStartXField), "7");
  EXPECT_EQ(gui.Selected(Export(), vx::kStartXUpDown), 7);
  EXPECT_EQ(gui.Text(Export(), vx::kHeightField), "9");
  EXPECT_EQ(gui.Selected(Export(), vx::kHeightUpDown), 9);
  RouteEvent(app, {Export(), ui::EventKind::Close});
  EXPECT_EQ(st.viewExport, 0);
  EXPECT_TRUE(st.ViewEditorOpen());  // the editor stays
  EXPECT_EQ(Region(), (std::vector<int>{7, 0, 4, 9}));
}

// The cases share one window and run in order, so the final region is what the last case for each
// number left behind. Limits apply to each number alone: Start X 59 is kept while the width is
// already 59.
TEST_F(ViewExport, TypedNumbersAreHeldToTheirFieldsLimits) {
  const struct {
    int field, upDown;
    const char* typed;
    int stored;
    const char* shown;
  } cases[] = {
      {vx::kWidthField, vx::kWidthUpDown, "75", 59, "59"},
      {vx::kStartYField, vx::kStartYUpDown, "45", 39, "39"},
      {vx::kHeightField, vx::kHeightUpDown, "40", 39, "39"},
      {vx::kStartXField, vx::kStartXUpDown, "59", 59, "59"},
      {vx::kStartXField, vx::kStartXUpDown, "007", 7, "007"},
      {vx::kStartXField, vx::kStartXUpDown, "", 0, ""},
      {vx::kWidthField, vx::kWidthUpDown, "99999999999999999999", 59, "59"},
  };
  // The text is rewritten only when the number was cut to its limit: 75 becomes 59, while 007
  // stays as typed and the control shows 7. Empty text counts as 0, and twenty nines, too large
  // for 64 bits, still end at 59.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(c.field, c.typed);
    EXPECT_EQ(gui.Text(Export(), c.field), c.shown);
    EXPECT_EQ(gui.Selected(Export(), c.upDown), c.stored);
  }
  EXPECT_EQ(Region(), (std::vector<int>{0, 39, 59, 39}));
}

TEST_F(ViewExport, TheFrameFollowsTheNumbers) {
  EXPECT_TRUE(Framed());
  Type(vx::kStartXField, "10");
  EXPECT_TRUE(Framed());
  Type(vx::kWidthField, "50");  // 10 + 50 = 60: no longer valid
  EXPECT_FALSE(Framed());
  Step(vx::kWidthUpDown, 49);
  EXPECT_EQ(gui.Text(Export(), vx::kWidthField), "49");
  EXPECT_TRUE(Framed());
  // The up/down control of Start Y reaches 59: stored as it is, and the region is invalid.
  Step(vx::kStartYUpDown, 45);
  EXPECT_EQ(st.exportRegion.startY, 45);
  EXPECT_EQ(gui.Text(Export(), vx::kStartYField), "45");
  ExportWidget(vx::kSaveCharsButton);
  ExportWidget(vx::kSaveBinButton);
  EXPECT_TRUE(dialogs.asked.empty());  // an invalid region: no dialog, no message
  Step(vx::kStartYUpDown, 2);
  EXPECT_EQ(ViewCanvas().ReadPixel(160, 32 + 4), Rgb(255, 255, 255));
}

TEST_F(ViewExport, SavesBothFormsAndStaysOpen) {
  // Rows are packed with the leftmost pixel as the highest bit, so 0 1 0 0 0 0 0 1 becomes 0x41.
  for (auto& row : st.fonts.Glyph(1, 65).px) row = {0, 1, 0, 0, 0, 0, 0, 1};
  st.fonts.Glyph(1, 5) = GlyphGrid{};
  st.fonts.Glyph(1, 5).px[0] = {1, 1, 1, 1, 0, 0, 0, 0};
  st.currentSlot = 1;
  st.view.At(0, 0) = 65;
  st.view.At(3, 3) = 132;
  st.view.At(4, 0) = 66;  // outside the start region
  Answer(Path("region"));
  ExportWidget(vx::kSaveCharsButton);
  EXPECT_EQ(Read(Path("region.char")), (Bytes{0x41, 0x84}));
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].kind, "save");
  EXPECT_EQ(dialogs.asked[0].title, "Save to char (.char)");
  EXPECT_EQ(dialogs.asked[0].text, "Set char (*.char)|*.char|All files (*.*)|*.*");
  EXPECT_EQ(dialogs.asked[0].defaultFile, "");
  EXPECT_EQ(dialogs.asked[0].patternIndex, 0);
  EXPECT_EQ(st.clickSkip, 0);  // the export's dialogs leave the click skip alone

  const int drawn = ViewDrawn();
  Answer(Path("region"));
  ExportWidget(vx::kSaveBinButton);
  EXPECT_EQ(dialogs.asked[1].title, "Save to bin (.bin)");
  EXPECT_EQ(dialogs.asked[1].text, "Set bin (*.bin)|*.bin|All files (*.*)|*.*");
  // Glyph 65's rows from the current slot, then glyph 5's inverted.
  EXPECT_EQ(Read(Path("region.bin")), (Bytes{0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x0F,
                                             0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(st.rawFont[8 * 65], 0x41);  // packed into the staging buffer on the way
  EXPECT_NE(Export(), 0);
  EXPECT_EQ(ViewDrawn(), drawn);  // the view is not repainted
  EXPECT_TRUE(Messages().empty());

  // No size: an empty file, after the dialog.
  Type(vx::kWidthField, "0");
  Answer(Path("nothing"));
  ExportWidget(vx::kSaveCharsButton);
  EXPECT_TRUE(fs::exists(Path("nothing.char")));
  EXPECT_EQ(fs::file_size(Path("nothing.char")), 0u);
}

// With pattern 0 the format's own ending is added unless the name already has it, whatever the
// letter case; region.bin saved as chars therefore becomes region.bin.char. With pattern 1 the
// name is used as typed.
TEST_F(ViewExport, EndingsCancelAndFailedSaves) {
  st.view.At(0, 0) = 1;
  const struct {
    int button;
    const char* typed;
    int pattern;
    const char* written;
  } cases[] = {
      {vx::kSaveCharsButton, "region.Char", 0, "region.Char"},
      {vx::kSaveCharsButton, "region.bin", 0, "region.bin.char"},
      {vx::kSaveCharsButton, "free", 1, "free"},
      {vx::kSaveBinButton, "pic.BIN", 0, "pic.BIN"},
      {vx::kSaveBinButton, "pic.char", 0, "pic.char.bin"},
      {vx::kSaveBinButton, "loose", 1, "loose"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Answer(Path(c.typed), c.pattern);
    ExportWidget(c.button);
    EXPECT_TRUE(fs::exists(Path(c.written)));
  }
  // Six cases with six different names: a stray extra file would raise the count.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 6);

  ExportWidget(vx::kSaveBinButton);  // cancelled
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 6);
  Answer(Path("no/folder/x.char"));
  ExportWidget(vx::kSaveCharsButton);
  ASSERT_EQ(Messages().size(), 1u);
  // rfind at position 0 tests only how the message begins, which leaves the rest of its text free.
  EXPECT_EQ(Messages()[0].rfind("Error!: ", 0), 0u);
  EXPECT_NE(Export(), 0);
}

}  // namespace
}  // namespace gw
