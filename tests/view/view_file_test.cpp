/*
 * Checks the view file format and the saving and loading built on it. A file is the magic followed
 * by 2400 cells, row by row, each a signed 32-bit number with its low byte first: 4 + 4 * 2400 =
 * 9604 bytes. The plain tests encode and decode byte vectors. The fixture tests use the editor's
 * buttons and menu or call SaveViewFile and LoadViewFile, then compare st.view, the repaint count,
 * the messages and the files in the scratch folder.
 */
#include "view/view_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "view/view_test_app.h"

namespace gw {
namespace {

using testing::Bytes;
namespace fs = std::filesystem;

const Bytes kMagic = {0x56, 0x45, 0x44, 0x54};  // "VEDT"

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The cast to unsigned keeps the bit pattern, so the shifts work for negative values too: -1 gives
// FF FF FF FF and 1000 gives E8 03 00 00.
Bytes Le32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
          static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}

// A map with a different value in every cell, all of them values the map may hold.
ViewMap Varied() {
  ViewMap m;
  // The values run from -1 to 254 and start over after 256 cells: (15, 4) holds 254 and (16, 4)
  // holds -1 again. Cells side by side or one above the other differ, so mixed-up rows or columns
  // would show.
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x) m.At(x, y) = (60 * y + x) % 256 - 1;
  return m;
}

TEST(ViewFileBytes, EmptyMapOneGlyphAndRoundTrip) {
  // An empty cell is -1, stored as four FF bytes.
  EXPECT_EQ(EncodeViewFile(ViewMap()), Concat(kMagic, Bytes(9600, 0xFF)));
  ViewMap one;
  one.At(1, 0) = 65;
  one.At(59, 39) = 254;
  one.At(0, 1) = 132;
  const Bytes bytes = EncodeViewFile(one);
  ASSERT_EQ(bytes.size(), 9604u);
  EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.begin() + 12), (Bytes{0x41, 0, 0, 0}));
  // Cell (0, 1) is number 60 in row order, so it starts at 4 + 4 * 60 = 244.
  EXPECT_EQ(Bytes(bytes.begin() + 4 + 4 * 60, bytes.begin() + 8 + 4 * 60), (Bytes{0x84, 0, 0, 0}));
  EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{0xFE, 0, 0, 0}));
  EXPECT_EQ(DecodeViewFile(bytes), one);
  EXPECT_EQ(DecodeViewFile(EncodeViewFile(Varied())), Varied());
}

TEST(ViewFileBytes, ShortLongAndOutOfRangeInput) {
  // Only the magic: 2400 zeros, glyph 0 everywhere.
  ViewMap zeros;
  zeros.Fill(0);
  EXPECT_EQ(DecodeViewFile(kMagic), zeros);
  // A value cut short keeps the bytes that are there as its low bytes.
  auto cut = DecodeViewFile(Concat(kMagic, Concat(Le32(7), Bytes{0x41})));
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->At(0, 0), 7);
  EXPECT_EQ(cut->At(1, 0), 0x41);
  EXPECT_EQ(cut->At(2, 0), 0);
  // Bytes after the last cell are ignored.
  EXPECT_EQ(DecodeViewFile(Concat(EncodeViewFile(Varied()), Bytes(100, 0x33))), Varied());
  // Values the map may not hold become empty cells; its own range is kept.
  const struct {
    std::int32_t stored;
    int loaded;
  } cases[] = {{-1, -1},  {0, 0},   {127, 127}, {128, 128},    {254, 254},
               {255, -1}, {-2, -1}, {1000, -1}, {INT_MAX, -1}, {INT_MIN, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const auto view = DecodeViewFile(Concat(kMagic, Le32(c.stored)));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->At(0, 0), c.loaded);
  }
}

TEST(ViewFileBytes, AnythingWithoutTheMagicIsRefused) {
  const Bytes refused[] = {
      {},
      {0x56, 0x45, 0x44},                                // the magic cut short
      {0x54, 0x44, 0x45, 0x56},                          // its letters the other way round
      Concat({0x76, 0x65, 0x64, 0x74}, Bytes(9600, 0)),  // lower case
      Bytes(1024, 0x18),                                 // a font
  };
  // The size is enough to name the failing case, as the five inputs differ in length.
  for (const Bytes& b : refused) EXPECT_FALSE(DecodeViewFile(b)) << b.size();
}

struct ViewFiles : testing::ViewApp {
  void SetUp() override {
    ViewApp::SetUp();
    PressViewEditorButton();
  }
};

TEST_F(ViewFiles, SaveAndLoadFromTheButtonsAndTheMenu) {
  st.view = Varied();
  Answer(Path("layout"));
  EditorWidget(ve::kSaveButton);
  EXPECT_EQ(Read(Path("layout.ved")), EncodeViewFile(Varied()));
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].kind, "save");
  EXPECT_EQ(dialogs.asked[0].title, "Save View Editor data (.ved)");
  EXPECT_EQ(dialogs.asked[0].text, "View Editor data (*.ved)|*.ved|All files (*.*)|*.*");
  EXPECT_EQ(dialogs.asked[0].defaultFile, "");
  EXPECT_EQ(dialogs.asked[0].patternIndex, 0);
  EXPECT_EQ(st.clickSkip, 0);  // the view file's dialogs leave the click skip alone

  // Without clearing, the comparison after the load would pass even if nothing were read.
  st.view.Clear();
  const int drawn = ViewDrawn();
  Answer(Path("layout.ved"));
  EditorMenu(ve::kLoadItem);
  EXPECT_EQ(st.view, Varied());
  EXPECT_GT(ViewDrawn(), drawn);
  EXPECT_EQ(dialogs.asked[1].kind, "open");
  EXPECT_EQ(dialogs.asked[1].title, "Load View Editor data (.ved)");
  EXPECT_EQ(dialogs.asked[1].text, "View Editor data (*.ved)|*.ved|All files (*.*)|*.*");
  EXPECT_EQ(dialogs.asked[1].patternIndex, 0);
  EXPECT_EQ(st.clickSkip, 0);

  // The second round saves from the menu and loads with the button, the reverse of the first, and
  // switches between two files so that a load has to replace cells and not just fill empty ones.
  ViewMap other;
  other.At(5, 5) = 9;
  st.view = other;
  Answer(Path("again.ved"));
  EditorMenu(ve::kSaveItem);
  Answer(Path("layout.ved"));
  EditorWidget(ve::kLoadButton);
  EXPECT_EQ(st.view, Varied());
  Answer(Path("again.ved"));
  EditorWidget(ve::kLoadButton);
  EXPECT_EQ(st.view, other);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(st.ViewEditorOpen());
}

TEST_F(ViewFiles, TheEndingIsAddedOnlyWithTheFirstPattern) {
  const struct {
    const char* typed;
    int pattern;
    const char* written;
  } cases[] = {
      {"layout", 0, "layout.ved"},
      {"layout.VED", 0, "layout.VED"},
      {"plan.ved.txt", 0, "plan.ved.txt.ved"},
      {"free", 1, "free"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Answer(Path(c.typed), c.pattern);
    SaveViewFile(app);
    EXPECT_EQ(Read(Path(c.written)).size(), 9604u);
  }
  // Four names, four files; layout.ved and layout.VED count separately only on a file system that
  // heeds letter case.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
}

TEST_F(ViewFiles, RefusedAndUnreadableFilesLeaveTheMapAsItWas) {
  st.view.At(2, 2) = 9;
  const ViewMap before = st.view;
  Write(Path("font.fnt"), Bytes(1024, 0x18));

  int drawn = ViewDrawn();
  Answer(Path("font.fnt"));
  LoadViewFile(app);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error...: This file not View Editor data!"});
  EXPECT_EQ(st.view, before);
  EXPECT_EQ(ViewDrawn(), drawn);  // a refused file does not repaint

  // Drops the refusal's message, so that the check below sees only what the missing file causes.
  dialogs.asked.clear();
  Answer(Path("missing.ved"));
  LoadViewFile(app);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(st.view, before);
  EXPECT_GT(ViewDrawn(), drawn);  // one that cannot be opened only repaints

  drawn = ViewDrawn();
  LoadViewFile(app);  // cancelled
  SaveViewFile(app);
  EXPECT_EQ(st.view, before);
  EXPECT_EQ(ViewDrawn(), drawn);
  EXPECT_TRUE(Messages().empty());
  // The one file is font.fnt, written by the test itself; the cancelled save added nothing.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ViewFiles, AFailedSaveIsReported) {
  Answer(Path("no/such/folder/layout.ved"));
  SaveViewFile(app);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("Error!: ", 0), 0u);
  EXPECT_NE(Messages()[0].find("layout.ved"), std::string::npos);
  // The missing folders are not created on the way, and nothing is left in the scratch folder.
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace gw
