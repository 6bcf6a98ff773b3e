#pragma once

#include <array>
#include <string>

namespace gw {

// Per font slot 1-10: the short name shown after "Font: " and the full path that the slot's
// file dialogs offer.
struct FontFileName {
  std::string shortName;
  std::string path;
};

struct FontFileNames {
  std::array<FontFileName, 11> slot{};  // [0] unused
  FontFileName& operator[](int s) { return slot[s]; }
  const FontFileName& operator[](int s) const { return slot[s]; }
};

}  // namespace gw
