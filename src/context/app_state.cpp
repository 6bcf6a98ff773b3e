/*
 * Builds the starting state and moves display colours between the registers and the per-slot
 * store. Slots and registers are numbered from 1, so the loops start there, and slot numbers are
 * checked before they index the store.
 */
#include "context/app_state.h"

namespace gw {

namespace {

bool ValidSlot(int slot) {
  return slot >= 1 && slot <= kSlots;
}

}  // namespace

AppState::AppState() {
  for (int i = 1; i <= kRegisters; ++i) {
    colours[i].value = kStartValues[i];
    colours[i].display = kStartDisplay[i];
  }
  for (int s = 1; s <= kSlots; ++s) {
    for (int i = 1; i <= kRegisters; ++i) slotColours[s][i] = kStartDisplay[i];
    fontNames[s].shortName = s == 1 ? "Default.fnt" : "Empty.fnt";
  }
  LayoutRegions(regions);
  // The font goes through the staging buffer: it must be loaded there before UnpackFont copies it
  // into slot 1.
  LoadDefaultFont(rawFont);
  UnpackFont(fonts, 1, rawFont);
}

void StoreSlotColours(AppState& st) {
  if (!ValidSlot(st.currentSlot)) return;
  for (int i = 1; i <= kRegisters; ++i) st.slotColours[st.currentSlot][i] = st.colours.Display(i);
}

void ExchangeSlotColours(AppState& st, int fromSlot, int toSlot) {
  if (!ValidSlot(fromSlot) || !ValidSlot(toSlot)) return;
  // Saving comes before taking, as the second loop overwrites the display colours. With equal
  // slots the colours are stored and read back unchanged. Only display colours move; register
  // values stay.
  for (int i = 1; i <= kRegisters; ++i) st.slotColours[fromSlot][i] = st.colours.Display(i);
  for (int i = 1; i <= kRegisters; ++i) st.colours[i].display = st.slotColours[toSlot][i];
}

}  // namespace gw
