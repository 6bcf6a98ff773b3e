/*
 * Pins down the byte layout of the GWX block and how its reader treats damage. Fields go through
 * EncodeGwxBlock and DecodeGwxBlock in both directions, and the damaged blocks are made by
 * altering single bytes of a good one. A valid block without fields decodes to an empty list,
 * whereas a broken one decodes to no value at all.
 */
#include "formats/gwx_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The count after the magic covers the fields alone, each a tag, a two-byte length and its data:
// (3 + 1) + (3 + 0) + (3 + 1) = 11.
TEST(GwxBlock, FieldsInTheirOrderAndBack) {
  const GwxFields fields = {{kGwxScreenMode, {6}}, {200, {}}, {kGwxPalette, {1}}};
  // clang-format off
  const Bytes expected = {'G', 'W', 'X', '1', 11, 0, 0, 0,
                          1, 1, 0, 6,
                          200, 0, 0,
                          3, 1, 0, 1};
  // clang-format on
  EXPECT_EQ(EncodeGwxBlock(fields), expected);
  EXPECT_EQ(DecodeGwxBlock(expected), fields);  // the unknown tag 200 kept where it stands
}

TEST(GwxBlock, NoFieldsNoBytes) {
  EXPECT_TRUE(EncodeGwxBlock({}).empty());
  EXPECT_EQ(DecodeGwxBlock(Bytes{'G', 'W', 'X', '1', 0, 0, 0, 0}), GwxFields{});
}

// A field over the limit is dropped whole, not truncated, and the fields beside it are still
// written.
TEST(GwxBlock, LongestFieldWrittenOneLongerLeftOut) {
  const GwxField longest{9, Bytes(kGwxFieldMax, 0xAB)};
  const Bytes bytes = EncodeGwxBlock({longest, {10, Bytes(kGwxFieldMax + 1)}});
  ASSERT_EQ(bytes.size(), kGwxHeaderSize + kGwxFieldHeaderSize + kGwxFieldMax);
  EXPECT_EQ(DecodeGwxBlock(bytes), GwxFields{longest});
}

TEST(GwxBlock, WhatFollowsTheBlockIsNotLookedAt) {
  Bytes bytes = EncodeGwxBlock({{kGwxPalette, {2}}});
  bytes.insert(bytes.end(), {'x', 'y', 0xFF});
  EXPECT_EQ(DecodeGwxBlock(bytes), (GwxFields{{kGwxPalette, {2}}}));
}

TEST(GwxBlock, NoBlockOrADamagedOneIsNone) {
  // 16 bytes: an 8-byte header with a count of 8, then two fields of 4 bytes. Bytes 4-7 hold the
  // count, low byte first, and byte 9 is the low length byte of the first field.
  const Bytes good = EncodeGwxBlock({{kGwxScreenMode, {5}}, {kGwxPalette, {1}}});
  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases = {
      {"nothing", {}},
      {"magic cut short", {'G', 'W', 'X'}},
      {"count cut short", {'G', 'W', 'X', '1', 0, 0}},
      {"another magic", {'G', 'W', 'X', '2', 0, 0, 0, 0}},
  };
  Bytes longer = good;
  longer[4] += 1;  // the count runs past the end
  cases.push_back({"count past the end", longer});
  Bytes huge = good;
  huge[7] = 0xFF;
  cases.push_back({"count of gigabytes", huge});
  Bytes cut = good;
  cut.pop_back();
  cases.push_back({"file ends inside the block", cut});
  // The data starts 3 bytes into the fields, and 3 + 6 = 9 exceeds the count of 8.
  Bytes fieldPast = good;
  fieldPast[9] = 6;  // the first field's length runs one byte past the count
  cases.push_back({"field past the count", fieldPast});
  // The first field uses 4 of the 6 bytes, leaving 2 for a head of 3.
  Bytes headCut = good;
  headCut[4] = 6;  // the count ends inside the second field's tag and length
  cases.push_back({"field head past the count", headCut});
  for (const Case& c : cases) EXPECT_FALSE(DecodeGwxBlock(c.bytes).has_value()) << c.what;
}

TEST(GwxBlock, FindTakesTheFirstOfATag) {
  const GwxFields fields = {{7, {1}}, {kGwxPalette, {2}}, {kGwxPalette, {3}}};
  ASSERT_NE(FindGwxField(fields, kGwxPalette), nullptr);
  EXPECT_EQ(FindGwxField(fields, kGwxPalette)->bytes, Bytes{2});
  EXPECT_EQ(FindGwxField(fields, kGwxScreenMode), nullptr);
}

}  // namespace
}  // namespace gw
