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

// How a save treats the file it replaces and the mode of the new one.
enum class SaveMode {
  // A symlinked target is followed, and an existing file keeps its mode; a new one is 0666
  // narrowed by the umask.
  Usual,
  // For a file only its owner may see: the file is 0600, and the name is not followed through
  // a symbolic link; what is there already must be a plain file of this user's, else the save
  // fails and leaves it.
  Private,
};

// Replaces the file at `path` with `bytes` so that a reader sees either the old file whole or
// the new one whole, never a mix. In the usual mode a symlinked target is followed (the file
// it points to gets the new bytes and the link stays a link) and an existing file keeps its
// mode. On failure the old file is left untouched and no temporary file is left behind.
SaveResult SaveFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                              SaveMode mode = SaveMode::Usual);

}  // namespace gw
