#pragma once

#include <string>

namespace gw {

// The folder separator of this system's paths.
constexpr char kFolderSeparator = '/';

// The characters of path after the last separator: the whole path without one, empty when the
// path ends with it.
inline std::string FileNamePart(const std::string& path, char separator = kFolderSeparator) {
  const auto at = path.rfind(separator);
  return at == std::string::npos ? path : path.substr(at + 1);
}

// The name a save writes to: ending (".fnt") is appended unless the name already ends with it,
// compared in upper case.
inline std::string WithEnding(const std::string& name, const std::string& ending) {
  if (name.size() >= ending.size()) {
    bool same = true;
    for (size_t i = 0; i < ending.size(); ++i) {
      const auto up = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
      same = same && up(name[name.size() - ending.size() + i]) == up(ending[i]);
    }
    if (same) return name;
  }
  return name + ending;
}

}  // namespace gw
