/*
 * Finds where the sectors of an Atari floppy lie in a file's bytes, and makes blank images.
 * DecodeDiskImage picks the container, Layout works out the sector count and the form of the boot
 * sectors from the size, and the image then takes a copy of the whole file. SectorOffset later
 * turns a sector number into a place in those bytes, so container, sectorSize, shortBoot and bytes
 * have to agree.
 */
#include "formats/disk_image.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "files/file_name.h"

namespace gw {
namespace {

constexpr std::size_t kShortBootBytes = 3 * 128;

// Where a sector's bytes start in the file.
std::size_t SectorOffset(const DiskImage& image, int sector) {
  const std::size_t header = image.container == DiskContainer::Atr ? kAtrHeaderSize : 0;
  // The room a boot sector takes, not what it holds: padded ones lie 256 bytes apart, though
  // SizeOf still gives 128.
  const std::size_t boot = image.sectorSize == 256 && !image.shortBoot ? 256 : 128;
  if (sector <= 3) return header + static_cast<std::size_t>(sector - 1) * boot;
  // In an .atr of 256-byte sectors with short boot sectors, sector 4 starts at 16 + 384 = 400 and
  // sector 360 at 400 + 356 x 256 = 91536.
  return header + 3 * boot + static_cast<std::size_t>(sector - 4) * image.sectorSize;
}

// The sector layout of `size` bytes of sectors of `sectorSize`, or a refusal.
Result<DiskImage> Layout(std::size_t size, int sectorSize) {
  DiskImage image;
  image.sectorSize = sectorSize;
  if (sectorSize == 128) {
    if (size < 128 || size % 128 != 0)
      return Refuse("its size of " + std::to_string(size) + " bytes is not a whole number of sectors");
    // Held to one past the limit before the cast, so that a huge size cannot wrap into a plausible
    // int and the test at the end still finds it too large.
    image.sectors = static_cast<int>(std::min<std::size_t>(size / 128, kMaxDiskSectors + 1));
  } else if (size >= kShortBootBytes && (size - kShortBootBytes) % 256 == 0) {
    // The two forms cannot be confused, as 384 is 128 over a multiple of 256: 183936 bytes are 3 +
    // 717 = 720 sectors here, while 184320 fail this test and make 720 padded sectors below.
    image.shortBoot = true;
    image.sectors = static_cast<int>(std::min<std::size_t>(3 + (size - kShortBootBytes) / 256,
                                                           kMaxDiskSectors + 1));
  } else if (size >= 3 * 256 && size % 256 == 0) {
    image.shortBoot = false;
    image.sectors = static_cast<int>(std::min<std::size_t>(size / 256, kMaxDiskSectors + 1));
  } else {
    return Refuse("its size of " + std::to_string(size) + " bytes is not a whole number of sectors");
  }
  if (image.sectors > kMaxDiskSectors)
    return Refuse("it has more than " + std::to_string(kMaxDiskSectors) + " sectors");
  return image;
}

}  // namespace

// Needs a sector from 1 to `sectors`. The span points into `bytes`, so it lasts only until that
// vector is resized or replaced.
std::span<const std::uint8_t> DiskImage::Sector(int sector) const {
  return std::span<const std::uint8_t>(bytes).subspan(SectorOffset(*this, sector), SizeOf(sector));
}

std::span<std::uint8_t> DiskImage::Sector(int sector) {
  return std::span<std::uint8_t>(bytes).subspan(SectorOffset(*this, sector), SizeOf(sector));
}

Result<DiskImage> DecodeDiskImage(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 2 && bytes[0] == 0x96 && bytes[1] == 0x02) {
    if (bytes.size() < kAtrHeaderSize) return Refuse("its ATR header is cut short");
    // The header counts 16-byte units, hence 4 more bits of shift for each byte: $80 in byte 2 and
    // $16 in byte 3 give 2048 + 90112 = 92160 bytes, which is 720 x 128.
    const std::size_t size = (static_cast<std::size_t>(bytes[6]) << 20) |
                             (static_cast<std::size_t>(bytes[3]) << 12) |
                             (static_cast<std::size_t>(bytes[2]) << 4);
    const int sectorSize = bytes[4] | bytes[5] << 8;
    if (sectorSize != 128 && sectorSize != 256)
      return Refuse("its sectors of " + std::to_string(sectorSize) +
                    " bytes are not Atari floppy sectors (128 or 256 bytes)");
    // Only a shortfall is refused. The earlier test for a whole header keeps this subtraction from
    // wrapping below zero.
    if (size > bytes.size() - kAtrHeaderSize)
      return Refuse("its header gives " + std::to_string(size) + " bytes of sectors, the file holds " +
                    std::to_string(bytes.size() - kAtrHeaderSize));
    auto image = Layout(size, sectorSize);
    if (!image) return image;
    image->container = DiskContainer::Atr;
    image->bytes.assign(bytes.begin(), bytes.end());
    return image;
  }
  // An .xfd of 720 sectors of 256 bytes is told from 1440 of 128 only by convention: the
  // double-density disk is what such files hold.
  const bool dd = bytes.size() == 720 * 256 || bytes.size() == kShortBootBytes + 717 * 256;
  auto image = Layout(bytes.size(), dd ? 256 : 128);
  if (!image) return image;
  image->container = DiskContainer::Xfd;
  image->bytes.assign(bytes.begin(), bytes.end());
  return image;
}

DiskImage BlankDiskImage(DiskDensity density, DiskContainer container) {
  DiskImage image;
  image.container = container;
  image.sectorSize = density == DiskDensity::Double ? 256 : 128;
  image.sectors = density == DiskDensity::Enhanced ? 1040 : 720;
  image.shortBoot = true;
  const std::size_t size = kShortBootBytes + static_cast<std::size_t>(image.sectors - 3) * image.sectorSize;
  const std::size_t header = container == DiskContainer::Atr ? kAtrHeaderSize : 0;
  image.bytes.assign(header + size, 0);
  if (container == DiskContainer::Atr) {
    const std::size_t units = size / 16;
    image.bytes[0] = 0x96;
    image.bytes[1] = 0x02;
    image.bytes[2] = static_cast<std::uint8_t>(units);
    image.bytes[3] = static_cast<std::uint8_t>(units >> 8);
    image.bytes[4] = static_cast<std::uint8_t>(image.sectorSize);
    image.bytes[5] = static_cast<std::uint8_t>(image.sectorSize >> 8);
    image.bytes[6] = static_cast<std::uint8_t>(units >> 16);
  }
  return image;
}

DiskContainer ContainerForName(const std::string& path) {
  return EndsWithNoCase(path, ".xfd") ? DiskContainer::Xfd : DiskContainer::Atr;
}

}  // namespace gw
