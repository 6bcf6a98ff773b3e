/*
 * Switches the colours on display to another palette by way of their Atari colour values, and gets
 * such a palette from a word or a file. PaletteOfArgument and ReadPaletteFile return the
 * PaletteChoice that ChangePalette takes.
 */
#include "context/palette_change.h"

#include <filesystem>
#include <system_error>

#include "context/file_kinds.h"
#include "files/read_file.h"

namespace gw {

namespace {

// The value a display colour shows, seen in `from`: the register's own when it is that.
int ValueShown(const Palette& from, Colour display, int registerValue) {
  if (from.Of(registerValue) == Opaque(display)) return registerValue;
  return from.Nearest(display);
}

}  // namespace

void ChangePalette(AppState& st, const PaletteChoice& to) {
  // A copy, taken before st.palette is overwritten, because the old colours are needed below to
  // find the value behind each display colour.
  const Palette from = st.palette.Colours();
  st.palette = to;
  if (st.palette.kind != PaletteKind::File) st.palette.file = Palette{};
  const Palette& now = st.palette.Colours();
  if (now == from) return;  // the same colours: nothing to show otherwise
  for (int s = 1; s <= kSlots; ++s)
    for (int i = 1; i <= kRegisters; ++i)
      st.slotColours[s][i] = now.Of(ValueShown(from, st.slotColours[s][i], st.colours[i].value));
  for (int i = 1; i <= kRegisters; ++i)
    st.colours[i].display = now.Of(ValueShown(from, st.colours[i].display, st.colours[i].value));
}

Result<PaletteChoice> ReadPaletteFile(const std::string& path) {
  // One byte more than the longest accepted file is enough to tell that a file is too long without
  // reading it all.
  const auto bytes = ReadFileStart(path, kPaletteFileSize + kPaletteFileTrailer + 1);
  if (!bytes) return Refuse(UnreadableReason(path));
  if (bytes->size() > kPaletteFileSize + kPaletteFileTrailer) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    return Refuse(PaletteFileSizeRefusal(ec ? bytes->size() : size));
  }
  Result<Palette> palette = DecodePaletteFile(*bytes);
  if (!palette) return Refuse(palette.reason());
  return PaletteChoice{PaletteKind::File, *std::move(palette)};
}

Result<PaletteChoice> PaletteOfArgument(const std::string& argument) {
  // The words come first, so a file named like one of them is not read.
  if (const auto kind = PaletteKindOfWord(argument)) return PaletteChoice{*kind, {}};
  Result<PaletteChoice> read = ReadPaletteFile(argument);
  if (!read) return Refuse(argument + ": " + read.reason());
  return read;
}

}  // namespace gw
