/*
 * Exercises rectangles of map cells: spanning one between two corners, copying it into a clip,
 * emptying it, pasting the clip elsewhere and turning a rectangle into an export region. The maps
 * are written and read as small letter pictures through PutRows and MapRows, so a letter stands
 * for its glyph value, 'a' being 0. Much of the checking is about the edges of the 60 by 40 map,
 * where a rectangle or clip is cut down to the part that lies on it.
 */
#include "stores/map_rect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map_test_util.h"

namespace gw {
namespace {

using testing::MapRows;
using testing::PutRows;
using Rows = std::vector<std::string>;

// Both corners belong to the rectangle, so columns 2 to 4 give width 4 - 2 + 1 = 3 and rows 3 to 7
// give height 5.
TEST(MapRect, BetweenTwoCornersEitherFirst) {
  EXPECT_EQ(RectBetween({2, 3}, {4, 7}), (MapRect{2, 3, 3, 5}));
  EXPECT_EQ(RectBetween({4, 7}, {2, 3}), (MapRect{2, 3, 3, 5}));
  EXPECT_EQ(RectBetween({5, 5}, {5, 5}), (MapRect{5, 5, 1, 1}));
}

TEST(MapRect, CopyAndCut) {
  ViewMap map;
  PutRows(map, 10, 10, {"abc", "def"});
  const MapClip clip = CopyRect(map, {11, 10, 2, 2});
  // Cells are stored row after row: "bc" gives 1, 2 and "ef" gives 4, 5.
  EXPECT_EQ(clip, (MapClip{2, 2, {1, 2, 4, 5}}));
  EmptyRect(map, {11, 10, 2, 2});
  EXPECT_EQ(MapRows(map, 10, 10, 3, 2), (Rows{"a..", "d.."}));
  // A rectangle reaching past the edge takes its part on the map.
  EXPECT_EQ(CopyRect(map, {58, 39, 5, 5}).width, 2);
  EXPECT_EQ(CopyRect(map, {58, 39, 5, 5}).height, 1);
  EXPECT_TRUE(CopyRect(map, {60, 0, 2, 2}).Empty());
}

TEST(MapRect, PasteAtEdgesAndCornersLeavesOutWhatFallsOff) {
  const MapClip clip{3, 2, {0, 1, 2, 3, 4, 5}};
  struct Case {
    MapCell at;
    MapRect written;
    MapRect look;
    Rows rows;
  } cases[] = {
      {{0, 0}, {0, 0, 3, 2}, {0, 0, 4, 3}, {"abc.", "def.", "...."}},
      {{58, 0}, {58, 0, 2, 2}, {57, 0, 3, 2}, {".ab", ".de"}},
      {{0, 39}, {0, 39, 3, 1}, {0, 38, 3, 2}, {"...", "abc"}},
      {{59, 39}, {59, 39, 1, 1}, {58, 38, 2, 2}, {"..", ".a"}},
  };
  // The looked-at area reaches at least one cell beyond the written part, so a cell written next
  // to it shows up as a letter instead of a dot.
  for (const Case& c : cases) {
    ViewMap map;
    const auto written = PasteClip(map, clip, c.at);
    ASSERT_TRUE(written) << c.at.x << "," << c.at.y;
    EXPECT_EQ(*written, c.written) << c.at.x << "," << c.at.y;
    EXPECT_EQ(MapRows(map, c.look.x, c.look.y, c.look.width, c.look.height), c.rows)
        << c.at.x << "," << c.at.y;
  }
  ViewMap map;
  EXPECT_FALSE(PasteClip(map, clip, {60, 0}));
  EXPECT_FALSE(PasteClip(map, MapClip{}, {0, 0}));
  EXPECT_EQ(map, ViewMap());
}

TEST(MapRect, PasteOverlappingItsOwnPlace) {
  ViewMap map;
  PutRows(map, 0, 0, {"abc", "def", "ghi"});
  // The clip holds its own values: the paste overwrites the "e" at 1,1 with "a", yet "e" still
  // arrives at 2,2.
  const MapClip clip = CopyRect(map, {0, 0, 3, 3});
  PasteClip(map, clip, {1, 1});
  EXPECT_EQ(MapRows(map, 0, 0, 4, 4), (Rows{"abc.", "dabc", "gdef", ".ghi"}));
}

TEST(MapRect, EmptyCellsEmptyOrKeepWhatIsUnder) {
  ViewMap map;
  PutRows(map, 0, 0, {"zzz", "zzz"});
  ViewMap keep = map;
  const MapClip clip{3, 2, {0, -1, 2, -1, 4, -1}};
  PasteClip(map, clip, {0, 0}, PasteEmpty::Empties);
  EXPECT_EQ(MapRows(map, 0, 0, 3, 2), (Rows{"a.c", ".e."}));
  PasteClip(keep, clip, {0, 0}, PasteEmpty::Keeps);
  EXPECT_EQ(MapRows(keep, 0, 0, 3, 2), (Rows{"azc", "zez"}));
}

TEST(MapRect, RegionFromARectangleAsFarAsTheRulesAllow) {
  // A region ends at column 58 and row 38 at the latest: 50 + 10 reaches column 59, so the width
  // becomes 9. When that leaves no column or no row, there is no region.
  struct Case {
    MapRect rect;
    std::optional<ExportRegion> region;
  } cases[] = {
      {{2, 3, 10, 5}, ExportRegion{2, 3, 10, 5}},
      {{0, 0, 60, 40}, ExportRegion{0, 0, 59, 39}},  // the last column and row are left out
      {{50, 30, 10, 10}, ExportRegion{50, 30, 9, 9}},
      {{59, 5, 1, 3}, std::nullopt},  // only the last column
      {{5, 39, 3, 1}, std::nullopt},  // only the last row
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RegionOfRect(c.rect), c.region) << c.rect.x << "," << c.rect.y;
    if (c.region) {
      EXPECT_TRUE(IsValidRegion(*c.region));
    }
  }
}

}  // namespace
}  // namespace gw
