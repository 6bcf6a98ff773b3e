/*
 * Checks that a Result carries either a value or the reason for a refusal, and that a Result
 * without a value only tells the two apart.
 */
#include "base/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace gw {
namespace {

Result<int> Half(int n) {
  if (n % 2 != 0) return Refuse(std::to_string(n) + " is odd");
  return n / 2;
}

Result<void> Check(bool fine) {
  if (!fine) return Refuse("not fine");
  return {};
}

TEST(Result, HoldsTheValueOrTheReason) {
  const Result<int> half = Half(8);
  ASSERT_TRUE(half);
  EXPECT_EQ(*half, 4);
  EXPECT_EQ(half.reason(), "");

  const Result<int> odd = Half(7);
  EXPECT_FALSE(odd);
  EXPECT_EQ(odd.reason(), "7 is odd");
}

// Success also gives "" as its reason, so the outcome must be kept apart from the text.
TEST(Result, AnEmptyReasonIsStillARefusal) {
  EXPECT_FALSE(Result<int>(Refuse("")));
  EXPECT_FALSE(Result<void>(Refuse("")));
}

TEST(Result, MovesAValueOut) {
  Result<std::unique_ptr<int>> r = std::make_unique<int>(5);
  ASSERT_TRUE(r);
  EXPECT_EQ(**r, 5);
  // A unique_ptr cannot be copied, so this compiles only if dereferencing a moved Result yields a
  // movable value.
  const std::unique_ptr<int> taken = *std::move(r);
  EXPECT_EQ(*taken, 5);

  Result<std::string> text = std::string("abc");
  EXPECT_EQ(text->size(), 3u);
}

TEST(Result, VoidIsDoneOrRefused) {
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(Check(true).reason(), "");
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(Check(false).reason(), "not fine");
}

}  // namespace
}  // namespace gw
