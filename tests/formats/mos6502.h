#pragma once

// A 6502 as the Atari has it (NMOS, the documented opcodes, decimal mode included), for running
// the programs the editor writes. Memory is 64K of RAM; every write is counted by address so a
// test can see what a program touched.

#include <array>
#include <cstdint>
#include <map>

namespace gw::test {

class Mos6502 {
 public:
  enum Flag : std::uint8_t { C = 1, Z = 2, I = 4, D = 8, B = 16, U = 32, V = 64, N = 128 };

  std::array<std::uint8_t, 0x10000> mem{};
  std::map<int, int> writes;  // address -> number of writes by the program
  std::uint16_t pc = 0;
  std::uint8_t a = 0, x = 0, y = 0, s = 0xFF, p = U | I;
  bool unknownOpcode = false;  // an undocumented opcode was met; the CPU stops there
  // Machine cycles run: each instruction's base count, a taken branch one more (the extra cycle
  // of a page crossed by an index or a branch is left out).
  long cycles = 0;

  std::uint8_t Read(int address) const { return mem[address & 0xFFFF]; }
  int Word(int address) const { return Read(address) | Read(address + 1) << 8; }
  void Write(int address, std::uint8_t v) {
    mem[address & 0xFFFF] = v;
    ++writes[address & 0xFFFF];
  }
  void Push(std::uint8_t v) { Write(0x100 | s--, v); }
  std::uint8_t Pull() { return Read(0x100 | ++s); }
  void PushWord(std::uint16_t v) {
    Push(static_cast<std::uint8_t>(v >> 8));
    Push(static_cast<std::uint8_t>(v));
  }

  // Runs one instruction; false when the opcode is not one of the documented ones.
  bool Step() {
    const std::uint8_t op = Fetch();
    cycles += kCycles[op];
    // The common groups: cc = op & 3, bbb = (op >> 2) & 7, aaa = op >> 5.
    switch (op) {
      // Single-byte and irregular instructions first.
      case 0x00: {  // BRK
        Fetch();
        PushWord(pc);
        Push(p | B | U);
        p |= I;
        pc = static_cast<std::uint16_t>(Word(0xFFFE));
        return true;
      }
      case 0x40:  // RTI
        p = (Pull() & ~B) | U;
        pc = PullWord();
        return true;
      case 0x20: {  // JSR
        const int target = FetchWord();
        PushWord(static_cast<std::uint16_t>(pc - 1));
        pc = static_cast<std::uint16_t>(target);
        return true;
      }
      case 0x60:  // RTS
        pc = static_cast<std::uint16_t>(PullWord() + 1);
        return true;
      case 0x4C:  // JMP abs
        pc = static_cast<std::uint16_t>(FetchWord());
        return true;
      case 0x6C: {  // JMP (ind): the pointer's high byte comes from the same page
        const int ptr = FetchWord();
        pc = static_cast<std::uint16_t>(Read(ptr) | Read((ptr & 0xFF00) | ((ptr + 1) & 0xFF)) << 8);
        return true;
      }
      // clang-format off
      case 0x08: Push(p | B | U); return true;                  // PHP
      case 0x28: p = (Pull() & ~B) | U; return true;            // PLP
      case 0x48: Push(a); return true;                          // PHA
      case 0x68: a = Nz(Pull()); return true;                   // PLA
      case 0x18: p &= ~C; return true;                          // CLC
      case 0x38: p |= C; return true;                           // SEC
      case 0x58: p &= ~I; return true;                          // CLI
      case 0x78: p |= I; return true;                           // SEI
      case 0xB8: p &= ~V; return true;                          // CLV
      case 0xD8: p &= ~D; return true;                          // CLD
      case 0xF8: p |= D; return true;                           // SED
      case 0xAA: x = Nz(a); return true;                        // TAX
      case 0x8A: a = Nz(x); return true;                        // TXA
      case 0xA8: y = Nz(a); return true;                        // TAY
      case 0x98: a = Nz(y); return true;                        // TYA
      case 0xBA: x = Nz(s); return true;                        // TSX
      case 0x9A: s = x; return true;                            // TXS
      case 0xE8: x = Nz(x + 1); return true;                    // INX
      case 0xCA: x = Nz(x - 1); return true;                    // DEX
      case 0xC8: y = Nz(y + 1); return true;                    // INY
      case 0x88: y = Nz(y - 1); return true;                    // DEY
      case 0x0A: a = Asl(a); return true;                       // ASL A
      case 0x4A: a = Lsr(a); return true;                       // LSR A
      case 0x2A: a = Rol(a); return true;                       // ROL A
      case 0x6A: a = Ror(a); return true;                       // ROR A
      case 0xEA: return true;                                   // NOP
      // clang-format on
      case 0x24:
      case 0x2C: {  // BIT zp, abs
        const std::uint8_t m = Read(op == 0x24 ? Fetch() : FetchWord());
        p = (p & ~(N | V | Z)) | (m & (N | V)) | ((a & m) ? 0 : Z);
        return true;
      }
      default:
        break;
    }
    if ((op & 0x1F) == 0x10) {  // branches: flag by bits 7-6, taken when it equals bit 5
      static constexpr std::uint8_t kFlags[] = {N, V, C, Z};
      const auto offset = static_cast<std::int8_t>(Fetch());
      if (((p & kFlags[op >> 6]) != 0) == ((op & 0x20) != 0)) {
        pc = static_cast<std::uint16_t>(pc + offset);
        ++cycles;
      }
      return true;
    }
    switch (op & 3) {
      case 1:
        return Group1(op);
      case 2:
        return Group2(op);
      case 0:
        return Group0(op);
      default:
        return Unknown();
    }
  }

 private:
  // clang-format off
  static constexpr std::uint8_t kCycles[256] = {
      7, 6, 0, 0, 0, 3, 5, 0, 3, 2, 2, 0, 0, 4, 6, 0,  // 00
      2, 5, 0, 0, 0, 4, 6, 0, 2, 4, 0, 0, 0, 4, 7, 0,  // 10
      6, 6, 0, 0, 3, 3, 5, 0, 4, 2, 2, 0, 4, 4, 6, 0,  // 20
      2, 5, 0, 0, 0, 4, 6, 0, 2, 4, 0, 0, 0, 4, 7, 0,  // 30
      6, 6, 0, 0, 0, 3, 5, 0, 3, 2, 2, 0, 3, 4, 6, 0,  // 40
      2, 5, 0, 0, 0, 4, 6, 0, 2, 4, 0, 0, 0, 4, 7, 0,  // 50
      6, 6, 0, 0, 0, 3, 5, 0, 4, 2, 2, 0, 5, 4, 6, 0,  // 60
      2, 5, 0, 0, 0, 4, 6, 0, 2, 4, 0, 0, 0, 4, 7, 0,  // 70
      0, 6, 0, 0, 3, 3, 3, 0, 2, 0, 2, 0, 4, 4, 4, 0,  // 80
      2, 6, 0, 0, 4, 4, 4, 0, 2, 5, 2, 0, 0, 5, 0, 0,  // 90
      2, 6, 2, 0, 3, 3, 3, 0, 2, 2, 2, 0, 4, 4, 4, 0,  // A0
      2, 5, 0, 0, 4, 4, 4, 0, 2, 4, 2, 0, 4, 4, 4, 0,  // B0
      2, 6, 0, 0, 3, 3, 5, 0, 2, 2, 2, 0, 4, 4, 6, 0,  // C0
      2, 5, 0, 0, 0, 4, 6, 0, 2, 4, 0, 0, 0, 4, 7, 0,  // D0
      2, 6, 0, 0, 3, 3, 5, 0, 2, 2, 2, 0, 4, 4, 6, 0,  // E0
      2, 5, 0, 0, 0, 4, 6, 0, 2, 4, 0, 0, 0, 4, 7, 0,  // F0
  };
  // clang-format on

  std::uint8_t Fetch() { return Read(pc++); }
  int FetchWord() {
    const int v = Word(pc);
    pc = static_cast<std::uint16_t>(pc + 2);
    return v;
  }
  std::uint16_t PullWord() {
    const int lo = Pull();
    return static_cast<std::uint16_t>(lo | Pull() << 8);
  }
  bool Unknown() {
    unknownOpcode = true;
    return false;
  }
  std::uint8_t Nz(int v) {
    const auto b = static_cast<std::uint8_t>(v);
    p = (p & ~(N | Z)) | (b & N) | (b ? 0 : Z);
    return b;
  }
  void Carry(bool on) { p = on ? (p | C) : (p & ~C); }

  // Addresses of the modes; zero-page modes wrap within page 0.
  int ZeroPage(std::uint8_t index) { return (Fetch() + index) & 0xFF; }
  int Absolute(std::uint8_t index) { return (FetchWord() + index) & 0xFFFF; }
  int IndexedIndirect() {  // (zp,X)
    const int z = (Fetch() + x) & 0xFF;
    return Read(z) | Read((z + 1) & 0xFF) << 8;
  }
  int IndirectIndexed() {  // (zp),Y
    const int z = Fetch();
    return ((Read(z) | Read((z + 1) & 0xFF) << 8) + y) & 0xFFFF;
  }

  // ORA AND EOR ADC STA LDA CMP SBC in the modes (zp,X) zp # abs (zp),Y zp,X abs,Y abs,X.
  bool Group1(std::uint8_t op) {
    const int mode = (op >> 2) & 7, kind = op >> 5;
    if (kind == 4 && mode == 2) return Unknown();  // no STA #
    int address = -1;
    switch (mode) {
      case 0:
        address = IndexedIndirect();
        break;
      case 1:
        address = ZeroPage(0);
        break;
      case 2:
        break;
      case 3:
        address = Absolute(0);
        break;
      case 4:
        address = IndirectIndexed();
        break;
      case 5:
        address = ZeroPage(x);
        break;
      case 6:
        address = Absolute(y);
        break;
      case 7:
        address = Absolute(x);
        break;
    }
    if (kind == 4) {
      Write(address, a);
      return true;
    }
    const std::uint8_t m = address < 0 ? Fetch() : Read(address);
    switch (kind) {
      case 0:
        a = Nz(a | m);
        break;
      case 1:
        a = Nz(a & m);
        break;
      case 2:
        a = Nz(a ^ m);
        break;
      case 3:
        Adc(m);
        break;
      case 5:
        a = Nz(m);
        break;
      case 6:
        Compare(a, m);
        break;
      case 7:
        Sbc(m);
        break;
    }
    return true;
  }

  // ASL ROL LSR ROR STX LDX DEC INC (and LDX #); X-indexed modes use Y for STX and LDX.
  bool Group2(std::uint8_t op) {
    const int mode = (op >> 2) & 7, kind = op >> 5;
    const bool usesY = kind == 4 || kind == 5;
    int address = -1;
    switch (mode) {
      case 0:
        if (kind != 5) return Unknown();
        break;  // LDX #
      case 1:
        address = ZeroPage(0);
        break;
      case 3:
        address = Absolute(0);
        break;
      case 5:
        address = ZeroPage(usesY ? y : x);
        break;
      case 7:
        if (kind == 4) return Unknown();  // no STX abs,Y
        address = Absolute(usesY ? y : x);
        break;
      default:
        return Unknown();  // accumulator forms and single bytes are handled in Step
    }
    if (kind == 4) {
      Write(address, x);
      return true;
    }
    if (kind == 5) {
      x = Nz(address < 0 ? Fetch() : Read(address));
      return true;
    }
    const std::uint8_t m = Read(address);
    std::uint8_t r = 0;
    switch (kind) {
      case 0:
        r = Asl(m);
        break;
      case 1:
        r = Rol(m);
        break;
      case 2:
        r = Lsr(m);
        break;
      case 3:
        r = Ror(m);
        break;
      case 6:
        r = Nz(m - 1);
        break;
      case 7:
        r = Nz(m + 1);
        break;
    }
    Write(address, r);
    return true;
  }

  // STY LDY CPY CPX in their modes (BIT, JMP and the rest are handled in Step).
  bool Group0(std::uint8_t op) {
    const int mode = (op >> 2) & 7, kind = op >> 5;
    if (kind < 4) return Unknown();
    int address = -1;
    switch (mode) {
      case 0:
        if (kind == 4) return Unknown();  // no STY #
        break;
      case 1:
        address = ZeroPage(0);
        break;
      case 3:
        address = Absolute(0);
        break;
      case 5:
        if (kind > 5) return Unknown();
        address = ZeroPage(x);
        break;
      case 7:
        if (kind != 5) return Unknown();  // LDY abs,X only
        address = Absolute(x);
        break;
      default:
        return Unknown();
    }
    if (kind == 4) {
      Write(address, y);
      return true;
    }
    const std::uint8_t m = address < 0 ? Fetch() : Read(address);
    switch (kind) {
      case 5:
        y = Nz(m);
        break;
      case 6:
        Compare(y, m);
        break;
      case 7:
        Compare(x, m);
        break;
    }
    return true;
  }

  std::uint8_t Asl(std::uint8_t m) {
    Carry(m & 0x80);
    return Nz(m << 1);
  }
  std::uint8_t Lsr(std::uint8_t m) {
    Carry(m & 1);
    return Nz(m >> 1);
  }
  std::uint8_t Rol(std::uint8_t m) {
    const int in = p & C;
    Carry(m & 0x80);
    return Nz(m << 1 | in);
  }
  std::uint8_t Ror(std::uint8_t m) {
    const int in = (p & C) << 7;
    Carry(m & 1);
    return Nz(m >> 1 | in);
  }
  void Compare(std::uint8_t r, std::uint8_t m) {
    Carry(r >= m);
    Nz(r - m);
  }
  void Overflow(bool on) { p = on ? (p | V) : (p & ~V); }

  // NMOS decimal mode: Z from the binary sum, N and V from the sum after the low digit's
  // adjustment, C from the high digit's adjustment.
  void Adc(std::uint8_t m) {
    const int carry = p & C;
    const int binary = a + m + carry;
    if (!(p & D)) {
      Overflow(~(a ^ m) & (a ^ binary) & 0x80);
      Carry(binary > 0xFF);
      a = Nz(binary);
      return;
    }
    int lo = (a & 0x0F) + (m & 0x0F) + carry;
    if (lo > 9) lo += 6;
    int sum = (a & 0xF0) + (m & 0xF0) + (lo > 0x0F ? 0x10 : 0) + (lo & 0x0F);
    Nz(sum);
    p = (binary & 0xFF) ? (p & ~Z) : (p | Z);
    Overflow(~(a ^ m) & (a ^ sum) & 0x80);
    if ((sum & 0x1F0) > 0x90) sum += 0x60;
    Carry(sum > 0xFF);
    a = static_cast<std::uint8_t>(sum);
  }
  // NMOS decimal mode: every flag from the binary difference, the digits adjusted.
  void Sbc(std::uint8_t m) {
    const int borrow = (p & C) ? 0 : 1;
    const int binary = a - m - borrow;
    Overflow((a ^ m) & (a ^ binary) & 0x80);
    Carry(binary >= 0);
    const std::uint8_t result = Nz(binary);
    if (!(p & D)) {
      a = result;
      return;
    }
    int lo = (a & 0x0F) - (m & 0x0F) - borrow;
    int hi = (a >> 4) - (m >> 4);
    if (lo < 0) {
      lo -= 6;
      --hi;
    }
    if (hi < 0) hi -= 6;
    a = static_cast<std::uint8_t>((hi << 4) | (lo & 0x0F));
  }
};

}  // namespace gw::test
