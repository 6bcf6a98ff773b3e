#pragma once

// What an Atari does with a binary-load file, on the 6502 of mos6502.h: DOS loads its
// segments, calls INITAD when a segment sets it and jumps to RUNAD at the end, while the
// vertical blank ticks RTCLOK; then ANTIC reads the display list the program left in SDLSTL.
//
// Time is the CPU's cycles: a frame of 262 scan lines of 114 cycles (the cycles ANTIC takes for
// its own fetches are left out). ANTIC walks the display list from scan line 8 while its DMA is
// on, and raises the NMI at cycle 8 of the vertical blank's first line (248) when NMIEN has bit
// 6, and of the last scan line of a display-list line with bit 7 (a display-list interrupt)
// when NMIEN has bit 7; the CPU takes it after the instruction it is in. The operating system's
// part is modelled: the VBI ticks RTCLOK and copies the shadows into the hardware (SDMCTL,
// SDLSTL, CHBAS into CHBASE), then runs the deferred routine VVBLKD, which SETVBV sets, and
// XITVBV returns; a DLI goes through VDSLST. STA WSYNC holds the CPU to cycle 105 of its line,
// where the horizontal blank begins. ANTIC reads CHBASE while it draws a text line's scan line
// (cycles 16-104): a write there tears that line, which counts as a row of no one font.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/mos6502.h"

namespace gw::test {

constexpr int kRtclok = 0x12;  // three bytes, the last one counts the frames
constexpr int kSdmctl = 0x22F;
constexpr int kSdlstl = 0x230;
constexpr int kColor0 = 0x2C4;
constexpr int kRunad = 0x2E0;
constexpr int kInitad = 0x2E2;
constexpr int kChact = 0x2F3;
constexpr int kChbas = 0x2F4;
constexpr int kVdslst = 0x200;
constexpr int kVvblki = 0x222;
constexpr int kVvblkd = 0x224;
constexpr int kChbase = 0xD409;
constexpr int kWsync = 0xD40A;
constexpr int kNmien = 0xD40E;
constexpr int kSetvbv = 0xE45C;
constexpr int kSysvbv = 0xE45F;
constexpr int kXitvbv = 0xE462;

constexpr int kCyclesPerLine = 114;
constexpr int kLinesPerFrame = 262;
constexpr long kCyclesPerFrame = static_cast<long>(kCyclesPerLine) * kLinesPerFrame;
constexpr int kFirstDisplayLine = 8;
constexpr int kVblankLine = 248;
constexpr int kNmiCycle = 8;
constexpr int kFetchStart = 16;
constexpr int kWsyncRelease = 105;

// A text row as ANTIC showed it in one frame: its first scan line, its mode and the CHBASE it
// read on every one of its scan lines, or -1 when that changed within the row or mid-line.
struct ShownRow {
  int firstLine;
  int mode;
  int chbase;
  bool operator==(const ShownRow&) const = default;
};

struct Segment {
  int start, end;  // end inclusive
};

class AtariHost {
 public:
  Mos6502 cpu;
  std::vector<Segment> segments;
  std::string error;  // why the load or the run failed; empty when the program idles
  int idleAt = -1;    // the address of the loop the program idles in
  int dmactl = 0x22;  // ANTIC's DMA control, which the vertical blank copies from SDMCTL
  int dlist = 0xBC20;  // ANTIC's display list pointer, which the vertical blank copies too
  int dlis = 0;        // display-list interrupts taken
  // The rows of each whole frame RunFrames saw.
  std::vector<std::vector<ShownRow>> frames;

  // The operating system's state after DOS has started: the text screen's shadows, the VBI
  // vectors and the VBI alone enabled.
  AtariHost() {
    cpu.mem[kSdmctl] = 0x22;
    cpu.mem[kSdlstl] = 0x20;
    cpu.mem[kSdlstl + 1] = 0xBC;
    cpu.mem[kChbas] = 0xE0;
    cpu.mem[kChbase] = 0xE0;
    cpu.mem[kChact] = 0x02;
    cpu.mem[kColor0 + 1] = 0xCA;
    cpu.mem[kColor0 + 2] = 0x94;
    cpu.mem[kVvblki] = kSysvbv & 0xFF;
    cpu.mem[kVvblki + 1] = kSysvbv >> 8;
    cpu.mem[kVvblkd] = kXitvbv & 0xFF;
    cpu.mem[kVvblkd + 1] = kXitvbv >> 8;
    cpu.mem[kNmien] = 0x40;
    chbase = 0xE0;
    StartFrame(0);
  }

  // Runs the idling program on for `count` whole frames, keeping what ANTIC showed in each in
  // `frames`; false (with `error`) when the CPU stops. The frame it idles in and the next are
  // left out: the shadows it wrote reach the hardware at the next frame's vertical blank.
  bool RunFrames(int count) {
    const long end = frameStart + kCyclesPerFrame * (count + 2);
    recording = true;
    skipFrames = 2;
    while (cpu.cycles < end)
      if (!Step()) return false;
    recording = false;
    return true;
  }

  // Loads the file as DOS does and runs it; true when it ends idling in a loop.
  bool LoadAndRun(std::span<const std::uint8_t> file) {
    std::size_t at = 0;
    auto word = [&](int& v) {
      if (at + 2 > file.size()) return false;
      v = file[at] | file[at + 1] << 8;
      at += 2;
      return true;
    };
    int header = 0;
    if (!word(header) || header != 0xFFFF) return Fail("no FF FF header");
    cpu.mem[kRunad] = cpu.mem[kRunad + 1] = 0;
    while (at < file.size()) {
      int start = 0, end = 0;
      if (!word(start)) return Fail("a segment cut short in its start address");
      if (start == 0xFFFF && !word(start)) return Fail("a segment cut short after FF FF");
      if (!word(end)) return Fail("a segment cut short in its end address");
      if (end < start) return Fail("a segment ending before it starts");
      if (at + (end - start + 1) > file.size()) return Fail("a segment's data cut short");
      cpu.mem[kInitad] = cpu.mem[kInitad + 1] = 0;
      for (int a = start; a <= end; ++a) cpu.mem[a] = file[at++];
      segments.push_back({start, end});
      const int init = cpu.Word(kInitad);
      if (init != 0 && !Call(init, false)) return false;
    }
    const int run = cpu.Word(kRunad);
    if (run == 0) return Fail("no segment sets RUNAD");
    return Call(run, true);
  }

 private:
  // What the operating system's vertical blank does that the program sees: the frame clock
  // ticks and the hardware takes SDMCTL.
  void VerticalBlank() {
    for (int a = kRtclok + 2; a >= kRtclok; --a)
      if (++cpu.mem[a] != 0) break;
    dmactl = cpu.mem[kSdmctl];
  }

  static constexpr int kReturnToDos = 0xE4C0;  // where the calls below come back to
  static constexpr int kMaxSteps = 2000000;

  // What one scan line of the frame is: part of a text row (the row's number in the frame), the
  // last line of a display-list line with a DLI.
  struct ScanLine {
    int row = -1;
    bool dli = false;
  };
  std::array<ScanLine, kLinesPerFrame> lines{};
  std::vector<ShownRow> rows;  // this frame's
  long frameStart = 0;
  int chbase = 0;                // CHBASE as ANTIC has it
  long beam = 0;                 // the cycle up to which the frame's events are done
  enum class Nmi { None, Dli, Vbi } pending = Nmi::None;
  bool recording = false;
  int skipFrames = 0;

  static int ModeLines(int mode) {
    switch (mode) {
      case 2: case 4: case 6: return 8;
      case 3: return 10;
      case 5: case 7: return 16;
      default: return mode >= 8 ? 1 : 0;
    }
  }

  // The frame from `start` on: the display list ANTIC walks from `dlist` while its DMA is on.
  void StartFrame(long start) {
    frameStart = start;
    lines = {};
    rows.clear();
    if ((dmactl & 0x20) == 0) return;
    int dl = dlist, line = kFirstDisplayLine;
    auto next = [&] {
      const int v = cpu.Read(dl);
      dl = (dl & 0xFC00) | ((dl + 1) & 0x3FF);
      return v;
    };
    while (line < kVblankLine) {
      const int ins = next(), mode = ins & 0x0F;
      int count = 1;
      if (mode == 0) {
        count = ((ins >> 4) & 7) + 1;
      } else if (mode == 1) {
        const int lo = next();
        const int target = lo | next() << 8;
        if (ins & 0x40) {  // JVB: nothing more until the vertical blank
          if (ins & 0x80) lines[static_cast<std::size_t>(line)].dli = true;
          break;
        }
        dl = target;
      } else {
        if (ins & 0x40) next(), next();
        count = ModeLines(mode);
        if (mode <= 7) {
          for (int l = line; l < std::min(line + count, kVblankLine); ++l)
            lines[static_cast<std::size_t>(l)].row = static_cast<int>(rows.size());
          rows.push_back({line, mode, -2});
        }
      }
      const int last = std::min(line + count, kVblankLine) - 1;
      if (ins & 0x80) lines[static_cast<std::size_t>(last)].dli = true;
      line += count;
    }
  }

  // The frame's events up to cycle `to`: the NMIs raised, each text line's CHBASE read, the
  // next frame started.
  void Beam(long to) {
    while (beam < to) {
      const long at = beam - frameStart;
      const int line = static_cast<int>(at / kCyclesPerLine), cycle = static_cast<int>(at % kCyclesPerLine);
      const ScanLine& l = lines[static_cast<std::size_t>(line)];
      if (cycle == kNmiCycle) {
        if (l.dli && (cpu.mem[kNmien] & 0x80)) pending = Nmi::Dli;
        if (line == kVblankLine && (cpu.mem[kNmien] & 0x40)) pending = Nmi::Vbi;
      } else if (cycle == kFetchStart && l.row >= 0) {
        ShownRow& row = rows[static_cast<std::size_t>(l.row)];
        if (row.chbase == -2) row.chbase = chbase;
        else if (row.chbase != chbase) row.chbase = -1;
      }
      ++beam;
      if (beam - frameStart == kCyclesPerFrame) {
        if (recording && skipFrames == 0) frames.push_back(rows);
        if (skipFrames > 0) --skipFrames;
        StartFrame(beam);
      }
    }
  }

  void Push(int v) { cpu.mem[0x100 | cpu.s--] = static_cast<std::uint8_t>(v); }
  int Pull() { return cpu.mem[0x100 | ++cpu.s]; }

  // The CPU takes an NMI: the return address and flags on the stack, then the vector.
  void TakeNmi() {
    Push(cpu.pc >> 8);
    Push(cpu.pc & 0xFF);
    Push(cpu.p & ~test::Mos6502::B);
    cpu.p |= test::Mos6502::I;
    cpu.cycles += 7;
    if (pending == Nmi::Dli) {
      ++dlis;
      cpu.cycles += 11;  // the operating system's NMI handler finds the DLI and jumps on
      cpu.pc = static_cast<std::uint16_t>(cpu.Word(kVdslst));
    } else {
      Push(cpu.a);
      Push(cpu.x);
      Push(cpu.y);
      VerticalBlank();
      cpu.mem[kChbase] = cpu.mem[kChbas];
      chbase = cpu.mem[kChbase];
      dlist = cpu.Word(kSdlstl);
      cpu.cycles += 400;  // the rest of the operating system's VBI
      cpu.pc = static_cast<std::uint16_t>(cpu.Word(kVvblkd));
    }
    pending = Nmi::None;
  }

  // One instruction, or one routine of the operating system, with what the hardware does
  // meanwhile; false when the CPU stops.
  bool Step() {
    if (cpu.pc == kXitvbv) {  // restores the registers and returns from the NMI
      cpu.y = static_cast<std::uint8_t>(Pull());
      cpu.x = static_cast<std::uint8_t>(Pull());
      cpu.a = static_cast<std::uint8_t>(Pull());
      cpu.p = static_cast<std::uint8_t>((Pull() & ~test::Mos6502::B) | test::Mos6502::U);
      const int lo = Pull();
      cpu.pc = static_cast<std::uint16_t>(lo | Pull() << 8);
      cpu.cycles += 20;
    } else if (cpu.pc == kSetvbv) {  // A = 6: VVBLKI, 7: VVBLKD, to Y (low) and X (high)
      const int vector = cpu.a == 6 ? kVvblki : cpu.a == 7 ? kVvblkd : -1;
      if (vector < 0) return Fail("SETVBV called with A = " + std::to_string(cpu.a));
      cpu.mem[vector] = cpu.y;
      cpu.mem[vector + 1] = cpu.x;
      const int lo = Pull();
      cpu.pc = static_cast<std::uint16_t>((lo | Pull() << 8) + 1);
      cpu.cycles += 30;
    } else {
      const int before = cpu.pc;
      const int wsync = Writes(kWsync), chbaseWrites = Writes(kChbase);
      if (!cpu.Step()) return Fail("an undocumented opcode at $" + Hex(before));
      const long wrote = cpu.cycles - 1;  // a store writes in its last cycle
      if (Writes(kWsync) != wsync) {
        Beam(wrote);
        const long inLine = (wrote - frameStart) % kCyclesPerLine;
        long release = wrote - inLine + kWsyncRelease;
        if (inLine >= kWsyncRelease) release += kCyclesPerLine;
        cpu.cycles = release;
      } else if (Writes(kChbase) != chbaseWrites) {
        Beam(wrote);
        const long at = wrote - frameStart;
        const ScanLine& l = lines[static_cast<std::size_t>(at / kCyclesPerLine)];
        const int cycle = static_cast<int>(at % kCyclesPerLine);
        chbase = cpu.mem[kChbase];
        if (l.row >= 0 && cycle >= kFetchStart && cycle < kWsyncRelease)
          rows[static_cast<std::size_t>(l.row)].chbase = -1;
      }
    }
    afterInstruction = cpu.pc;
    Beam(cpu.cycles);
    if (pending != Nmi::None) TakeNmi();
    return true;
  }
  int afterInstruction = -1;  // where the last instruction left the PC, before any NMI

  bool Fail(std::string why) {
    error = std::move(why);
    return false;
  }

  // JSR to the address as DOS does; an init routine must return, the run address may idle.
  bool Call(int address, bool mayIdle) {
    // The return address goes on the stack as the host's, not as a write of the program.
    cpu.mem[0x100 | cpu.s--] = (kReturnToDos - 1) >> 8;
    cpu.mem[0x100 | cpu.s--] = (kReturnToDos - 1) & 0xFF;
    cpu.pc = static_cast<std::uint16_t>(address);
    for (int step = 1; step <= kMaxSteps; ++step) {
      const int before = cpu.pc;
      const int pointerWrites = Writes(kSdlstl) + Writes(kSdlstl + 1);
      if (!Step()) return false;
      const bool toItself = afterInstruction == before;
      // A vertical blank between the two bytes' writes would hand ANTIC half a pointer.
      if (Writes(kSdlstl) + Writes(kSdlstl + 1) != pointerWrites && dmactl != 0)
        return Fail("SDLSTL or SDLSTH written at $" + Hex(before) + " with the display on");
      if (afterInstruction == kReturnToDos) {
        if (mayIdle) return Fail("the program returned to DOS");
        return true;
      }
      if (toItself) {  // a jump or branch to itself: nothing more will happen
        if (!mayIdle) return Fail("an init routine that never returns");
        idleAt = before;
        return true;
      }
    }
    return Fail("no idle loop in a million instructions");
  }

  int Writes(int address) const {
    const auto it = cpu.writes.find(address);
    return it == cpu.writes.end() ? 0 : it->second;
  }

  static std::string Hex(int v) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (int shift = 12; shift >= 0; shift -= 4) s += digits[(v >> shift) & 15];
    return s;
  }
};

// One mode line of a display list as ANTIC fetches it.
struct AnticLine {
  int instruction;
  int address;                      // where its bytes start
  std::vector<std::uint8_t> cells;  // its bytes: 40 in modes 2, 4 and 5, 20 in 6 and 7
};

// One frame of a display list, read as ANTIC reads it: its counter stays within a 1K block and
// the screen counter within a 4K block, so a list or a screen across such a boundary reads
// wrong bytes here as on the machine.
struct AnticFrame {
  int blankLines = 0;
  std::vector<AnticLine> lines;
  int jumpTarget = -1;  // where the closing JVB points
  std::string error;
};

inline AnticFrame WalkDisplayList(const Mos6502& cpu, int start) {
  AnticFrame frame;
  int dl = start, screen = 0;
  auto next = [&] {
    const int v = cpu.Read(dl);
    dl = (dl & 0xFC00) | ((dl + 1) & 0x3FF);
    return v;
  };
  for (int count = 0; count < 256; ++count) {
    const int ins = next();
    const int mode = ins & 0x0F;
    if (mode == 0) {
      frame.blankLines += ((ins >> 4) & 7) + 1;
      continue;
    }
    if (mode == 1) {
      const int lo = next();
      const int target = lo | next() << 8;
      if (ins & 0x40) {
        frame.jumpTarget = target;
        return frame;
      }
      dl = target;
      continue;
    }
    if (ins & 0x40) {
      const int lo = next();
      screen = lo | next() << 8;
    }
    if (mode < 2 || mode > 7 || mode == 3) {
      frame.error = "a line of mode " + std::to_string(mode);
      return frame;
    }
    AnticLine line{ins, screen, {}};
    // A line of the normal playfield width: 320 screen pixels of 8 (2, 4, 5) or 16 (6, 7).
    const int bytes = mode >= 6 ? 20 : 40;
    for (int i = 0; i < bytes; ++i) {
      line.cells.push_back(cpu.Read(screen));
      screen = (screen & 0xF000) | ((screen + 1) & 0x0FFF);
    }
    frame.lines.push_back(line);
  }
  frame.error = "no JVB in 256 instructions";
  return frame;
}

}  // namespace gw::test
