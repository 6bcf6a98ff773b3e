#pragma once

namespace gw {

// How the load of a named file ended.
enum class LoadResult {
  Loaded,      // the state holds the file's content
  Refused,     // a file of the wrong kind: its message was shown and nothing changed
  Unreadable,  // the file could not be opened or read: nothing changed and nothing was shown
};

}  // namespace gw
