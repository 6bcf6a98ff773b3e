#include "context/hit_regions.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(FindRegion, EdgeCases) {
  HitRegionTable t;
  LayoutRegions(t);
  struct Case {
    int first, last, x, y, id;
  } cases[] = {
      {600, 624, 80, 80, 600},     // shared edge belongs to the lower ID
      {1000, 2600, 80, 80, 1287},  // pixel column 7, row 7 of cell 0
      {600, 624, 81, 81, 606},      {1000, 2600, 81, 81, 1328},  // cell 6, pixel 0, 0
      {600, 624, 0, 0, 600},        {1000, 2600, 0, 0, 1000},
      {0, 255, 0, 68, 128},  // first inverse cell: glyph 0
      {0, 255, 0, 67, 96},          {0, 255, 0, 136, -1},
      {0, 255, 20, 20, 33},         {0, 255, 20, 88, 161},
      {0, 255, 542, 134, 255},                              // bottom-right inverse cell: glyph 127
      {500, 563, 239, 239, 563},    {256, 499, 0, 0, 256},  // unregistered records hold only (0, 0)
      {256, 499, 1, 0, -1},         {7510, 7999, 5, 5, -1},
      {624, 600, 10, 10, -1},  // first greater than last
      {5000, 7399, 959, 639, 7399}, {7500, 7509, 85, 40, 7501},
      {8500, 8755, 0, 16, 8500},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindRegion(t, c.first, c.last, c.x, c.y), c.id)
        << c.first << ".." << c.last << " at (" << c.x << ", " << c.y << ")";
}

TEST(LayoutRegions, StoredColumnsAndRows) {
  HitRegionTable t;
  LayoutRegions(t);
  const HitRegion& cell6pixel = t.region[1328];
  EXPECT_EQ(cell6pixel.column, 0);
  EXPECT_EQ(cell6pixel.row, 0);
  EXPECT_EQ(t.region[1287].column, 7);
  EXPECT_EQ(t.region[1287].row, 7);
  EXPECT_EQ(t.region[563].column, 7);
  EXPECT_EQ(t.region[5000 + 60 * 39 + 59].column, 59);
  EXPECT_EQ(t.region[5000 + 60 * 39 + 59].row, 39);
  EXPECT_EQ(t.region[8627].y, 3 * 32 + 16);
  EXPECT_EQ(t.region[0 + 100].column, 0);  // the overview stores none
}

}  // namespace
}  // namespace gw
