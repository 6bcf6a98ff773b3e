#include "formats/atari_program.h"

#include <cstddef>
#include <utility>

namespace gw {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Operating system addresses the program writes or reads.
constexpr int kRtclokFrames = 0x14;
constexpr int kSdmctl = 0x22F;
constexpr int kSdlstl = 0x230;
constexpr int kSdlsth = 0x231;
constexpr int kColor0 = 0x2C4;
constexpr int kChact = 0x2F3;
constexpr int kChbas = 0x2F4;
constexpr int kRunad = 0x2E0;

// 6502 opcodes used below.
constexpr std::uint8_t kLdaImmediate = 0xA9;
constexpr std::uint8_t kLdaZeroPage = 0xA5;
constexpr std::uint8_t kCmpZeroPage = 0xC5;
constexpr std::uint8_t kBeq = 0xF0;
constexpr std::uint8_t kStaAbsolute = 0x8D;
constexpr std::uint8_t kJmpAbsolute = 0x4C;

std::uint8_t Low(int v) {
  return static_cast<std::uint8_t>(v & 0xFF);
}
std::uint8_t High(int v) {
  return static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

void Word(Bytes& out, int v) {
  out.push_back(Low(v));
  out.push_back(High(v));
}

// lda #value / sta address
void Store(Bytes& out, int value, int address) {
  out.push_back(kLdaImmediate);
  out.push_back(Low(value));
  out.push_back(kStaAbsolute);
  Word(out, address);
}

// 24 blank lines, 24 rows of the mode (the first loads the screen's address), and a jump back
// to the start that waits for the vertical blank.
void DisplayList(Bytes& out, int antic) {
  out.insert(out.end(), {0x70, 0x70, 0x70});
  out.push_back(static_cast<std::uint8_t>(0x40 | antic));
  Word(out, kAtariScreenAddress);
  out.insert(out.end(), kAtariRows - 1, static_cast<std::uint8_t>(antic));
  out.push_back(0x41);
  Word(out, kAtariDisplayListAddress);
}

// Display off, one vertical blank, then the display list, font and colours into the shadow
// registers, display on, and an endless loop.
void Code(Bytes& out, const AnticMode& mode, const ColourRegisters& c) {
  Store(out, 0, kSdmctl);
  out.insert(out.end(), {kLdaZeroPage, kRtclokFrames, kCmpZeroPage, kRtclokFrames, kBeq, 0xFC});
  Store(out, Low(kAtariDisplayListAddress), kSdlstl);
  Store(out, High(kAtariDisplayListAddress), kSdlsth);
  Store(out, High(kAtariFontAddress), kChbas);
  Store(out, 2, kChact);
  for (std::size_t i = 0; i < mode.machineColours.size(); ++i)
    Store(out, c[mode.machineColours[i]].value, kColor0 + static_cast<int>(i));
  Store(out, 0x22, kSdmctl);
  const int idle = kAtariFontAddress + static_cast<int>(out.size());
  out.push_back(kJmpAbsolute);
  Word(out, idle);
}

// The font lies where every mode may find it.
constexpr bool FontAddressSuitsEveryMode() {
  for (const AnticMode& mode : kAnticModes)
    if (kAtariFontAddress % mode.fontAlignment != 0) return false;
  return true;
}
static_assert(FontAddressSuitsEveryMode());

std::uint8_t AtariCell(int v) {
  if (v >= 0 && v < kGlyphs) return static_cast<std::uint8_t>(v);
  if (IsInverseViewValue(v)) return static_cast<std::uint8_t>(ViewGlyph(v) + 128);
  return 0;
}

// The 40 x 24 screen bytes of a valid region.
Bytes ScreenBytes(const ViewMap& view, const ExportRegion& region) {
  Bytes screen(kAtariScreenSize, 0);
  for (int y = 0; y < region.height && y < kAtariRows; ++y)
    for (int x = 0; x < region.width && x < kAtariColumns; ++x)
      screen[kAtariColumns * y + x] = AtariCell(view.At(region.startX + x, region.startY + y));
  return screen;
}

}  // namespace

std::string AtariRegionRefusal(const ExportRegion& region) {
  if (region.width > kAtariColumns || region.height > kAtariRows)
    return "An Atari screen holds 40 x 24 cells; the region is " + std::to_string(region.width) +
           " x " + std::to_string(region.height);
  if (!IsValidRegion(region))
    return "The region does not fit the map: Start X + Width must stay below " +
           std::to_string(kViewColumns) + " and Start Y + Height below " +
           std::to_string(kViewRows);
  return "";
}

AtariProgram EncodeAtariProgram(const RawFont& font, const ViewMap& view,
                                const ExportRegion& region, const AnticMode& mode,
                                const ColourRegisters& colours) {
  if (std::string refused = AtariRegionRefusal(region); !refused.empty())
    return Refuse(std::move(refused));

  // One segment from the font to the end of the code, addressed from the font on.
  Bytes memory(font.begin(), font.end());
  const Bytes screen = ScreenBytes(view, region);
  memory.insert(memory.end(), screen.begin(), screen.end());
  DisplayList(memory, mode.antic);
  Code(memory, mode, colours);

  Bytes out{0xFF, 0xFF};
  Word(out, kAtariFontAddress);
  Word(out, kAtariFontAddress + static_cast<int>(memory.size()) - 1);
  out.insert(out.end(), memory.begin(), memory.end());
  Word(out, kRunad);
  Word(out, kRunad + 1);
  Word(out, kAtariCodeAddress);
  return out;
}

}  // namespace gw
