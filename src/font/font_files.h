#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "context/app.h"

namespace gw {

// A .fnt file is the bare 1024-byte font image: byte 8g + r is row r of glyph g. A range file
// has the same layout cut to the glyphs FROM..TO, with nothing saying which glyphs they are.

// The image of a font file: its first 1024 bytes; rows a short file does not reach are 0 and
// bytes past 1024 are ignored. Any file is accepted, whatever its size.
RawFont DecodeFontFile(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodeFontFile(const RawFont& font);
// The eight rows of every glyph from..to (both 0-127, from <= to), in order.
std::vector<std::uint8_t> EncodeFontRange(const RawFont& font, int from, int to);

// The name a font save writes to: ".fnt" is appended while the first pattern is selected and
// the name does not already end with it (in any case).
std::string FontFileNameToSave(const std::string& name, int patternIndex);

// Asks for a .fnt file and loads it into the current slot, naming the slot after it; status
// field 1 shows the new name. A cancelled dialog or an unreadable file changes nothing.
void LoadFontFile(App& app);
// Saves the RawFontBuffer (packed from the current slot by the caller) as a .fnt file. A file
// that cannot be written gets an "Error!" box; the slot's names never change.
void SaveFontFile(App& app);
// The modal window that saves a range of glyphs of the current slot. It opens 300 right of and
// 200 below the main window, which stays disabled until it closes and is then made active.
void SaveFontRange(App& app);

}  // namespace gw
