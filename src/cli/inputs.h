#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "cli/convert_options.h"
#include "context/app_state.h"

namespace gw::cli {

// What of the state a format writes: the current slot's font, the current set, the view, the
// colours, or the whole project.
enum class Data { Font, Set, View, Colours, Project };
constexpr unsigned DataBit(Data d) {
  return 1u << static_cast<unsigned>(d);
}
// "font", "sets", "view", "colours", "project": what --help says a format reads.
const char* DataName(Data d);

// A file that could not be used: its name and what is wrong with it.
struct Failure {
  std::string file;
  std::string what;
};

// A kind of input file, told by its ending, with what of the state it fills.
struct InputKind {
  const char* ending;     // compared in any case; "" stands for every other ending (a font)
  const char* what;       // for messages: "a font", "a view"
  unsigned data;          // DataBit of each Data the file holds
  std::size_t readBytes;  // how much of the file the editor's loader reads
  unsigned options;       // OptionBit of the options reading it takes, whatever the format
  // Puts the file's content into the state as the editor's loader does; a message when the
  // bytes are of another kind.
  std::optional<std::string> (*load)(AppState& st, const std::string& path,
                                     std::span<const std::uint8_t> bytes, const Options& o);
};

// The kind of the input file at `path`, by its ending.
const InputKind& InputKindOf(const std::string& path);
// The kind of the input the options name: by its ending, but a picture with --screen is a
// screen picture, which holds a font, a view and colours.
const InputKind& InputKindOf(const Options& o);
bool IsProject(const std::string& path);

// Fills a state at its start values from the input and from --font and --colours, in the steps
// a user of the editor would take: open the input, pick the slot and the set, load the font,
// load the colours; for a picture the colours come first, as it is read in them. The first
// file that cannot be read or is of the wrong kind is the failure.
std::optional<Failure> LoadInputs(AppState& st, const Options& o, const InputKind& input);

}  // namespace gw::cli
