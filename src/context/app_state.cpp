#include "context/app_state.h"

namespace gw {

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
  LoadDefaultFont(rawFont);
  UnpackFont(fonts, 1, rawFont);
}

}  // namespace gw
