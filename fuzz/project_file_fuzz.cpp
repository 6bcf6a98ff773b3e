// Decoding a .proj file of any of its three forms: refused exactly when the magic is wrong;
// fonts, set cells, register values, display colours and view cells read from their places,
// each within what its store may hold; the slot colours present only in files longer than
// 22374 bytes and the names only in files longer than 22614, every name sane and taken from
// its line within the first kProjectMaxSize bytes; the palette from a block of fields after the
// names; and the canonical bytes back when the decoded project is saved again.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "context/app_state.h"
#include "fuzz_check.h"
#include "project_bytes_model.h"

namespace {

using namespace gw;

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
  st.palette = p.palette.value_or(PaletteChoice{});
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
  if (p->names) fuzz::CheckNames(*p->names, bytes);

  // The palette from the first tag 3 of a whole block right after the names.
  const std::optional<GwxField> paletteField = fuzz::PaletteFieldOf(bytes);
  GW_FUZZ_CHECK(p->palette.has_value() == paletteField.has_value());
  if (p->palette && p->palette->kind == PaletteKind::File)
    GW_FUZZ_CHECK(EncodePaletteFile(p->palette->file) == paletteField->bytes);

  // Saved again, the display colours written back where they came from and the slot colours
  // zero in the oldest form, the names those loaded or empty.
  static AppState st;
  Apply(st, *p);
  std::array<std::string, kSlots + 1> names;
  for (int s = 1; s <= kSlots; ++s) names[s] = st.fontNames[s].shortName;
  std::vector<std::uint8_t> canonical =
      fuzz::CanonicalProjectSave(bytes, kProjectDisplayAt, SlotColours{}, names);
  // The state here takes no screen mode from the file: only the palette's field comes back.
  const std::vector<std::uint8_t> block = fuzz::CanonicalBlock(bytes, false);
  canonical.insert(canonical.end(), block.begin(), block.end());
  const std::vector<std::uint8_t> saved = EncodeProject(ProjectStoresOf(st));
  fuzz::CheckSameBytes(saved, canonical);

  // What was saved keeps each name on a line of its own, which the checks above show the
  // decoder gives back unchanged, a sane name being kept as it is.
  if (p->names) {
    const auto lines = fuzz::NameLines(saved);
    for (int s = 1; s <= kSlots; ++s) GW_FUZZ_CHECK(lines[s] == (*p->names)[s]);
  }
  return 0;
}
