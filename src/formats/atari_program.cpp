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

// 24 blank lines, the screen's rows of the mode (the first loads the screen's address), and a
// jump back to the start that waits for the vertical blank.
void DisplayList(Bytes& out, const AnticMode& mode) {
  const auto antic = static_cast<std::uint8_t>(mode.antic);
  out.insert(out.end(), {0x70, 0x70, 0x70});
  out.push_back(static_cast<std::uint8_t>(0x40 | antic));
  Word(out, AtariScreenAddress(mode));
  out.insert(out.end(), static_cast<std::size_t>(ScreenRows(mode) - 1), antic);
  out.push_back(0x41);
  Word(out, AtariDisplayListAddress(mode));
}

// Display off, one vertical blank, then the display list, font and colours into the shadow
// registers, display on, and an endless loop.
void Code(Bytes& out, const AnticMode& mode, const ColourRegisters& c) {
  Store(out, 0, kSdmctl);
  out.insert(out.end(), {kLdaZeroPage, kRtclokFrames, kCmpZeroPage, kRtclokFrames, kBeq, 0xFC});
  Store(out, Low(AtariDisplayListAddress(mode)), kSdlstl);
  Store(out, High(AtariDisplayListAddress(mode)), kSdlsth);
  Store(out, High(kAtariFontAddress), kChbas);
  Store(out, 2, kChact);
  for (std::size_t i = 0; i < mode.machineColours.size(); ++i)
    Store(out, c[mode.machineColours[i]].value, kColor0 + static_cast<int>(i));
  Store(out, 0x22, kSdmctl);
  const int idle = kAtariFontAddress + static_cast<int>(out.size());
  out.push_back(kJmpAbsolute);
  Word(out, idle);
}

// The font lies where every mode may find it, the screen inside one 4K block and the display
// list inside one 1K block, as ANTIC's counters wrap there.
constexpr bool LayoutSuitsEveryMode() {
  for (const AnticMode& mode : kAnticModes) {
    if (kAtariFontAddress % mode.fontAlignment != 0) return false;
    const int screen = AtariScreenAddress(mode), dl = AtariDisplayListAddress(mode);
    if (screen >> 12 != (screen + AtariScreenSize(mode) - 1) >> 12) return false;
    if (dl >> 10 != (dl + AtariDisplayListSize(mode) - 1) >> 10) return false;
  }
  return true;
}
static_assert(LayoutSuitsEveryMode());

// The screen bytes of a valid region that fits the mode's screen.
Bytes ScreenBytes(const ViewMap& view, const ExportRegion& region, const AnticMode& mode) {
  Bytes screen(static_cast<std::size_t>(AtariScreenSize(mode)), 0);
  for (int y = 0; y < region.height; ++y)
    for (int x = 0; x < region.width; ++x)
      screen[static_cast<std::size_t>(mode.columns * y + x)] = static_cast<std::uint8_t>(
          ScreenByteOfCell(view.At(region.startX + x, region.startY + y)));
  return screen;
}

}  // namespace

std::string AtariRegionRefusal(const ExportRegion& region, const AnticMode& mode) {
  const int columns = mode.columns, rows = ScreenRows(mode);
  if (region.width > columns || region.height > rows) {
    const std::string size = std::to_string(region.width) + " x " + std::to_string(region.height);
    // The screen of 40 x 24 keeps the words it always had, which scripts may match.
    if (columns == kAtariColumns && rows == kAtariRows)
      return "An Atari screen holds 40 x 24 cells; the region is " + size;
    return "An Atari screen in ANTIC " + std::to_string(mode.antic) + " holds " +
           std::to_string(columns) + " x " + std::to_string(rows) + " cells; the region is " + size;
  }
  if (!IsValidRegion(region))
    return "The region does not fit the map: Start X + Width must stay below " +
           std::to_string(kViewColumns) + " and Start Y + Height below " +
           std::to_string(kViewRows);
  return "";
}

AtariProgram EncodeAtariProgram(const RawFont& font, const ViewMap& view,
                                const ExportRegion& region, const AnticMode& mode,
                                const ColourRegisters& colours) {
  if (std::string refused = AtariRegionRefusal(region, mode); !refused.empty())
    return Refuse(std::move(refused));

  // One segment from the font to the end of the code, addressed from the font on.
  Bytes memory(font.begin(), font.begin() + AtariFontSize(mode));
  const Bytes screen = ScreenBytes(view, region, mode);
  memory.insert(memory.end(), screen.begin(), screen.end());
  DisplayList(memory, mode);
  Code(memory, mode, colours);

  Bytes out{0xFF, 0xFF};
  Word(out, kAtariFontAddress);
  Word(out, kAtariFontAddress + static_cast<int>(memory.size()) - 1);
  out.insert(out.end(), memory.begin(), memory.end());
  Word(out, kRunad);
  Word(out, kRunad + 1);
  Word(out, AtariCodeAddress(mode));
  return out;
}

}  // namespace gw
