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

// The file a command word names: a word with a slash as it stands, else the first executable
// file of that name in the folders of `path` (a PATH value); empty when there is none.
std::string FindProgram(const std::string& word, std::string_view path);

// Starts the program args[0] (a path) with the other words as its arguments, without waiting
// for it and without a shell: in a session of its own, its parent gone at once, so no zombie
// is left when it ends and nothing of it blocks. Empty when it runs; otherwise the system's
// reason why it could not.
std::string StartDetached(const std::vector<std::string>& args);

// A new file name in a folder of this run's temporary files, which is made on first use and
// removed with everything in it when the program ends. Empty when the folder cannot be made.
std::string TemporaryRunFile(const std::string& ending);

}  // namespace gw
