/*
 * Splits a command line into words much as a POSIX shell does, in one pass, with quotes and
 * backslashes removed but nothing expanded; an unclosed quote or a trailing backslash gives
 * nullopt.
 */
#include "files/command_words.h"

#include <cstring>

namespace gw {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

}  // namespace

std::optional<std::vector<std::string>> SplitCommandWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  // Tracked apart from whether word is empty, so that a bare '' or "" still yields an empty word.
  bool inWord = false;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (IsBlank(c)) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else if (c == '#' && !inWord) {
      break;  // a comment runs to the end
    } else if (c == '\\') {
      if (i + 1 == n) return std::nullopt;
      if (text[++i] == '\n') continue;
      word += text[i];
      inWord = true;
    } else if (c == '\'') {
      const std::size_t close = text.find('\'', i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      word.append(text.substr(i + 1, close - i - 1));
      i = close;
      inWord = true;
    } else if (c == '"') {
      inWord = true;
      for (++i;; ++i) {
        if (i == n) return std::nullopt;
        if (text[i] == '"') break;
        // In double quotes a backslash is dropped only before one of these characters; before a
        // letter, as in "a\b", it stays in the word.
        if (text[i] == '\\' && i + 1 < n && std::strchr("\"\\$`\n", text[i + 1])) {
          if (text[++i] != '\n') word += text[i];
        } else {
          word += text[i];
        }
      }
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

}  // namespace gw
