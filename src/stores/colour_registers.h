#pragma once

#include <array>

#include "ui/colour.h"

namespace gw {

// Register numbers as every file and the picker use them.
enum RegisterIndex { kLum = 1, kBak = 2, kPf0 = 3, kPf1 = 4, kPf2 = 5, kPf3 = 6 };
constexpr int kRegisters = 6;

struct ColourRegister {
  int value = 0;       // Atari colour: hue in the high nibble, luminance in the low
  Colour display = 0;  // what the canvases draw with
};

// The six colour registers, indexed by RegisterIndex 1-6.
struct ColourRegisters {
  std::array<ColourRegister, kRegisters + 1> reg{};  // [0] unused

  ColourRegister& operator[](int index) { return reg[index]; }
  const ColourRegister& operator[](int index) const { return reg[index]; }
  Colour Display(int index) const { return reg[index].display; }
};

// Display colours of one font slot, indexed by RegisterIndex 1-6.
using SlotPalette = std::array<Colour, kRegisters + 1>;

// The display colours kept per font slot 1-10.
struct SlotColours {
  std::array<SlotPalette, 11> slot{};  // [0] unused
  SlotPalette& operator[](int s) { return slot[s]; }
  const SlotPalette& operator[](int s) const { return slot[s]; }
};

// The registers painted by the left and right mouse buttons, and the GFX choices kept while
// FONT mode is shown.
struct ButtonRegisters {
  int left = kLum;
  int right = kBak;
  int keptLeft = kPf0;
  int keptRight = kBak;
};

constexpr std::array<int, kRegisters + 1> kStartValues = {0, 14, 0, 24, 184, 134, 68};
constexpr std::array<Colour, kRegisters + 1> kStartDisplay = {
    0,
    Rgb(238, 238, 238),
    Rgb(0, 0, 0),
    Rgb(194, 119, 31),
    Rgb(71, 183, 27),
    Rgb(44, 119, 207),
    Rgb(149, 20, 123),
};

}  // namespace gw
