#pragma once

// What a project file's loader must read and its save write back, modelled byte by byte.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "file_bytes_model.h"
#include "formats/gwx_block.h"
#include "formats/screen_mode_field.h"
#include "project/project_file.h"

namespace gw::fuzz {

// The ten name lines from kProjectNamesAt; a line ends at CR, LF or CR LF, or at the end of
// the input or of its first kProjectMaxSize bytes, and lines past the end are empty.
inline std::array<std::string_view, kSlots + 1> NameLines(std::span<const std::uint8_t> bytes) {
  bytes = bytes.first(std::min(bytes.size(), kProjectMaxSize));
  std::array<std::string_view, kSlots + 1> lines{};
  const auto* text = reinterpret_cast<const char*>(bytes.data());
  std::size_t at = kProjectNamesAt;
  for (int s = 1; s <= kSlots && at < bytes.size(); ++s) {
    std::size_t end = at;
    while (end < bytes.size() && text[end] != '\r' && text[end] != '\n') ++end;
    lines[s] = std::string_view(text + at, end - at);
    at = end;
    if (at < bytes.size() && text[at] == '\r') ++at;
    if (at < bytes.size() && text[at] == '\n') ++at;
  }
  return lines;
}

// Where the name lines leave off, within the first kProjectMaxSize bytes: after the tenth
// line's break, or where the names part ends: the place of the block of fields.
inline std::size_t AfterNameLines(std::span<const std::uint8_t> bytes) {
  bytes = bytes.first(std::min(bytes.size(), kProjectMaxSize));
  std::size_t at = kProjectNamesAt;
  for (int s = 1; s <= kSlots && at < bytes.size(); ++s) {
    while (at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n') ++at;
    if (at < bytes.size() && bytes[at] == '\r') ++at;
    if (at < bytes.size() && bytes[at] == '\n') ++at;
  }
  return at;
}

// The field of tag 3 that names the palette, when the whole block right after the names has one
// as its first of that tag and it is a byte for PAL (1) or NTSC (2) or a palette file's 768
// bytes; none otherwise.
inline std::optional<GwxField> PaletteFieldOf(std::span<const std::uint8_t> bytes) {
  const std::size_t at = AfterNameLines(bytes);
  if (bytes.size() <= kProjectNamesAt || at >= bytes.size()) return std::nullopt;
  const auto block = bytes.subspan(at);
  const auto fields = DecodeGwxBlock(block.first(std::min(block.size(), kGwxReadRoom)));
  if (!fields) return std::nullopt;
  const GwxField* field = FindGwxField(*fields, kGwxPalette);
  if (!field) return std::nullopt;
  const bool names = (field->bytes.size() == 1 && (field->bytes[0] == 1 || field->bytes[0] == 2)) ||
                     field->bytes.size() == kPaletteFileSize;
  if (!names) return std::nullopt;
  return *field;
}

// The block a save writes after the names of what was loaded from `bytes`: the screen mode the
// file's block keeps when the load took it, then the palette's field as it stood, each only when
// there is one; no bytes for neither.
inline std::vector<std::uint8_t> CanonicalBlock(std::span<const std::uint8_t> bytes,
                                                bool screenModeTaken) {
  GwxFields fields;
  const std::size_t at = AfterNameLines(bytes);
  if (screenModeTaken && bytes.size() > kProjectNamesAt && at < bytes.size())
    fields = ScreenModeFields(ScreenModeOfBlock(bytes.subspan(at)));
  if (const auto palette = PaletteFieldOf(bytes)) fields.push_back(*palette);
  std::vector<std::uint8_t> out;
  std::size_t length = 0;
  for (const GwxField& field : fields) length += 3 + field.bytes.size();
  if (length == 0) return out;
  PutU32(out, kGwxMagic);
  PutU32(out, static_cast<std::uint32_t>(length));
  for (const GwxField& field : fields) {
    out.insert(out.end(), {field.tag, static_cast<std::uint8_t>(field.bytes.size() & 0xFF),
                           static_cast<std::uint8_t>(field.bytes.size() >> 8)});
    out.insert(out.end(), field.bytes.begin(), field.bytes.end());
  }
  return out;
}

// The names a project file's name lines load as: each sane and taken from its line, the same
// when the line is sane, and cut only at the length limit.
inline void CheckNames(const std::array<std::string, kSlots + 1>& names,
                       std::span<const std::uint8_t> bytes) {
  const auto lines = NameLines(bytes);
  for (int s = 1; s <= kSlots; ++s) {
    const std::string& name = names[s];
    GW_FUZZ_CHECK(IsSaneFontName(name));
    GW_FUZZ_CHECK(IsSubsequence(name, lines[s]));
    if (IsSaneFontName(lines[s])) GW_FUZZ_CHECK(name == lines[s]);
    // A good name too long to keep is cut between characters, as late as the limit allows.
    if (IsSaneFontName(lines[s], SIZE_MAX) && name.size() < lines[s].size()) {
      GW_FUZZ_CHECK(lines[s].substr(0, name.size()) == name);
      GW_FUZZ_CHECK((static_cast<unsigned char>(lines[s][name.size()]) & 0xC0u) != 0x80u);
      GW_FUZZ_CHECK(name.size() + 4 > kMaxFontNameBytes);
    }
    // Only a cut at the length limit, which leaves at least 252 bytes, loses a letter.
    const std::string kept = PrintableAscii(name);
    const std::string all = PrintableAscii(lines[s]);
    GW_FUZZ_CHECK(all.compare(0, kept.size(), kept) == 0);
    if (name.size() + 4 <= kMaxFontNameBytes) GW_FUZZ_CHECK(kept == all);
  }
}

// What a save writes after the project in `bytes` was loaded, slot 1 current: the bytes of the
// file up to the slot colours, each stray set byte and view number made empty and each opacity
// byte cleared, but the display colours those read at `displayAt`; slot 1's colours the display
// colours again (the current slot's colours are saved from the screen), the other slots' those
// of the file or, for the oldest form, `kept`; then each of `names` on its own CR LF line.
inline std::vector<std::uint8_t> CanonicalProjectSave(
    std::span<const std::uint8_t> bytes, std::size_t displayAt, const SlotColours& kept,
    const std::array<std::string, kSlots + 1>& names) {
  std::vector<std::uint8_t> out;
  out.reserve(kProjectMaxSize);
  PutU32(out, kProjectMagic);
  PutBytesOrZero(out, bytes, kProjectFontsAt, kProjectSetsAt - kProjectFontsAt);
  PutCanonicalSetCells(out, bytes, kProjectSetsAt, kSets * kSetCells);
  PutBytesOrZero(out, bytes, kProjectValuesAt, kRegisters);
  for (int i = 1; i <= kRegisters; ++i) PutCanonicalColour(out, bytes, displayAt + 4 * (i - 1));
  PutCanonicalView(out, bytes, kProjectViewAt);
  GW_FUZZ_CHECK(out.size() == kProjectSlotColoursAt);
  const bool hasSlotColours = bytes.size() > kProjectSlotColoursAt;
  for (int s = 1; s <= kSlots; ++s)
    for (int i = 1; i <= kRegisters; ++i) {
      if (s == 1)
        PutCanonicalColour(out, bytes, displayAt + 4 * (i - 1));
      else if (hasSlotColours)
        PutCanonicalColour(out, bytes, kProjectSlotColoursAt + 4 * (kRegisters * (s - 1) + (i - 1)));
      else
        PutU32(out, kept[s][i] & 0x00FFFFFFu);
    }
  GW_FUZZ_CHECK(out.size() == kProjectNamesAt);
  for (int s = 1; s <= kSlots; ++s) {
    out.insert(out.end(), names[s].begin(), names[s].end());
    out.push_back('\r');
    out.push_back('\n');
  }
  return out;
}

}  // namespace gw::fuzz
