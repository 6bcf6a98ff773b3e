// Decoding a .proj file of any of its three forms: refused exactly when the magic is wrong;
// fonts, set cells, register values, display colours and view cells read from their places,
// each within what its store may hold; the slot colours present only in files longer than
// 22374 bytes and the names only in files longer than 22614, every name sane and taken from
// its line within the first kProjectMaxSize bytes; and the canonical bytes back when the
// decoded project is saved again.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "context/app_state.h"
#include "file_bytes_model.h"
#include "project/project_file.h"

namespace {

using namespace gw;

// The ten name lines from kProjectNamesAt; a line ends at CR, LF or CR LF, or at the end of
// the input or of its first kProjectMaxSize bytes, and lines past the end are empty.
std::array<std::string_view, kSlots + 1> NameLines(std::span<const std::uint8_t> bytes) {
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

// The state a load leaves, except that the display colours stay those of the file's display
// field (a load shows slot 1's), so that the save writes each colour back where it came from.
void Apply(AppState& st, const Project& p) {
  for (int s = 1; s <= kSlots; ++s) UnpackFont(st.fonts, s, p.fonts[s]);
  st.sets = p.sets;
  for (int i = 1; i <= kRegisters; ++i) {
    st.colours[i].value = p.values[i];
    st.colours[i].display = p.display[i];
  }
  st.view = p.view;
  st.slotColours = p.slotColours.value_or(SlotColours{});
  for (int s = 1; s <= kSlots; ++s) st.fontNames[s].shortName = p.names ? (*p.names)[s] : "";
  st.currentSlot = 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto p = DecodeProject(bytes);
  GW_FUZZ_CHECK(p.has_value() == fuzz::HasMagic(bytes, kProjectMagic));
  if (!p) return 0;

  for (int s = 1; s <= kSlots; ++s)
    fuzz::CheckFontImage(p->fonts[s], bytes, kProjectFontsAt + (s - 1) * kRawFontSize);
  for (int n = 1; n <= kSets; ++n)
    fuzz::CheckCells(p->sets.Set(n), bytes, kProjectSetsAt + (n - 1) * kSetCells);
  for (int i = 1; i <= kRegisters; ++i) {
    GW_FUZZ_CHECK(p->values[i] >= 0 && p->values[i] <= 255);
    GW_FUZZ_CHECK(p->values[i] == fuzz::ByteOrZero(bytes, kProjectValuesAt + (i - 1)));
    fuzz::CheckColour(p->display[i], bytes, kProjectDisplayAt + 4 * (i - 1));
  }
  fuzz::CheckViewMap(p->view, bytes, kProjectViewAt);

  GW_FUZZ_CHECK(p->slotColours.has_value() == (size > kProjectSlotColoursAt));
  if (p->slotColours)
    for (int s = 1; s <= kSlots; ++s)
      for (int i = 1; i <= kRegisters; ++i)
        fuzz::CheckColour((*p->slotColours)[s][i], bytes,
                          kProjectSlotColoursAt + 4 * (kRegisters * (s - 1) + (i - 1)));

  GW_FUZZ_CHECK(p->names.has_value() == (size > kProjectNamesAt));
  if (p->names) {
    const auto lines = NameLines(bytes);
    for (int s = 1; s <= kSlots; ++s) {
      const std::string& name = (*p->names)[s];
      GW_FUZZ_CHECK(fuzz::IsSaneFontName(name));
      GW_FUZZ_CHECK(fuzz::IsSubsequence(name, lines[s]));
      if (fuzz::IsSaneFontName(lines[s])) GW_FUZZ_CHECK(name == lines[s]);
      // A good name too long to keep is cut between characters, as late as the limit allows.
      if (fuzz::IsSaneFontName(lines[s], SIZE_MAX) && name.size() < lines[s].size()) {
        GW_FUZZ_CHECK(lines[s].substr(0, name.size()) == name);
        GW_FUZZ_CHECK((static_cast<unsigned char>(lines[s][name.size()]) & 0xC0u) != 0x80u);
        GW_FUZZ_CHECK(name.size() + 4 > kMaxFontNameBytes);
      }
      // Only a cut at the length limit, which leaves at least 252 bytes, loses a letter.
      const std::string kept = fuzz::PrintableAscii(name);
      const std::string all = fuzz::PrintableAscii(lines[s]);
      GW_FUZZ_CHECK(all.compare(0, kept.size(), kept) == 0);
      if (name.size() + 4 <= kMaxFontNameBytes) GW_FUZZ_CHECK(kept == all);
    }
  }

  // Saved again: the bytes of the file up to the slot colours, each stray set byte and view
  // number made empty and each opacity byte cleared; slot 1's colours are the display colours
  // (the current slot's colours are saved from the screen), the other slots' those of the file
  // or zero for the oldest form; then every name on its own CR LF line.
  static AppState st;
  Apply(st, *p);
  std::vector<std::uint8_t> canonical;
  fuzz::PutU32(canonical, kProjectMagic);
  fuzz::PutBytesOrZero(canonical, bytes, kProjectFontsAt, kProjectSetsAt - kProjectFontsAt);
  fuzz::PutCanonicalSetCells(canonical, bytes, kProjectSetsAt, kSets * kSetCells);
  fuzz::PutBytesOrZero(canonical, bytes, kProjectValuesAt, kRegisters);
  for (int i = 1; i <= kRegisters; ++i)
    fuzz::PutCanonicalColour(canonical, bytes, kProjectDisplayAt + 4 * (i - 1));
  fuzz::PutCanonicalView(canonical, bytes, kProjectViewAt);
  GW_FUZZ_CHECK(canonical.size() == kProjectSlotColoursAt);
  for (int s = 1; s <= kSlots; ++s)
    for (int i = 1; i <= kRegisters; ++i) {
      const std::size_t at = s == 1 ? kProjectDisplayAt + 4 * (i - 1)
                                    : kProjectSlotColoursAt + 4 * (kRegisters * (s - 1) + (i - 1));
      if (s == 1 || p->slotColours)
        fuzz::PutCanonicalColour(canonical, bytes, at);
      else
        fuzz::PutU32(canonical, 0);
    }
  GW_FUZZ_CHECK(canonical.size() == kProjectNamesAt);
  for (int s = 1; s <= kSlots; ++s) {
    canonical.insert(canonical.end(), st.fontNames[s].shortName.begin(),
                     st.fontNames[s].shortName.end());
    canonical.push_back('\r');
    canonical.push_back('\n');
  }
  const std::vector<std::uint8_t> saved = EncodeProject(st);
  fuzz::CheckSameBytes(saved, canonical);

  // What was saved loads as the same names: a sane name never breaks its line.
  if (p->names) {
    const auto again = DecodeProject(saved);
    GW_FUZZ_CHECK(again && again->names);
    for (int s = 1; s <= kSlots; ++s) GW_FUZZ_CHECK((*again->names)[s] == (*p->names)[s]);
  }
  return 0;
}
