#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/result.h"

namespace gw {

// An Atari disk image: the sectors of a floppy, numbered from 1, one after the other. An .atr
// file starts with a 16-byte header ($96 $02, the size in 16-byte units with its high byte at
// offset 6, the sector size); an .xfd file is the bare sectors, told apart by its size. On a
// disk of 256-byte sectors the first three (the boot sectors) hold 128 bytes; an image keeps
// them as 128 bytes or padded to 256, which its size tells.
enum class DiskContainer { Atr, Xfd };

// The densities a new image is made in: 720 x 128, 1040 x 128 and 720 x 256 bytes.
enum class DiskDensity { Single, Enhanced, Double };

constexpr int kAtrHeaderSize = 16;
constexpr int kMaxDiskSectors = 65535;

struct DiskImage {
  DiskContainer container = DiskContainer::Atr;
  int sectorSize = 128;   // 128 or 256
  int sectors = 0;        // numbered 1..sectors
  bool shortBoot = true;  // with 256-byte sectors: the boot sectors kept as 128 bytes
  // The whole file as read: the header, the sectors and anything after them, kept as they were.
  std::vector<std::uint8_t> bytes;

  // The bytes a sector holds: 128 for the boot sectors, sectorSize for every other.
  int SizeOf(int sector) const { return sector <= 3 ? 128 : sectorSize; }
  std::span<const std::uint8_t> Sector(int sector) const;
  std::span<std::uint8_t> Sector(int sector);

  bool operator==(const DiskImage&) const = default;
};

// Reads an image: an .atr by its header, anything else as an .xfd by its size. Refused with
// the reason when the header is not an ATR header, the sizes disagree or the sectors are of a
// size other than 128 or 256.
Result<DiskImage> DecodeDiskImage(std::span<const std::uint8_t> bytes);

// A formatted image with every sector zero.
DiskImage BlankDiskImage(DiskDensity density, DiskContainer container);

// The container an image file name asks for: .xfd, or else .atr.
DiskContainer ContainerForName(const std::string& path);

}  // namespace gw
