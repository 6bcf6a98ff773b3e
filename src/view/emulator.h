#pragma once

#include <string>
#include <string_view>

namespace gw {

// The file a command word names: a word with a slash as it stands, else the first executable
// file of that name in the folders of `path` (a PATH value); empty when there is none.
std::string FindProgram(const std::string& word, std::string_view path);

// A new file name in a folder of this run's temporary files, which is made on first use and
// removed with everything in it when the program ends. Empty when the folder cannot be made.
std::string TemporaryRunFile(const std::string& ending);

}  // namespace gw
