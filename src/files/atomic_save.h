#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace gw {

// The start of the names of the temporary files a save writes before it renames one over its
// target; a crash can leave one behind.
constexpr const char* kAtomicSavePrefix = ".gw";

// The outcome of a save. On failure `reason` is the system's wording ("No space left on
// device"), meant for an "Error!" box that also names the file; `error` is the errno value.
struct SaveResult {
  bool ok = false;
  std::string reason;
  int error = 0;

  explicit operator bool() const { return ok; }
};

// Replaces the file at `path` with `bytes` so that a reader sees either the old file whole or
// the new one whole, never a mix. A symlinked target is followed: the file it points to gets
// the new bytes and the link stays a link. An existing file keeps its mode. On failure the
// old file is left untouched and no temporary file is left behind.
SaveResult SaveFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace gw
