#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gw {

// The first `maxBytes` bytes of the regular file at `path`, or all of it when it is shorter.
// Every file format of the program has a known longest useful part, so a loader asks for just
// that: a file of any size loads, and no more than `maxBytes` is read or held. nullopt when
// the file cannot be opened or read, or is not a regular file (a directory, a device, a pipe).
std::optional<std::vector<std::uint8_t>> ReadFileStart(const std::string& path,
                                                       std::size_t maxBytes);

}  // namespace gw
