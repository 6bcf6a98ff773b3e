#include "formats/atari_program.h"

#include <algorithm>
#include <array>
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
constexpr int kVdslst = 0x200;
constexpr int kChbase = 0xD409;
constexpr int kWsync = 0xD40A;
constexpr int kNmien = 0xD40E;
constexpr int kSetvbv = 0xE45C;
constexpr int kXitvbv = 0xE462;
constexpr int kDeferredVbi = 7;  // SETVBV's A for VVBLKD

// 6502 opcodes used below.
constexpr std::uint8_t kLdaImmediate = 0xA9;
constexpr std::uint8_t kLdaZeroPage = 0xA5;
constexpr std::uint8_t kCmpZeroPage = 0xC5;
constexpr std::uint8_t kBeq = 0xF0;
constexpr std::uint8_t kStaAbsolute = 0x8D;
constexpr std::uint8_t kJmpAbsolute = 0x4C;
constexpr std::uint8_t kLdxImmediate = 0xA2;
constexpr std::uint8_t kLdyImmediate = 0xA0;
constexpr std::uint8_t kLdxAbsolute = 0xAE;
constexpr std::uint8_t kLdaAbsoluteX = 0xBD;
constexpr std::uint8_t kIncAbsolute = 0xEE;
constexpr std::uint8_t kJsr = 0x20;
constexpr std::uint8_t kPha = 0x48;
constexpr std::uint8_t kPla = 0x68;
constexpr std::uint8_t kTxa = 0x8A;
constexpr std::uint8_t kTax = 0xAA;
constexpr std::uint8_t kRti = 0x40;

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

// Whether screen row `row` (from 1) shows another font than the row above: the line above
// then raises a display-list interrupt.
bool FontChangesAt(const std::vector<int>& rowFont, int row) {
  return rowFont[static_cast<std::size_t>(row)] != rowFont[static_cast<std::size_t>(row - 1)];
}

// 24 blank lines, the screen's rows of the mode (the first loads the screen's address), and a
// jump back to the start that waits for the vertical blank. `rowFont` has a font for each
// screen row.
void DisplayList(Bytes& out, const AnticMode& mode, int fonts, const std::vector<int>& rowFont) {
  const auto antic = static_cast<std::uint8_t>(mode.antic);
  const int rows = ScreenRows(mode);
  auto dli = [&](int row) -> std::uint8_t {
    return row + 1 < rows && FontChangesAt(rowFont, row + 1) ? 0x80 : 0;
  };
  out.insert(out.end(), {0x70, 0x70, 0x70});
  out.push_back(static_cast<std::uint8_t>(0x40 | antic | dli(0)));
  Word(out, AtariScreenAddress(mode, fonts));
  for (int row = 1; row < rows; ++row) out.push_back(static_cast<std::uint8_t>(antic | dli(row)));
  out.push_back(0x41);
  Word(out, AtariDisplayListAddress(mode, fonts));
}

// Display off, one vertical blank, then the display list, font and colours into the shadow
// registers, display on, and an endless loop. With fonts changing down the screen, the
// interrupts are set up before the display goes on, and their handler, the vertical blank's
// routine, the row counter and the table of fonts follow the loop.
void Code(Bytes& out, const AnticMode& mode, const ColourRegisters& c, int fonts,
          const std::vector<int>& rowFont) {
  const int dl = AtariDisplayListAddress(mode, fonts);
  Store(out, 0, kSdmctl);
  out.insert(out.end(), {kLdaZeroPage, kRtclokFrames, kCmpZeroPage, kRtclokFrames, kBeq, 0xFC});
  Store(out, Low(dl), kSdlstl);
  Store(out, High(dl), kSdlsth);
  Store(out, High(kAtariFontAddress), kChbas);
  Store(out, 2, kChact);
  for (std::size_t i = 0; i < mode.machineColours.size(); ++i)
    Store(out, c[mode.machineColours[i]].value, kColor0 + static_cast<int>(i));
  std::vector<int> pages;  // CHBASE of each interrupt, down the screen
  for (int row = 1; row < ScreenRows(mode); ++row)
    if (FontChangesAt(rowFont, row))
      pages.push_back(High(kAtariFontAddress +
                           rowFont[static_cast<std::size_t>(row)] * AtariFontSize(mode)));
  if (pages.empty()) {
    Store(out, 0x22, kSdmctl);
    const int idle = kAtariFontAddress + static_cast<int>(out.size());
    out.push_back(kJmpAbsolute);
    Word(out, idle);
    return;
  }
  // What follows: 29 bytes of setup, the 3 of the loop, 22 of handler, 8 of VBI routine.
  const int here = kAtariFontAddress + static_cast<int>(out.size());
  const int handler = here + 32, vbi = handler + 22, counter = vbi + 8, table = counter + 1;
  Store(out, Low(handler), kVdslst);
  Store(out, High(handler), kVdslst + 1);
  out.insert(out.end(), {kLdaImmediate, kDeferredVbi, kLdyImmediate, Low(vbi), kLdxImmediate,
                         High(vbi), kJsr, Low(kSetvbv), High(kSetvbv)});
  Store(out, 0xC0, kNmien);
  Store(out, 0x22, kSdmctl);
  const int idle = kAtariFontAddress + static_cast<int>(out.size());
  out.push_back(kJmpAbsolute);
  Word(out, idle);
  // The handler: A and X saved; the next font's page; the line's end; CHBASE; restored.
  out.insert(out.end(), {kPha, kTxa, kPha, kLdxAbsolute, Low(counter), High(counter),
                         kLdaAbsoluteX, Low(table), High(table), kStaAbsolute, Low(kWsync),
                         High(kWsync), kStaAbsolute, Low(kChbase), High(kChbase), kIncAbsolute,
                         Low(counter), High(counter), kPla, kTax});
  out.insert(out.end(), {kPla, kRti});
  Store(out, 0, counter);
  out.push_back(kJmpAbsolute);
  Word(out, kXitvbv);
  out.push_back(0);
  for (int page : pages) out.push_back(static_cast<std::uint8_t>(page));
}

// The font lies where every mode may find it, the screen inside one 4K block and the display
// list inside one 1K block, as ANTIC's counters wrap there.
// So do a slot's fonts each one after the other, and the program of ten stays below $8000 with
// its code (under 100 bytes) and table.
constexpr bool LayoutSuitsEveryMode() {
  for (const AnticMode& mode : kAnticModes)
    for (int fonts = 1; fonts <= kSlots; ++fonts) {
      if (kAtariFontAddress % mode.fontAlignment != 0) return false;
      if (AtariFontSize(mode) % mode.fontAlignment != 0) return false;
      const int screen = AtariScreenAddress(mode, fonts), dl = AtariDisplayListAddress(mode, fonts);
      if (screen >> 12 != (screen + AtariScreenSize(mode) - 1) >> 12) return false;
      if (dl >> 10 != (dl + AtariDisplayListSize(mode) - 1) >> 10) return false;
      if (AtariCodeAddress(mode, fonts) + 100 + ScreenRows(mode) > kAtariProgramEnd) return false;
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

AtariFonts AtariFontsOfRows(const FontStore& store, const RowFonts& rows, int currentSlot,
                            const ExportRegion& region) {
  AtariFonts out;
  std::array<int, kSlots + 1> fontOfSlot{};  // index + 1 in out.fonts, by slot
  for (int y = 0; y < std::max(region.height, 1); ++y) {
    const int slot = RowSlot(rows, region.startY + y, currentSlot);
    int& k = fontOfSlot[static_cast<std::size_t>(std::clamp(slot, 0, kSlots))];
    if (k == 0) {
      PackFont(store, slot, slot, out.fonts.emplace_back());
      k = static_cast<int>(out.fonts.size());
    }
    out.rowFont.push_back(k - 1);
  }
  return out;
}

AtariProgram EncodeAtariProgram(const RawFont& font, const ViewMap& view,
                                const ExportRegion& region, const AnticMode& mode,
                                const ColourRegisters& colours) {
  return EncodeAtariProgram(AtariFonts{{font}, {}}, view, region, mode, colours);
}

AtariProgram EncodeAtariProgram(const AtariFonts& fonts, const ViewMap& view,
                                const ExportRegion& region, const AnticMode& mode,
                                const ColourRegisters& colours) {
  if (std::string refused = AtariRegionRefusal(region, mode); !refused.empty())
    return Refuse(std::move(refused));
  const int count = static_cast<int>(fonts.fonts.size());
  if (count < 1 || count > kSlots) return Refuse("An Atari program takes 1 to 10 fonts");
  // A font for each screen row: the region's rows', then the last one's.
  std::vector<int> rowFont(static_cast<std::size_t>(ScreenRows(mode)), 0);
  for (std::size_t row = 0; row < rowFont.size(); ++row) {
    if (!fonts.rowFont.empty())
      rowFont[row] = fonts.rowFont[std::min(row, fonts.rowFont.size() - 1)];
    if (rowFont[row] < 0 || rowFont[row] >= count)
      return Refuse("A row names a font the program does not have");
  }
  // One segment from the fonts to the end of the code, addressed from the first font on.
  Bytes memory;
  for (const RawFont& font : fonts.fonts)
    memory.insert(memory.end(), font.begin(), font.begin() + AtariFontSize(mode));
  const Bytes screen = ScreenBytes(view, region, mode);
  memory.insert(memory.end(), screen.begin(), screen.end());
  DisplayList(memory, mode, count, rowFont);
  Code(memory, mode, colours, count, rowFont);

  Bytes out{0xFF, 0xFF};
  Word(out, kAtariFontAddress);
  Word(out, kAtariFontAddress + static_cast<int>(memory.size()) - 1);
  out.insert(out.end(), memory.begin(), memory.end());
  Word(out, kRunad);
  Word(out, kRunad + 1);
  Word(out, AtariCodeAddress(mode, count));
  return out;
}

}  // namespace gw
