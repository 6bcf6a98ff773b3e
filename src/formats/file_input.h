#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "base/result.h"
#include "context/app_state.h"
#include "context/file_kinds.h"
#include "stores/colour_registers.h"
#include "stores/display_mode.h"
#include "stores/palette.h"

namespace gw {

// What a file is read with and where its content goes.
struct InputPlace {
  std::string path;                      // a font takes the file's name
  int slot = 1;                          // the slot of a font, the first of a dual font's two
  DisplayMode mode = DisplayMode::Font;  // a picture is read in the display mode,
  ColourRegisters colours{};             // and in the colours;
  ScreenMode screen = kAsDisplayMode;    // a screen picture in the screen mode over the mode,
  Palette palette = BuiltInPalette();    // its colours matched to the palette's
};

// A file's content, decoded and ready to go into the state. Putting it there cannot fail, so a
// file changes the state whole or not at all, and a caller may ask the user in between.
// `note` is what the user should be told beside it, empty for most files.
struct InputChange {
  InputChange(std::function<void(AppState&)> apply, std::string note = {}, int fonts = 1)
      : apply(std::move(apply)), note(std::move(note)), fonts(fonts) {}
  void operator()(AppState& st) const { apply(st); }

  std::function<void(AppState&)> apply;
  std::string note;
  int fonts = 1;  // the font slots it fills from the current one on (a screen of several)
};

// The note of a screen picture whose ink the machine cannot show in its own hue.
constexpr const char* kInkHueNote = "On the Atari the ink shows in the paper's hue.";

// How much of a file of the kind is read: a file longer than that is read as its start.
std::size_t InputReadSize(FileKind kind);

// The bytes of a file of the kind as the change they make, the same in the editor and the
// converter, or the message for bytes of another kind ("This file is not GWR color data!"):
// a font goes into the place's slot under the file's name, a dual font into the slot and the
// one after it, a set into the current set, all sets, the colours (the current slot's own
// too), the view and a project replace theirs, a font sheet's font the current slot's, a screen
// picture's font, map and colours the current slot's font, the view and the colours, its cells
// becoming the export region (at most 59 x 39); a picture is shown in the mode it was read in
// (a screen picture in the screen mode too: a font sheet is drawn in a display mode, and a
// screen mode of another ANTIC mode refuses it), and the slot's font is named after it ("title.png"
// gives "title.fnt"). A kind of no reading (Unknown) is refused.
Result<InputChange> DecodeInput(FileKind kind, std::span<const std::uint8_t> bytes,
                                const InputPlace& place);

}  // namespace gw
