#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "stores/colour_registers.h"
#include "stores/display_mode.h"
#include "stores/font_store.h"
#include "stores/view_map.h"

namespace gw {

// The side file of a recovery copy: what a project file does not hold, and which of the two
// project copies beside it holds the work. The copy is written project first, then this file,
// each atomically, and the project copy goes by turns into the one this file does not name, so
// a copy cut short by a kill still pairs the last side file with the project bytes it was
// written for. Numbers little-endian:
//   0   magic "GWRC", compared as one 32-bit number
//   4   version, 1
//   5   the project copy that goes with this file, 0 or 1
//   6   the current font slot, 1-10
//   7   the display mode, 0 FONT or 1 GFX
//   8   the export region: Start X, Start Y, Width, Height, one byte each, 0-59
//   12  the size of the project copy, 32-bit
//   16  its RecoveryHash, 64-bit
//   24  eleven texts: the project path, then the full paths of font slots 1-10; each a 16-bit
//       length and that many bytes (no NUL), at most kRecoveryTextMax
// Then, when the view's screen mode is not as the display mode, the optional block that keeps
// it (formats/gwx_block.h, tag 1); nothing else follows the last text.
constexpr std::uint32_t kRecoverySideMagic = 0x43525747u;  // "GWRC"
constexpr int kRecoverySideVersion = 1;
constexpr std::size_t kRecoveryTextMax = 4096;
constexpr std::size_t kRecoverySideFixedSize = 24;
constexpr std::size_t kRecoverySideBlockMax = 12;  // the block of the screen mode alone
constexpr std::size_t kRecoverySideMaxSize =
    kRecoverySideFixedSize + (kSlots + 1) * (2 + kRecoveryTextMax) + kRecoverySideBlockMax;
constexpr int kRecoveryRegionMax = 59;

struct RecoverySide {
  int projectCopy = 0;
  std::uint32_t projectSize = 0;
  std::uint64_t projectHash = 0;
  int currentSlot = 1;
  DisplayMode displayMode = DisplayMode::Font;
  ScreenMode screenMode = kAsDisplayMode;
  ExportRegion exportRegion;
  std::string projectPath;
  std::array<std::string, kSlots + 1> fontPaths{};  // [0] unused

  bool operator==(const RecoverySide&) const = default;
};

// The bytes of the side file. Texts longer than kRecoveryTextMax are written empty, as is a
// text with a NUL byte; region numbers outside 0-59 are held to that range, so that every side
// file written is one that DecodeRecoverySide takes.
std::vector<std::uint8_t> EncodeRecoverySide(const RecoverySide& side);

// nullopt for anything but a whole side file of this version: a wrong magic or version, a
// value outside its range, a text too long or with a NUL byte, a file cut short or one with
// bytes after the last text that are not one whole block.
std::optional<RecoverySide> DecodeRecoverySide(std::span<const std::uint8_t> bytes);

// The 64-bit FNV-1a hash of the bytes, which ties a side file to its project copy.
std::uint64_t RecoveryHash(std::span<const std::uint8_t> bytes);

}  // namespace gw
