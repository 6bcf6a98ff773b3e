#pragma once

#include <string>
#include <string_view>

namespace gw {

// The folder separator of this system's paths.
constexpr char kFolderSeparator = '/';

// The characters of path after the last separator: the whole path without one, empty when the
// path ends with it.
inline std::string FileNamePart(const std::string& path, char separator = kFolderSeparator) {
  const auto at = path.rfind(separator);
  return at == std::string::npos ? path : path.substr(at + 1);
}

// True when name ends with ending, the letters A-Z compared in either case.
inline bool EndsWithNoCase(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  const auto up = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
  const std::string_view tail = name.substr(name.size() - ending.size());
  for (size_t i = 0; i < ending.size(); ++i)
    if (up(tail[i]) != up(ending[i])) return false;
  return true;
}

// The name a save writes to: ending (".fnt") is appended unless the name already ends with it,
// in any case.
inline std::string WithEnding(const std::string& name, const std::string& ending) {
  return EndsWithNoCase(name, ending) ? name : name + ending;
}

// The path with `ending` (".fnt") in place of its name's own ending, the characters from the
// name's last dot on (none for a name with no dot but a leading one): "a/title.png" gives
// "a/title.fnt".
inline std::string WithEndingReplaced(const std::string& path, const std::string& ending) {
  const std::size_t name = path.rfind(kFolderSeparator) + 1;  // 0 without a separator
  const std::size_t dot = path.rfind('.');
  const bool hasEnding = dot != std::string::npos && dot > name;
  return (hasEnding ? path.substr(0, dot) : path) + ending;
}

}  // namespace gw
