/*
 * Checks the byte form of the recovery side record: encoding, decoding and the hash. One filled-in
 * record is compared with a hand-written byte list, and its encoding is also what the damage cases
 * start from. The two directions differ in strictness: the encoder replaces values that could not
 * be read back, while the decoder refuses the whole input for one out-of-range field or a wrong
 * length.
 */
#include "formats/recovery_side_file.h"

#include <gtest/gtest.h>

#include <string>

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The hash has eight different bytes and the region four different numbers, so a swapped order
// shows in the encoded form.
RecoverySide Example() {
  RecoverySide side;
  side.projectCopy = 1;
  side.projectSize = 22634;
  side.projectHash = 0x0102030405060708ull;
  side.currentSlot = 3;
  side.displayMode = DisplayMode::Gfx;
  side.exportRegion = {2, 5, 10, 59};
  side.projectPath = "/w/g.proj";
  side.fontPaths[1] = "/a";
  side.fontPaths[10] = "b";
  return side;
}

TEST(RecoverySideBytes, TheFieldsInTheirPlaces) {
  // clang-format off
  Bytes expected = {'G', 'W', 'R', 'C', 1, 1, 3, 1, 2, 5, 10, 59,
                    0x6A, 0x58, 0, 0,  // 22634
                    8, 7, 6, 5, 4, 3, 2, 1,
                    9, 0, '/', 'w', '/', 'g', '.', 'p', 'r', 'o', 'j',
                    2, 0, '/', 'a'};
  // clang-format on
  for (int s = 2; s <= 9; ++s) expected.insert(expected.end(), {0, 0});
  // Slots 2 to 9 hold no path, yet each still writes its two-byte zero length; slot 10 is found by
  // position alone.
  expected.insert(expected.end(), {1, 0, 'b'});
  EXPECT_EQ(EncodeRecoverySide(Example()), expected);
  EXPECT_EQ(DecodeRecoverySide(expected), Example());
}

TEST(RecoverySideBytes, EveryFieldAtItsLimitsComesBack) {
  RecoverySide side;
  EXPECT_EQ(DecodeRecoverySide(EncodeRecoverySide(side)), side);  // the start values
  side.projectCopy = 0;
  side.projectSize = 0xFFFFFFFFu;
  side.projectHash = ~0ull;
  side.currentSlot = 10;
  side.exportRegion = {59, 59, 0, 59};
  side.screenMode = ScreenMode{7};
  side.projectPath = std::string(kRecoveryTextMax, 'p');
  // Each slot repeats its own letter, b to k, so paths that change places are noticed.
  for (int s = 1; s <= kSlots; ++s)
    side.fontPaths[s] = std::string(kRecoveryTextMax, static_cast<char>('a' + s));
  // The literal is split because d and e are hex digits and would be taken into the \xBC escape.
  side.fontPaths[4] =
      "/m\xC3\xBC"
      "de/\xFF\x01.fnt";  // any byte but NUL, as a path may hold
  const Bytes bytes = EncodeRecoverySide(side);
  // One full-length text gives way to the 13 bytes of slot 4's path.
  EXPECT_EQ(bytes.size(), kRecoverySideMaxSize - kRecoveryTextMax + 13);
  EXPECT_EQ(DecodeRecoverySide(bytes), side);
}

TEST(RecoverySideBytes, WhatCannotBeReadBackIsNotWritten) {
  RecoverySide side = Example();
  side.projectCopy = 7;
  side.currentSlot = 0;
  side.exportRegion = {-3, 60, 100, 4};
  // The explicit length keeps the NUL; without it the string would end after the first letter.
  side.projectPath = std::string("a\0b", 3);
  // One byte over the limit gives an empty text, not a shortened one.
  side.fontPaths[2] = std::string(kRecoveryTextMax + 1, 'x');
  const std::optional<RecoverySide> back = DecodeRecoverySide(EncodeRecoverySide(side));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->projectCopy, 0);
  EXPECT_EQ(back->currentSlot, 1);
  EXPECT_EQ(back->exportRegion.startX, 0);
  EXPECT_EQ(back->exportRegion.startY, 59);
  EXPECT_EQ(back->exportRegion.width, 59);
  EXPECT_EQ(back->projectPath, "");
  EXPECT_EQ(back->fontPaths[2], "");
  EXPECT_EQ(back->fontPaths[1], "/a");
}

TEST(RecoverySideBytes, ForeignAndDamagedFilesAreRefused) {
  const Bytes good = EncodeRecoverySide(Example());
  struct Case {
    const char* what;
    std::size_t at;  // byte to set
    std::uint8_t value;
  };
  // With length 10 the path swallows the low byte of the next length, which then reads 00 2F, or
  // 12032.
  const Case cases[] = {
      {"magic", 0, 'X'},
      {"version", 4, 2},
      {"version 0", 4, 0},
      {"project copy", 5, 2},
      {"slot 0", 6, 0},
      {"slot 11", 6, 11},
      {"mode", 7, 2},
      {"Start X", 8, 60},
      {"Height", 11, 255},
      {"text too long", 24, 10},  // the project path's length runs into the next text
      {"NUL in a text", 28, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bad = good;
    bad[c.at] = c.value;
    EXPECT_FALSE(DecodeRecoverySide(bad));
  }
  // Covers each proper prefix, the empty one included.
  for (std::size_t size = 0; size < good.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(DecodeRecoverySide(std::span(good).first(size)));
  }
  Bytes longer = good;
  longer.push_back(0);
  EXPECT_FALSE(DecodeRecoverySide(longer));
  // A length past the limit, whatever follows it.
  Bytes huge(good.begin(), good.begin() + kRecoverySideFixedSize);
  huge.insert(huge.end(), {0x01, 0x10});  // 4097
  // The overlong text is present in full and ten empty lengths follow, so only the limit can be
  // the reason for refusal.
  huge.resize(huge.size() + kRecoveryTextMax + 1 + 10 * 2, 'x');
  for (std::size_t i = huge.size() - 20; i < huge.size(); ++i) huge[i] = 0;
  EXPECT_FALSE(DecodeRecoverySide(huge));
}

TEST(RecoverySideBytes, TheHashIsFnv1a) {
  // With no bytes to mix in, the result is the 64-bit offset basis itself.
  EXPECT_EQ(RecoveryHash({}), 0xCBF29CE484222325ull);
  const Bytes a = {'a'};
  EXPECT_EQ(RecoveryHash(a), 0xAF63DC4C8601EC8Cull);
  const Bytes foobar = {'f', 'o', 'o', 'b', 'a', 'r'};
  EXPECT_EQ(RecoveryHash(foobar), 0x85944171F73967E8ull);
}

}  // namespace
}  // namespace gw
