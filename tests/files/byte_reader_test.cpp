/*
 * Checks that ByteReader takes little-endian numbers from a byte span and that ByteWriter lays
 * them out in the same way. Each read moves the reader's position on, so the order of the reads in
 * a test is part of what it checks. Reading past the end does not stop the reader: missing bytes
 * come out as zero and Overran() turns true.
 */
#include "files/byte_reader.h"

#include <climits>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "files/byte_writer.h"

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteReader, ReadsMixedSizesInOrderLittleEndian) {
  const Bytes bytes = {0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF};
  ByteReader reader(bytes);
  EXPECT_EQ(reader.U8(), 0x01);
  EXPECT_EQ(reader.U16(), 0x1234);
  EXPECT_EQ(reader.U32(), 0x12345678u);
  EXPECT_EQ(reader.S8(), -1);
  // FE FF FF FF is 0xFFFFFFFE, which as a signed number is -2.
  EXPECT_EQ(reader.S32(), -2);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.Overran());
}

TEST(ByteReader, SignedValuesKeepTheirSign) {
  struct Case {
    Bytes bytes;
    std::int32_t s8;
    std::int32_t s32;
  };
  // The first byte is for S8 and the other four for S32, highest byte last: 00 00 00 80 is
  // 0x80000000, the lowest value.
  const Case cases[] = {
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, -1, -1},
      {{0x80, 0x00, 0x00, 0x00, 0x80}, -128, INT32_MIN},
      {{0x7F, 0xFF, 0xFF, 0xFF, 0x7F}, 127, INT32_MAX},
  };
  for (const Case& c : cases) {
    ByteReader reader(c.bytes);
    EXPECT_EQ(reader.S8(), c.s8);
    EXPECT_EQ(reader.S32(), c.s32);
  }
}

TEST(ByteReader, PastTheEndReadsZerosAndIsNoted) {
  const Bytes one = {0xAB};
  ByteReader reader(one);
  EXPECT_EQ(reader.U32(), 0x000000ABu);  // the byte that exists, then zeros
  EXPECT_TRUE(reader.Overran());
  EXPECT_EQ(reader.U8(), 0);
  EXPECT_EQ(reader.S8(), 0);
  EXPECT_EQ(reader.U16(), 0);
  EXPECT_EQ(reader.S32(), 0);
  // The position stops at the size, 1, however many reads follow, so Remaining() cannot go below
  // zero.
  EXPECT_EQ(reader.Position(), 1u);
  EXPECT_EQ(reader.Remaining(), 0u);

  ByteReader empty(std::span<const std::uint8_t>{});
  EXPECT_EQ(empty.U32(), 0u);
  EXPECT_EQ(empty.Bytes(3), (Bytes{0, 0, 0}));
  EXPECT_TRUE(empty.Overran());
}

TEST(ByteReader, BytesAndSkipStopAtTheEnd) {
  const Bytes bytes = {1, 2, 3, 4};
  ByteReader reader(bytes);
  reader.Skip(1);
  EXPECT_EQ(reader.Bytes(2), (Bytes{2, 3}));
  EXPECT_FALSE(reader.Overran());
  // One byte is left for a request of three, so the result keeps its full length and is filled up
  // with zeros.
  EXPECT_EQ(reader.Bytes(3), (Bytes{4, 0, 0}));
  EXPECT_TRUE(reader.Overran());

  ByteReader skipper(bytes);
  skipper.Skip(SIZE_MAX);  // must not wrap the position around
  EXPECT_TRUE(skipper.AtEnd());
  EXPECT_EQ(skipper.U8(), 0);
}

TEST(ByteWriter, AppendsLittleEndianAndReadsBack) {
  ByteWriter writer;
  writer.PutU8(0x9A);
  writer.PutU16(0xBEEF);
  writer.PutU32(0x12345678);
  writer.PutBytes(Bytes{7, 8});
  // -5 goes in as 0xFFFFFFFB and is stored as FB FF FF FF.
  writer.PutU32(static_cast<std::uint32_t>(-5));
  const Bytes expected = {0x9A, 0xEF, 0xBE, 0x78, 0x56, 0x34, 0x12, 7, 8, 0xFB, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(writer.Data(), expected);

  const Bytes taken = writer.Take();
  EXPECT_TRUE(writer.Data().empty());
  ByteReader reader(taken);
  EXPECT_EQ(reader.U8(), 0x9A);
  EXPECT_EQ(reader.U16(), 0xBEEF);
  EXPECT_EQ(reader.U32(), 0x12345678u);
  EXPECT_EQ(reader.Bytes(2), (Bytes{7, 8}));
  EXPECT_EQ(reader.S32(), -5);
  EXPECT_TRUE(reader.AtEnd());
}

}  // namespace
}  // namespace gw
