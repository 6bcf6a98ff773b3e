#include "formats/project_format.h"

#include <algorithm>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "formats/gwx_block.h"
#include "formats/screen_mode_field.h"
#include "formats/set_file.h"

namespace gw {

namespace {

// The ten name lines that start at `text`. A line ends at CR, LF or CR LF; the end of the file
// ends the last one, and lines the file does not reach are empty names. `end` is where the
// last line's break ends, or the end of the text when it has no ten lines.
std::array<std::string, kSlots + 1> NameLines(std::span<const std::uint8_t> text,
                                              std::size_t& end) {
  std::array<std::string, kSlots + 1> names{};
  std::size_t at = 0;
  for (int s = 1; s <= kSlots && at < text.size(); ++s) {
    const std::size_t start = at;
    while (at < text.size() && text[at] != '\r' && text[at] != '\n') ++at;
    names[s] = SaneFontName(
        std::string_view(reinterpret_cast<const char*>(text.data()) + start, at - start));
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
  }
  end = at;
  return names;
}

// The field of tag 3 for a palette; none for the built-in one, which a file keeps no field of.
std::optional<GwxField> PaletteField(const PaletteChoice& palette) {
  switch (palette.kind) {
    case PaletteKind::Pal:
      return GwxField{kGwxPalette, {kProjectPalettePal}};
    case PaletteKind::Ntsc:
      return GwxField{kGwxPalette, {kProjectPaletteNtsc}};
    case PaletteKind::File:
      return GwxField{kGwxPalette, EncodePaletteFile(palette.file)};
    case PaletteKind::BuiltIn:
      break;
  }
  return std::nullopt;
}

// The palette the block at the start of `bytes` names in its first field of tag 3: a byte for
// PAL or NTSC, or a palette file's 768 bytes; none without a whole block, such a field, or for
// any other field of the tag.
std::optional<PaletteChoice> PaletteOfBlock(std::span<const std::uint8_t> bytes) {
  const auto fields = DecodeGwxBlock(bytes.first(std::min(bytes.size(), kGwxReadRoom)));
  if (!fields) return std::nullopt;
  const GwxField* field = FindGwxField(*fields, kGwxPalette);
  if (!field) return std::nullopt;
  if (field->bytes.size() == 1 && field->bytes[0] == kProjectPalettePal)
    return PaletteChoice{PaletteKind::Pal, {}};
  if (field->bytes.size() == 1 && field->bytes[0] == kProjectPaletteNtsc)
    return PaletteChoice{PaletteKind::Ntsc, {}};
  if (field->bytes.size() == kPaletteFileSize)
    if (Result<Palette> file = DecodePaletteFile(field->bytes))
      return PaletteChoice{PaletteKind::File, *std::move(file)};
  return std::nullopt;
}

}  // namespace

std::string SaneFontName(std::string_view name) {
  std::string out;
  std::size_t at = 0;
  while (at < name.size()) {
    const auto lead = static_cast<unsigned char>(name[at]);
    // The length of the sequence by its lead byte, the lead's bits of the code point, and the
    // smallest code point that needs this length (a longer form is not valid UTF-8).
    std::size_t length = 1;
    char32_t code = lead;
    char32_t least = 0;
    if (lead >= 0xC2 && lead < 0xE0) {
      length = 2;
      code = lead & 0x1Fu;
      least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3;
      code = lead & 0x0Fu;
      least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      length = 4;
      code = lead & 0x07u;
      least = 0x10000;
    } else if (lead >= 0x80) {
      ++at;  // a stray continuation byte, or a byte that never starts a sequence
      continue;
    }
    std::size_t n = 1;
    while (n < length && at + n < name.size() &&
           (static_cast<unsigned char>(name[at + n]) & 0xC0u) == 0x80u) {
      code = (code << 6) | (static_cast<unsigned char>(name[at + n]) & 0x3Fu);
      ++n;
    }
    const bool valid =
        n == length && code >= least && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    if (valid && !control) {
      if (out.size() + length > kMaxFontNameBytes) break;
      out.append(name.substr(at, length));
    }
    at += n;
  }
  return out;
}

ProjectStores ProjectStoresOf(const AppState& st) {
  return {st.fonts,     st.sets,        st.colours,    st.view,    st.slotColours,
          st.fontNames, st.currentSlot, st.screenMode, &st.palette};
}

std::vector<std::uint8_t> EncodeProject(const ProjectStores& st) {
  ByteWriter out;
  out.PutU32(kProjectMagic);
  RawFont raw{};
  for (int s = 1; s <= kSlots; ++s) {
    PackFont(st.fonts, s, st.currentSlot, raw);
    out.PutBytes(raw);
  }
  for (int n = 1; n <= kSets; ++n)
    for (int cell : st.sets.Set(n)) out.PutU8(SetCellByte(cell));
  for (int i = 1; i <= kRegisters; ++i) out.PutU8(static_cast<std::uint8_t>(st.colours[i].value));
  for (int i = 1; i <= kRegisters; ++i) out.PutU32(Opaque(st.colours.Display(i)));
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x) out.PutU32(static_cast<std::uint32_t>(st.view.At(x, y)));
  for (int s = 1; s <= kSlots; ++s)
    for (int i = 1; i <= kRegisters; ++i)
      out.PutU32(Opaque(s == st.currentSlot ? st.colours.Display(i) : st.slotColours[s][i]));
  for (int s = 1; s <= kSlots; ++s) {
    const std::string name = SaneFontName(st.fontNames[s].shortName);
    out.PutBytes(std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
    out.PutU8('\r');
    out.PutU8('\n');
  }
  GwxFields fields = ScreenModeFields(st.screenMode);
  if (st.palette)
    if (std::optional<GwxField> palette = PaletteField(*st.palette)) fields.push_back(*palette);
  return WithGwxBlock(out.Take(), fields);
}

std::optional<Project> DecodeProject(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  if (in.U32() != kProjectMagic) return std::nullopt;
  Project p;
  for (int s = 1; s <= kSlots; ++s) {
    const std::vector<std::uint8_t> raw = in.Bytes(kRawFontSize);
    std::copy(raw.begin(), raw.end(), p.fonts[s].begin());
  }
  for (int n = 1; n <= kSets; ++n)
    for (int& cell : p.sets.Set(n)) cell = SetCellFromByte(in.U8());
  for (int i = 1; i <= kRegisters; ++i) p.values[i] = in.U8();
  for (int i = 1; i <= kRegisters; ++i) p.display[i] = Opaque(in.U32());
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x) p.view.At(x, y) = ViewCellFromFile(in.S32());
  if (bytes.size() > kProjectSlotColoursAt) {
    SlotColours colours;
    for (int s = 1; s <= kSlots; ++s)
      for (int i = 1; i <= kRegisters; ++i) colours[s][i] = Opaque(in.U32());
    p.slotColours = colours;
  }
  // A file of exactly the fixed size is of the form before the names: it keeps them.
  if (bytes.size() > kProjectNamesAt) {
    std::size_t end = 0;
    p.names = NameLines(
        bytes.subspan(kProjectNamesAt, std::min(bytes.size(), kProjectMaxSize) - kProjectNamesAt),
        end);
    // The block follows the tenth name's line break.
    if (kProjectNamesAt + end < bytes.size()) {
      p.screenMode = ScreenModeOfBlock(bytes.subspan(kProjectNamesAt + end));
      p.palette = PaletteOfBlock(bytes.subspan(kProjectNamesAt + end));
    }
  }
  return p;
}

void ApplyProject(AppState& st, const Project& p) {
  for (int s = 1; s <= kSlots; ++s) UnpackFont(st.fonts, s, p.fonts[s]);
  st.rawFont = p.fonts[kSlots];  // the buffer holds what went through it last
  st.sets = p.sets;
  for (int i = 1; i <= kRegisters; ++i) {
    st.colours[i].value = p.values[i];
    st.colours[i].display = p.display[i];
  }
  st.view = p.view;
  if (p.slotColours) {
    st.slotColours = *p.slotColours;
    for (int i = 1; i <= kRegisters; ++i) st.colours[i].display = st.slotColours[1][i];
  }
  if (p.names)
    for (int s = 1; s <= kSlots; ++s) st.fontNames[s].shortName = (*p.names)[s];
  st.screenMode = p.screenMode;
  st.palette = p.palette.value_or(PaletteChoice{});
  st.currentSlot = 1;
}

}  // namespace gw
