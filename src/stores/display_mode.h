#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "stores/colour_registers.h"
#include "stores/palette.h"
#include "ui/colour.h"

namespace gw {

// How the machine shows a font in one ANTIC character mode. Every drawing, picture, program
// and file that depends on the mode reads one of these rows rather than asking which mode it is.
struct AnticMode {
  int antic = 2;          // the ANTIC mode number, as the display list names it
  const char* name = "";  // as the program's messages name it
  const char* word = "";  // as the converter's --mode names it
  int bitsPerPixel = 1;   // bits of a glyph row byte that make one pixel: 1 or 2
  int pixelWidth = 1;     // screen pixels (of the 320 across) one glyph pixel is wide
  // The colour register that draws pixel value 0-3 in a cell, by the top two bits of the cell's
  // screen byte: [0] and [1] hold a normal cell, [2] and [3] an inverse one (character code
  // + 128). A mode of one bit a pixel repeats values 0 and 1 in 2 and 3.
  std::array<std::array<int, 4>, 4> registers{};
  // The register written into each of the machine's colour registers COLOR0-COLOR4 (PF0-PF3,
  // then the background) when the mode is shown by the Atari program.
  std::array<int, 5> machineColours{};
  int glyphs = 128;          // glyphs a font holds in the mode
  int glyphHeight = 8;       // scan lines a glyph takes on screen
  int fontAlignment = 1024;  // bytes: the font's address on the machine is a multiple of this
  int columns = 40;          // cells in one screen row
  // The register whose pixels the machine shows in another register's hue, with only their
  // own luminance, and that other register; 0 where every register shows as it is. The
  // editor's own canvases draw every register in its own colour whatever this says.
  int inkRegister = 0;
  int inkHueRegister = 0;
};

// The scan lines of the screen the Atari program shows, whatever the mode.
constexpr int kScreenScanLines = 192;

// The rows of the table, one per mode the program knows; FONT and GFX come first, in the order
// of their stored numbers.
inline constexpr std::array<AnticMode, 2> kAnticModes = {{
    // ANTIC 2: one bit a pixel, LUM on BAK; an inverse cell swaps them. The machine draws the
    // background in PF2 and takes the ink's luminance from PF1.
    {.antic = 2,
     .name = "FONT",
     .word = "font",
     .bitsPerPixel = 1,
     .pixelWidth = 1,
     .registers = {{{kBak, kLum, kBak, kLum},
                    {kBak, kLum, kBak, kLum},
                    {kLum, kBak, kLum, kBak},
                    {kLum, kBak, kLum, kBak}}},
     .machineColours = {kPf0, kLum, kBak, kPf3, kBak},
     .glyphs = 128,
     .glyphHeight = 8,
     .fontAlignment = 1024,
     .columns = 40,
     .inkRegister = kLum,
     .inkHueRegister = kBak},
    // ANTIC 4: pixel pairs as BAK, PF0, PF1, PF2, two screen pixels wide; an inverse cell
    // draws 11 in PF3.
    {.antic = 4,
     .name = "GFX",
     .word = "gfx",
     .bitsPerPixel = 2,
     .pixelWidth = 2,
     .registers = {{{kBak, kPf0, kPf1, kPf2},
                    {kBak, kPf0, kPf1, kPf2},
                    {kBak, kPf0, kPf1, kPf3},
                    {kBak, kPf0, kPf1, kPf3}}},
     .machineColours = {kPf0, kPf1, kPf2, kPf3, kBak},
     .glyphs = 128,
     .glyphHeight = 8,
     .fontAlignment = 1024,
     .columns = 40},
}};

// The display modes the editor shows its fonts in, numbered as the files that keep one store
// them. Each is the row of kAnticModes of its number.
enum class DisplayMode { Font = 0, Gfx = 1 };
constexpr int kDisplayModes = 2;

constexpr const AnticMode& ModeOf(DisplayMode mode) {
  return kAnticModes[mode == DisplayMode::Gfx ? 1 : 0];
}

// The number a file keeps a display mode as, and the mode of such a number (none for others).
constexpr int StoredNumber(DisplayMode mode) {
  return mode == DisplayMode::Gfx ? 1 : 0;
}
constexpr std::optional<DisplayMode> DisplayModeOfNumber(int number) {
  if (number < 0 || number >= kDisplayModes) return std::nullopt;
  return static_cast<DisplayMode>(number);
}

// The display mode whose row the converter's word names ("font", "gfx"), or none.
constexpr std::optional<DisplayMode> DisplayModeOfWord(std::string_view word) {
  for (int n = 0; n < kDisplayModes; ++n)
    if (word == kAnticModes[static_cast<std::size_t>(n)].word) return static_cast<DisplayMode>(n);
  return std::nullopt;
}

// Values a pixel takes in the mode: 2 or 4.
constexpr int PixelValues(const AnticMode& mode) {
  return 1 << mode.bitsPerPixel;
}

// Screen rows the Atari program shows in the mode.
constexpr int ScreenRows(const AnticMode& mode) {
  return kScreenScanLines / mode.glyphHeight;
}

// The registers of the pixel values of a normal (inverse false) or inverse cell of glyphs 0-63;
// the modes of 128 glyphs draw every glyph so.
constexpr const std::array<int, 4>& CellRegisters(const AnticMode& mode, bool inverse) {
  return mode.registers[inverse ? 2 : 0];
}

// The display colours of pixel values 0-3 as CellRegisters picks them, from the registers' own.
inline std::array<Colour, 4> CellColours(const AnticMode& mode, const ColourRegisters& colours,
                                         bool inverse) {
  const std::array<int, 4>& reg = CellRegisters(mode, inverse);
  return {colours.Display(reg[0]), colours.Display(reg[1]), colours.Display(reg[2]),
          colours.Display(reg[3])};
}

// What the machine shows for pixels of register `reg` in the mode: for the ink register, when
// its hue is not the hue register's, the palette's colour of its luminance in that hue; else
// the register's own display colour.
inline Colour MachineColour(const AnticMode& mode, const ColourRegisters& colours,
                            const Palette& palette, int reg) {
  if (reg != mode.inkRegister || mode.inkHueRegister == 0) return colours.Display(reg);
  const int hue = colours[mode.inkHueRegister].value & 0xF0;
  if ((colours[reg].value & 0xF0) == hue) return colours.Display(reg);
  return palette.Of(hue | (colours[reg].value & 0x0F));
}

// CellColours as the machine shows them (MachineColour).
inline std::array<Colour, 4> MachineCellColours(const AnticMode& mode,
                                                const ColourRegisters& colours,
                                                const Palette& palette, bool inverse) {
  const std::array<int, 4>& reg = CellRegisters(mode, inverse);
  return {MachineColour(mode, colours, palette, reg[0]), MachineColour(mode, colours, palette, reg[1]),
          MachineColour(mode, colours, palette, reg[2]), MachineColour(mode, colours, palette, reg[3])};
}

// True when the mode's inverse cell is the normal one with every pixel value flipped, so that
// an inverse cell can be told from the picture of its glyph.
constexpr bool InverseFlipsPixels(const AnticMode& mode) {
  const int values = PixelValues(mode);
  for (int v = 0; v < values; ++v)
    if (CellRegisters(mode, true)[static_cast<std::size_t>(v)] !=
        CellRegisters(mode, false)[static_cast<std::size_t>(values - 1 - v)])
      return false;
  return true;
}

// The pixel value a register paints in a normal cell, or -1 when it paints none.
constexpr int ValueOfRegister(const AnticMode& mode, int reg) {
  for (int v = 0; v < PixelValues(mode); ++v)
    if (CellRegisters(mode, false)[static_cast<std::size_t>(v)] == reg) return v;
  return -1;
}

// The register that draws a GFX pixel pair of value v (0-3); inverse glyphs take PF3 for 3.
constexpr int PairRegister(int v, bool inverse = false) {
  return CellRegisters(ModeOf(DisplayMode::Gfx), inverse)[static_cast<std::size_t>(v & 3)];
}
// The register that draws a FONT pixel (0 or 1); inverse glyphs swap LUM and BAK.
constexpr int PixelRegister(int pixel, bool inverse = false) {
  return CellRegisters(ModeOf(DisplayMode::Font), inverse)[pixel == 1 ? 1 : 0];
}

}  // namespace gw
