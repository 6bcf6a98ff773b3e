#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "stores/colour_registers.h"
#include "stores/palette.h"
#include "stores/view_map.h"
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
  // + 128). In a mode of one bit a pixel, entries 2 and 3 of each repeat entries 0 and 1.
  std::array<std::array<int, 4>, 4> registers{};
  // The register written into each of the machine's colour registers COLOR0-COLOR4 (PF0-PF3,
  // then the background) when the mode is shown by the Atari program.
  std::array<int, 5> machineColours{};
  int glyphs = 128;          // glyphs a font holds in the mode
  int glyphHeight = 8;       // scan lines a glyph takes on screen
  int fontAlignment = 1024;  // bytes: the font's address on the machine is a multiple of this
  int columns = 40;          // cells in one screen row
  const char* caption = "";  // as the view editor's "Screen" menu names it
  // The register whose pixels the machine shows in another register's hue, with only their
  // own luminance, and that other register; 0 where every register shows as it is. The
  // editor's own canvases draw every register in its own colour whatever this says.
  int inkRegister = 0;
  int inkHueRegister = 0;
};

// The scan lines of the screen the Atari program shows, whatever the mode.
constexpr int kScreenScanLines = 192;

// The rows of the table, one per mode the program knows; FONT and GFX come first, in the order
// of their stored numbers, then the others by their ANTIC numbers.
inline constexpr std::array<AnticMode, 5> kAnticModes = {{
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
     .caption = "ANTIC 2 (40 x 24, hi-res)",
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
     .columns = 40,
     .caption = "ANTIC 4 (40 x 24, four colours)"},
    // ANTIC 5: as 4, each glyph row two scan lines tall, so 12 rows fill the screen.
    {.antic = 5,
     .name = "ANTIC 5",
     .word = "antic5",
     .bitsPerPixel = 2,
     .pixelWidth = 2,
     .registers = {{{kBak, kPf0, kPf1, kPf2},
                    {kBak, kPf0, kPf1, kPf2},
                    {kBak, kPf0, kPf1, kPf3},
                    {kBak, kPf0, kPf1, kPf3}}},
     .machineColours = {kPf0, kPf1, kPf2, kPf3, kBak},
     .glyphs = 128,
     .glyphHeight = 16,
     .fontAlignment = 1024,
     .columns = 40,
     .caption = "ANTIC 5 (40 x 12, four colours)"},
    // ANTIC 6: glyphs 0-63, one bit a pixel two screen pixels wide; the top two bits of the
    // screen byte choose the ink, PF0-PF3, on BAK.
    {.antic = 6,
     .name = "ANTIC 6",
     .word = "antic6",
     .bitsPerPixel = 1,
     .pixelWidth = 2,
     .registers = {{{kBak, kPf0, kBak, kPf0},
                    {kBak, kPf1, kBak, kPf1},
                    {kBak, kPf2, kBak, kPf2},
                    {kBak, kPf3, kBak, kPf3}}},
     .machineColours = {kPf0, kPf1, kPf2, kPf3, kBak},
     .glyphs = 64,
     .glyphHeight = 8,
     .fontAlignment = 512,
     .columns = 20,
     .caption = "ANTIC 6 (20 x 24, one colour a cell)"},
    // ANTIC 7: as 6, each glyph row two scan lines tall.
    {.antic = 7,
     .name = "ANTIC 7",
     .word = "antic7",
     .bitsPerPixel = 1,
     .pixelWidth = 2,
     .registers = {{{kBak, kPf0, kBak, kPf0},
                    {kBak, kPf1, kBak, kPf1},
                    {kBak, kPf2, kBak, kPf2},
                    {kBak, kPf3, kBak, kPf3}}},
     .machineColours = {kPf0, kPf1, kPf2, kPf3, kBak},
     .glyphs = 64,
     .glyphHeight = 16,
     .fontAlignment = 512,
     .columns = 20,
     .caption = "ANTIC 7 (20 x 12, as 6, rows twice as tall)"},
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

// The row of an ANTIC mode number, or none when the table has no such mode.
constexpr const AnticMode* AnticModeOfNumber(int antic) {
  for (const AnticMode& mode : kAnticModes)
    if (mode.antic == antic) return &mode;
  return nullptr;
}

// The row the converter's --mode names: a row's word, or "antic" and its number ("font" and
// "antic2" the same row); none for other words.
constexpr const AnticMode* AnticModeOfWord(std::string_view word) {
  for (const AnticMode& mode : kAnticModes)
    if (word == mode.word) return &mode;
  constexpr std::string_view kPrefix = "antic";
  if (word.size() == kPrefix.size() + 1 && word.substr(0, kPrefix.size()) == kPrefix &&
      word.back() >= '0' && word.back() <= '9')
    return AnticModeOfNumber(word.back() - '0');
  return nullptr;
}

// The screen mode of the view: the mode its cells are shown, saved as pictures and run in.
// 0 follows the display mode (FONT shows ANTIC 2, GFX ANTIC 4); else the ANTIC number of a
// row of kAnticModes, whatever the display mode.
struct ScreenMode {
  int antic = 0;
  bool operator==(const ScreenMode&) const = default;
};
constexpr ScreenMode kAsDisplayMode{};

// The screen mode of a stored ANTIC number (0 or a row's), or none.
constexpr std::optional<ScreenMode> ScreenModeOfNumber(int antic) {
  if (antic == 0 || AnticModeOfNumber(antic) != nullptr) return ScreenMode{antic};
  return std::nullopt;
}

// The row the view shows its cells in.
constexpr const AnticMode& ShownMode(DisplayMode display, ScreenMode screen) {
  const AnticMode* mode = AnticModeOfNumber(screen.antic);
  return mode != nullptr ? *mode : ModeOf(display);
}

// Values a pixel takes in the mode: 2 or 4.
constexpr int PixelValues(const AnticMode& mode) {
  return 1 << mode.bitsPerPixel;
}

// Screen rows the Atari program shows in the mode.
constexpr int ScreenRows(const AnticMode& mode) {
  return kScreenScanLines / mode.glyphHeight;
}

// The byte the machine's screen memory holds for a map cell: the value for 0-127 (0 for an
// empty cell or one the map may not hold), (value - 127) | $80 for an inverse cell.
constexpr int ScreenByteOfCell(int v) {
  if (v >= 0 && v <= kViewInverseOffset) return v;
  if (IsInverseViewValue(v)) return ViewGlyph(v) | 0x80;
  return 0;
}

// The glyph a screen byte shows in the mode: its low seven bits, or six in a mode of 64 glyphs.
constexpr int GlyphOfScreenByte(const AnticMode& mode, int byte) {
  return byte & (mode.glyphs - 1);
}

// The registers of the pixel values 0-3 of a cell of the screen byte.
constexpr const std::array<int, 4>& ByteRegisters(const AnticMode& mode, int byte) {
  return mode.registers[static_cast<std::size_t>((byte >> 6) & 3)];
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

// The colours the machine shows for pixel values 0-3 of a cell of the screen byte
// (ByteRegisters, MachineColour).
inline std::array<Colour, 4> MachineByteColours(const AnticMode& mode,
                                                const ColourRegisters& colours,
                                                const Palette& palette, int byte) {
  const std::array<int, 4>& reg = ByteRegisters(mode, byte);
  return {
      MachineColour(mode, colours, palette, reg[0]), MachineColour(mode, colours, palette, reg[1]),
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
