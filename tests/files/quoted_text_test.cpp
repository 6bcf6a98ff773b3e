/*
 * Checks that Quoted() cuts text after 200 characters, counted as UTF-8 sequences and not as
 * bytes, and adds three dots only when something was cut.
 */
#include "files/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace gw {
namespace {

TEST(QuotedText, AtMostTheFirst200CharactersWithUtf8SequencesWhole) {
  const std::string euro = "\xE2\x82\xAC";  // three bytes, one character
  std::string euros;
  for (int i = 0; i < 201; ++i) euros += euro;
  // 201 euro signs are 603 bytes; the first 200 take 600, hence substr(0, 600).
  const struct {
    std::string text, quoted;
  } cases[] = {
      {"", ""},
      {"/home/a/title.png", "/home/a/title.png"},
      {std::string(200, 'x'), std::string(200, 'x')},
      {std::string(201, 'x'), std::string(200, 'x') + "..."},
      {std::string(199, 'x') + euro + "y", std::string(199, 'x') + euro + "..."},
      {euros, euros.substr(0, 600) + "..."},
  };
  for (const auto& c : cases) EXPECT_EQ(Quoted(c.text), c.quoted) << c.text.size();
}

}  // namespace
}  // namespace gw
