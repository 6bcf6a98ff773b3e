/*
 * Supplies the tables that turn Atari colour values into display colours, and converts them from
 * and to palette file bytes. PaletteChoice::Colours picks a shared table or the choice's own file
 * palette and returns a reference, so a file palette lasts only as long as its choice.
 * Palette::Nearest goes the other way, from a display colour to a colour value.
 */
#include "stores/palette.h"

#include <string>

#include "stores/atari_palette.h"
#include "stores/colour_model.h"

namespace gw {

int Palette::Nearest(Colour c) const {
  int best = 0;
  long bestDistance = -1;
  // Steps over the odd values, which Of never shows.
  for (int value = 0; value < kColourValues; value += 2) {
    const Colour p = colours[static_cast<std::size_t>(value)];
    const long dr = Red(p) - Red(c), dg = Green(p) - Green(c), db = Blue(p) - Blue(c);
    const long distance = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lower value on a tie; the -1 start lets value 0 in first.
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = value;
    }
  }
  return best;
}

const Palette& BuiltInPalette() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const Palette palette = [] {
    Palette p;
    for (int value = 0; value < kColourValues; ++value)
      p.colours[static_cast<std::size_t>(value)] = AtariColour(value);
    return p;
  }();
  return palette;
}

const Palette& PalPalette() {
  static const Palette palette = PaletteOfModel(kPalModel);
  return palette;
}

const Palette& NtscPalette() {
  static const Palette palette = PaletteOfModel(kNtscModel);
  return palette;
}

const Palette& PaletteChoice::Colours() const {
  switch (kind) {
    case PaletteKind::Pal:
      return PalPalette();
    case PaletteKind::Ntsc:
      return NtscPalette();
    case PaletteKind::File:
      return file;
    case PaletteKind::BuiltIn:
      break;
  }
  return BuiltInPalette();
}

std::optional<PaletteKind> PaletteKindOfWord(std::string_view word) {
  // File is left out, so the word "file" gives nothing: a word cannot bring the colours that kind
  // needs.
  for (PaletteKind kind : {PaletteKind::BuiltIn, PaletteKind::Pal, PaletteKind::Ntsc})
    if (word == PaletteWord(kind)) return kind;
  return std::nullopt;
}

const char* PaletteWord(PaletteKind kind) {
  switch (kind) {
    case PaletteKind::Pal:
      return "pal";
    case PaletteKind::Ntsc:
      return "ntsc";
    case PaletteKind::File:
      return "file";
    case PaletteKind::BuiltIn:
      break;
  }
  return "builtin";
}

Result<Palette> DecodePaletteFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kPaletteFileSize && bytes.size() != kPaletteFileSize + kPaletteFileTrailer)
    return Refuse(PaletteFileSizeRefusal(bytes.size()));
  Palette palette;
  // The loop is bound by the 256 entries, not by the input, so a trailer is passed over. Value 2
  // takes bytes 6, 7 and 8.
  for (std::size_t v = 0; v < palette.colours.size(); ++v)
    palette.colours[v] = Rgb(bytes[3 * v], bytes[3 * v + 1], bytes[3 * v + 2]);
  return palette;
}

std::string PaletteFileSizeRefusal(std::uintmax_t size) {
  return "The file is " + std::to_string(size) +
         " bytes; a palette file is 768 bytes, a red, green and blue byte for each of the 256 "
         "colour values, or 772 with a trailer.";
}

std::vector<std::uint8_t> EncodePaletteFile(const Palette& palette) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kPaletteFileSize);
  // Odd entries are written too, so decoding and encoding a 768-byte file gives the same bytes; a
  // 772-byte one loses its trailer.
  for (Colour c : palette.colours)
    bytes.insert(bytes.end(),
                 {static_cast<std::uint8_t>(Red(c)), static_cast<std::uint8_t>(Green(c)),
                  static_cast<std::uint8_t>(Blue(c))});
  return bytes;
}

}  // namespace gw
