/*
 * Checks the status text of a glyph code; -1 shows that a negative code is widened to 64 bits
 * before the hex conversion.
 */
#include "font/glyph_text.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(StatusGlyphText, HexWithoutLeadingZerosThenDecimal) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {65, "41 (65)"}, {0, "0 (0)"}, {127, "7F (127)"}, {-1, "FFFFFFFFFFFFFFFF (-1)"},
      {10, "A (10)"},
  };
  for (const auto& c : cases) EXPECT_EQ(StatusGlyphText(c.code), c.text);
}

}  // namespace
}  // namespace gw
