// The 6502 of the Atari program tests, checked against what the NMOS chip is known to do: the
// program tests are only as good as it is.

#include "formats/mos6502.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gw::test {
namespace {

using M = Mos6502;
constexpr int kOrigin = 0x0600;

struct Case {
  const char* what;
  std::vector<std::uint8_t> code;  // at $0600; a jump to itself is added at its end
  std::vector<std::pair<int, std::uint8_t>> pokes;
  int a;
  std::uint8_t flagMask, flags;  // the flags of the mask that must be set
};

const Case kCases[] = {
    {"ADC: signed overflow",
     {0x18, 0xA9, 0x50, 0x69, 0x50},
     {},
     0xA0,
     M::N | M::V | M::C | M::Z,
     M::N | M::V},
    {"SBC: borrow", {0x38, 0xA9, 0x50, 0xE9, 0xF0}, {}, 0x60, M::N | M::V | M::C, 0},
    {"ADC in decimal: a carry out", {0xF8, 0x18, 0xA9, 0x58, 0x69, 0x46}, {}, 0x04, M::C, M::C},
    // On the NMOS chip Z comes from the binary sum ($9A), not the decimal one.
    {"ADC in decimal: 99 + 1", {0xF8, 0x18, 0xA9, 0x99, 0x69, 0x01}, {}, 0x00, M::C | M::Z, M::C},
    {"SBC in decimal: a borrow", {0xF8, 0x38, 0xA9, 0x12, 0xE9, 0x21}, {}, 0x91, M::C, 0},
    {"CMP sets carry when not below",
     {0xA9, 0x40, 0xC9, 0x40},
     {},
     0x40,
     M::C | M::Z | M::N,
     M::C | M::Z},
    {"ROL through the carry", {0x38, 0xA9, 0x80, 0x2A}, {}, 0x01, M::C | M::Z, M::C},
    {"LSR into the carry", {0xA9, 0x01, 0x4A}, {}, 0x00, M::C | M::Z, M::C | M::Z},
    {"BIT: N and V from memory, Z from the AND",
     {0xA9, 0x01, 0x24, 0x80},
     {{0x80, 0xC0}},
     0x01,
     M::N | M::V | M::Z,
     M::N | M::V | M::Z},
    // LDY #2; LDA ($FF),Y: the pointer's high byte from $00, not $100.
    {"(zp),Y wraps its pointer in page 0",
     {0xA0, 0x02, 0xB1, 0xFF},
     {{0xFF, 0x00}, {0x00, 0x30}, {0x100, 0x40}, {0x3002, 0x5A}},
     0x5A,
     0,
     0},
    // LDX #$10; LDA ($F8,X): the pointer at $08.
    {"(zp,X) wraps in page 0",
     {0xA2, 0x10, 0xA1, 0xF8},
     {{0x08, 0x34}, {0x09, 0x12}, {0x1234, 0x77}},
     0x77,
     0,
     0},
    // LDX #$FF; LDA $81,X reads $80.
    {"zp,X wraps in page 0", {0xA2, 0xFF, 0xB5, 0x81}, {{0x80, 0x66}, {0x180, 0x99}}, 0x66, 0, 0},
    // LDX #5; loop: INC $40; DEX; BNE loop; LDA $40.
    {"a counted loop", {0xA2, 0x05, 0xE6, 0x40, 0xCA, 0xD0, 0xFB, 0xA5, 0x40}, {}, 0x05, M::Z, 0},
    // JSR $0610; LDA $41; JMP to itself; the subroutine at $0610 stores 9 at $41 and returns.
    {"JSR and RTS",
     {0x20, 0x10, 0x06, 0xA5, 0x41, 0x4C, 0x05, 0x06, 0xEA, 0xEA, 0xEA,
      0xEA, 0xEA, 0xEA, 0xEA, 0xEA, 0xA9, 0x09, 0x85, 0x41, 0x60},
     {},
     0x09,
     0,
     0},
    // PHA of 3, LDA #0, PLA sets Z off again.
    {"PHA and PLA", {0xA9, 0x03, 0x48, 0xA9, 0x00, 0x68}, {}, 0x03, M::Z, 0},
};

Mos6502 RunCase(const Case& c) {
  Mos6502 cpu;
  for (const auto& [address, v] : c.pokes) cpu.mem[address] = v;
  std::vector<std::uint8_t> code = c.code;
  const int end = kOrigin + static_cast<int>(code.size());
  code.insert(code.end(),
              {0x4C, static_cast<std::uint8_t>(end), static_cast<std::uint8_t>(end >> 8)});
  for (std::size_t i = 0; i < code.size(); ++i) cpu.mem[kOrigin + i] = code[i];
  cpu.pc = kOrigin;
  for (int step = 0; step < 1000; ++step) {
    const int before = cpu.pc;
    if (!cpu.Step() || cpu.pc == before) break;
  }
  return cpu;
}

TEST(Mos6502, InstructionsAsTheNmosChipDoesThem) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Mos6502 cpu = RunCase(c);
    EXPECT_FALSE(cpu.unknownOpcode);
    EXPECT_EQ(cpu.a, c.a);
    EXPECT_EQ(cpu.p & c.flagMask, c.flags);
    EXPECT_EQ(cpu.s, 0xFF);
  }
}

TEST(Mos6502, JumpIndirectTakesTheHighByteFromTheSamePage) {
  Mos6502 cpu;
  cpu.mem[0x0600] = 0x6C;  // JMP ($10FF)
  cpu.mem[0x0601] = 0xFF;
  cpu.mem[0x0602] = 0x10;
  cpu.mem[0x10FF] = 0x34;
  cpu.mem[0x1000] = 0x12;
  cpu.mem[0x1100] = 0x99;
  cpu.pc = 0x0600;
  ASSERT_TRUE(cpu.Step());
  EXPECT_EQ(cpu.pc, 0x1234);
}

TEST(Mos6502, BrkAndRtiComeBackTwoBytesOn) {
  Mos6502 cpu;
  cpu.mem[0xFFFE] = 0x00;
  cpu.mem[0xFFFF] = 0x07;
  cpu.mem[0x0700] = 0x40;  // RTI
  cpu.mem[0x0600] = 0x00;  // BRK and its padding byte
  cpu.pc = 0x0600;
  cpu.p = M::U;
  ASSERT_TRUE(cpu.Step());
  EXPECT_EQ(cpu.pc, 0x0700);
  EXPECT_EQ(cpu.Read(0x1FD) & M::B, M::B);  // the pushed flags carry B
  EXPECT_EQ(cpu.p & M::I, M::I);
  ASSERT_TRUE(cpu.Step());
  EXPECT_EQ(cpu.pc, 0x0602);
  EXPECT_EQ(cpu.p & M::I, 0);
  EXPECT_EQ(cpu.s, 0xFF);
}

TEST(Mos6502, StopsAtAnUndocumentedOpcode) {
  for (const std::uint8_t op : {0x02, 0x03, 0x04, 0x1A, 0x80, 0x89, 0x9C, 0x9E, 0xAB, 0xFF}) {
    Mos6502 cpu;
    cpu.mem[0] = op;
    EXPECT_FALSE(cpu.Step()) << int{op};
    EXPECT_TRUE(cpu.unknownOpcode);
  }
}

TEST(Mos6502, EveryDocumentedOpcodeRuns) {
  // The 151 opcodes of the NMOS data sheet.
  const char* table =
      "00 01 05 06 08 09 0A 0D 0E 10 11 15 16 18 19 1D 1E 20 21 24 25 26 28 29 2A 2C 2D 2E 30 "
      "31 35 36 38 39 3D 3E 40 41 45 46 48 49 4A 4C 4D 4E 50 51 55 56 58 59 5D 5E 60 61 65 66 "
      "68 69 6A 6C 6D 6E 70 71 75 76 78 79 7D 7E 81 84 85 86 88 8A 8C 8D 8E 90 91 94 95 96 98 "
      "99 9A 9D A0 A1 A2 A4 A5 A6 A8 A9 AA AC AD AE B0 B1 B4 B5 B6 B8 B9 BA BC BD BE C0 C1 C4 "
      "C5 C6 C8 C9 CA CC CD CE D0 D1 D5 D6 D8 D9 DD DE E0 E1 E4 E5 E6 E8 E9 EA EC ED EE F0 F1 "
      "F5 F6 F8 F9 FD FE";
  std::vector<int> documented;
  const std::string_view codes(table);
  for (std::size_t at = 0; at + 2 <= codes.size(); at += 3)
    documented.push_back(std::stoi(std::string(codes.substr(at, 2)), nullptr, 16));
  ASSERT_EQ(documented.size(), 151u);
  int known = 0;
  for (int op = 0; op < 256; ++op) {
    Mos6502 cpu;
    cpu.mem[0x0600] = static_cast<std::uint8_t>(op);
    cpu.pc = 0x0600;
    const bool runs = cpu.Step();
    const bool listed = std::find(documented.begin(), documented.end(), op) != documented.end();
    EXPECT_EQ(runs, listed) << "opcode " << op;
    known += runs;
  }
  EXPECT_EQ(known, 151);
}

}  // namespace
}  // namespace gw::test
