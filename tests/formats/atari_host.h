#pragma once

// What an Atari does with a binary-load file, on the 6502 of mos6502.h: DOS loads its
// segments, calls INITAD when a segment sets it and jumps to RUNAD at the end, while the
// vertical blank ticks RTCLOK; then ANTIC reads the display list the program left in SDLSTL.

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

  // The operating system's state after DOS has started: the text screen's shadows.
  AtariHost() {
    cpu.mem[kSdmctl] = 0x22;
    cpu.mem[kSdlstl] = 0x20;
    cpu.mem[kSdlstl + 1] = 0xBC;
    cpu.mem[kChbas] = 0xE0;
    cpu.mem[kChact] = 0x02;
    cpu.mem[kColor0 + 1] = 0xCA;
    cpu.mem[kColor0 + 2] = 0x94;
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

  // What the operating system's vertical blank does that the program sees: the frame clock
  // ticks and the hardware takes SDMCTL.
  void VerticalBlank() {
    for (int a = kRtclok + 2; a >= kRtclok; --a)
      if (++cpu.mem[a] != 0) break;
    dmactl = cpu.mem[kSdmctl];
  }

 private:
  static constexpr int kReturnToDos = 0xE4C0;  // where the calls below come back to
  static constexpr int kStepsPerFrame = 500;
  static constexpr int kMaxSteps = 1000000;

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
      if (step % kStepsPerFrame == 0) VerticalBlank();
      const int before = cpu.pc;
      const int pointerWrites = Writes(kSdlstl) + Writes(kSdlstl + 1);
      if (!cpu.Step()) return Fail("an undocumented opcode at $" + Hex(before));
      // A vertical blank between the two bytes' writes would hand ANTIC half a pointer.
      if (Writes(kSdlstl) + Writes(kSdlstl + 1) != pointerWrites && dmactl != 0)
        return Fail("SDLSTL or SDLSTH written at $" + Hex(before) + " with the display on");
      if (cpu.pc == kReturnToDos) {
        if (mayIdle) return Fail("the program returned to DOS");
        return true;
      }
      if (cpu.pc == before) {  // a jump or branch to itself: nothing more will happen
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
