#pragma once

#include "app/app.h"

namespace gw {

// Loads a .fnt file into the current slot.
void LoadFontFile(App& app);
// Saves the RawFontBuffer (packed from the current slot by the caller) as a .fnt file.
void SaveFontFile(App& app);
// The modal window that saves a range of glyphs of the current slot.
void SaveFontRange(App& app);

}  // namespace gw
