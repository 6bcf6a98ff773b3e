#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gw {

// How much of a text from outside (a file name, a command) a message quotes.
constexpr std::size_t kQuotedCharacters = 200;

// The text as a message quotes it: its first 200 characters (UTF-8 sequences kept whole), and
// "..." after them when there are more, so that a message box stays on the screen however long
// the text is.
inline std::string Quoted(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
    if (starts && ++characters > kQuotedCharacters) return std::string(text.substr(0, at)) + "...";
  }
  return std::string(text);
}

}  // namespace gw
