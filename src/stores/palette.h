#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "ui/colour.h"

namespace gw {

constexpr int kColourValues = 256;

// The display colour of every Atari colour value in one palette. The machine ignores the
// lowest bit of a colour register in the text modes, so an odd value shows as the even value
// below it; a palette file's odd entries are kept only to be written back as they came.
struct Palette {
  std::array<Colour, kColourValues> colours{};

  Colour Of(int value) const { return colours[static_cast<std::size_t>(value & 0xFE)]; }
  // The even value (hue x 16 + luminance 0, 2, ..., E) whose colour is nearest to c by squared
  // RGB distance; of equally near ones the lower value.
  int Nearest(Colour c) const;

  friend bool operator==(const Palette&, const Palette&) = default;
};

// The design's table (hue F repeats hue 1), and the colours of PAL and NTSC machines as the
// colour model makes them.
const Palette& BuiltInPalette();
const Palette& PalPalette();
const Palette& NtscPalette();

// Which palette the program shows its colours in. Built-in unless the user chooses another
// for the run; a palette file's colours come with it.
enum class PaletteKind { BuiltIn, Pal, Ntsc, File };

struct PaletteChoice {
  PaletteKind kind = PaletteKind::BuiltIn;
  Palette file;  // the colours of a palette file; unused by the other kinds

  const Palette& Colours() const;
  friend bool operator==(const PaletteChoice&, const PaletteChoice&) = default;
};

// "builtin", "pal" and "ntsc" as the command lines name them, or none; and the name back.
std::optional<PaletteKind> PaletteKindOfWord(std::string_view word);
const char* PaletteWord(PaletteKind kind);

// A palette file, as emulators and Atari tools save one: 256 red, green, blue triples indexed
// by the colour value, 768 bytes, or 772 with a 4-byte trailer some tools add (not read). Any
// other size is refused, naming it.
constexpr std::size_t kPaletteFileSize = 3 * kColourValues;
constexpr std::size_t kPaletteFileTrailer = 4;
Result<Palette> DecodePaletteFile(std::span<const std::uint8_t> bytes);
// Why a file of `size` bytes is no palette file.
std::string PaletteFileSizeRefusal(std::uintmax_t size);
// The 768 bytes of a palette.
std::vector<std::uint8_t> EncodePaletteFile(const Palette& palette);

}  // namespace gw
