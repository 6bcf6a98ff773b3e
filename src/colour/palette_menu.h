#pragma once

#include <string>

#include "context/app.h"
#include "stores/palette.h"

namespace gw {

constexpr const char* kLoadPaletteTitle = "Load palette file";
constexpr const char* kPalettePatterns =
    "Palette file (*.pal;*.act)|*.pal;*.act|All files (*.*)|*.*";

// The Palette menu's check marks: the palette in use among Built-in, PAL and NTSC, none of
// them while a palette file's colours are shown.
void ShowPaletteChoice(App& app);

// Shows every colour in the palette (the display colours of the registers and of every slot
// follow it), then redraws everything.
void ChoosePalette(App& app, const PaletteChoice& choice);

// "Load Palette File...": asks for a palette file and shows its colours; a file that is none
// is refused with a message naming it, and nothing changes.
void LoadPaletteFile(App& app);

}  // namespace gw
