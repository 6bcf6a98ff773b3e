#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"
#include "cli/convert_options.h"
#include "context/app_state.h"
#include "context/file_kinds.h"
#include "formats/atari_dos.h"
#include "formats/disk_image.h"

namespace gw::cli {

// A kind of input file: its row of the program's file kinds, which says what of the state it
// fills.
using InputKind = FileKindRow;

// "font", "sets", "view", "colours", "project": what --help says a format reads.
const char* DataName(Data d);

// The kind of the input file at `path`, by its ending as the editor tells them apart; a file of
// any other ending, or of a kind the converter does not read (a dual font), is read as a font,
// as the editor loads any file as a font.
const InputKind& InputKindOf(const std::string& path);
// The kind of the input the options name: by its ending, but a picture with --screen is a
// screen picture, which holds a font, a view and colours.
const InputKind& InputKindOf(const Options& o);
// The options reading a file of the kind takes, whatever the format (OptionBit).
unsigned InputOptions(const InputKind& kind);
bool IsProject(const std::string& path);

// Whether `path` names a file of a disk image, IMAGE:NAME.EXT (no file of that whole name
// being there); `out` then holds the two parts.
bool NamesDiskFile(const std::string& path, DiskFilePath& out);
// The disk image at `path`, or why it cannot be read, naming the file.
Result<DiskImage> ReadDiskImageFile(const std::string& path);
// The first `size` bytes of an input: of the file, or of the file of a disk image.
Result<std::vector<std::uint8_t>> ReadInput(const std::string& path, std::size_t size);
// The name a font of the input takes: a file of a disk image is named as the file beside it.
std::string NameOfInput(const std::string& path);

// Fills a state at its start values from the input and from --font and --colours, in the steps
// a user of the editor would take: open the input, pick the slot and the set, load the font,
// load the colours; for a picture the colours come first, as it is read in them. Each file goes
// into the state as the editor's load puts it there. The first file that cannot be read or is
// of the wrong kind refuses, with its name and the editor's words for what is wrong. With
// --palette the colours are shown in that palette, whatever a project brings, and a picture is
// read in it. What the user should be told of a file read ("name: ...") goes into `notes`.
Result<void> LoadInputs(AppState& st, const Options& o, const InputKind& input,
                        std::vector<std::string>& notes);

}  // namespace gw::cli
