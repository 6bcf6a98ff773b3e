#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// The words of a command as a POSIX shell splits it, with nothing expanded: blanks (space,
// tab, newline) separate words; '...' keeps every character up to the next '; "..." keeps
// every character but a backslash before " \ $ ` or a newline, which takes that character;
// outside quotes a backslash takes the next character, and a backslash-newline goes. nullopt
// when a quote is left open or the text ends in a lone backslash.
std::optional<std::vector<std::string>> SplitCommandWords(std::string_view text);

}  // namespace gw
