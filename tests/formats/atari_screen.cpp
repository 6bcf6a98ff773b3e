// atari_screen FILE.xex: loads and runs an Atari program on the test 6502 as DOS would, then
// prints what ANTIC shows of its display list as a plain PGM picture on standard output: 320 x
// 192 pixels, each the colour register number the pixel is drawn in (0 BAK, 1 LUM in mode 2;
// 0 BAK, 1-3 PF0-PF2 in mode 4, 4 for PF3 of an inverse cell). Exit status 1 and the reason on
// standard error when the program does not load, run or show a text screen of 24 lines.

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/atari_host.h"

namespace {

using gw::test::AnticFrame;
using gw::test::AtariHost;

int Shown(const AtariHost& atari, const AnticFrame& frame, int x, int y) {
  const gw::test::AnticLine& line = frame.lines[static_cast<std::size_t>(y / 8)];
  const int code = line.cells[static_cast<std::size_t>(x / 8)];
  const int chbas = atari.cpu.Read(gw::test::kChbas) & 0xFC;
  const int row = atari.cpu.Read((chbas << 8) + 8 * (code & 0x7F) + y % 8);
  if ((line.instruction & 0x0F) == 2) {
    int bit = (row >> (7 - x % 8)) & 1;
    if ((code & 0x80) && (atari.cpu.Read(gw::test::kChact) & 2)) bit ^= 1;
    return bit;
  }
  const int pair = (row >> (6 - 2 * (x % 8 / 2))) & 3;
  return pair == 3 && (code & 0x80) ? 4 : pair;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: atari_screen FILE.xex\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> file(std::istreambuf_iterator<char>(in), {});
  AtariHost atari;
  if (!atari.LoadAndRun(file)) {
    std::cerr << "atari_screen: " << atari.error << "\n";
    return 1;
  }
  const AnticFrame frame = gw::test::WalkDisplayList(atari.cpu, atari.cpu.Word(gw::test::kSdlstl));
  if (!frame.error.empty() || frame.lines.size() != 24) {
    std::cerr << "atari_screen: the display list shows " << frame.lines.size() << " lines"
              << (frame.error.empty() ? "" : ": " + frame.error) << "\n";
    return 1;
  }
  std::cout << "P2\n320 192\n4\n";
  for (int y = 0; y < 192; ++y) {
    for (int x = 0; x < 320; ++x) std::cout << (x ? " " : "") << Shown(atari, frame, x, y);
    std::cout << "\n";
  }
  return 0;
}
