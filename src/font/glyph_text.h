#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace gw {

// A glyph code as the labels and the status bar show it after their "$": upper-case hex without
// leading zeros, then the decimal in brackets. -1 shows as FFFFFFFFFFFFFFFF (-1).
inline std::string StatusGlyphText(long long n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%llX (%lld)", static_cast<unsigned long long>(n), n);
  return buf;
}

}  // namespace gw
