#pragma once

#include <string>

#include "base/result.h"
#include "context/app_state.h"
#include "stores/palette.h"

namespace gw {

// Shows the colours in another palette: the display colour of every register and of every font
// slot's entry becomes the new palette's colour of its Atari colour value. A display colour's
// value is the register's own where the colour is the old palette's colour of that value (so
// twins of the built-in table and odd values keep theirs), else the old palette's nearest
// value, so that each slot keeps its own choices. A palette of the same colours changes no
// display colour. Nothing is redrawn.
void ChangePalette(AppState& st, const PaletteChoice& to);

// A palette as the command lines name one: "builtin", "pal", "ntsc", or else the name of a
// palette file, read here. Refused with the reason, naming the file.
Result<PaletteChoice> PaletteOfArgument(const std::string& argument);

// The palette file at `path`; refused with the reason, the file not named.
Result<PaletteChoice> ReadPaletteFile(const std::string& path);

}  // namespace gw
