#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/result.h"
#include "formats/disk_image.h"

namespace gw {

// The Atari DOS 2.0S / 2.5 file system and MyDOS's, on a disk image.
//
// Sector 360 is the VTOC: the DOS code, the sectors a file may use, the free ones, then from
// byte 10 a bitmap with a set bit for each free sector (bit 7 of byte 10 is sector 0). DOS 2.5
// on an enhanced-density disk keeps the sectors 48-1023 again in sector 1024 (bytes 0-121,
// with the free count of 721-1023 in 122-123); MyDOS's bitmap on a larger disk runs on past
// the end of sector 360 into 359, 358 and down. Sectors 361-368 are the directory: eight
// 16-byte entries each (flags, sector count, first sector, an 8 + 3 name padded with spaces),
// an entry's number 0-63 its file number. A file's data sectors hold 125 bytes (253 on a
// double-density disk), then the file number << 2 with the next sector's high bits, the next
// sector's low byte, and the bytes of the sector in use.

// The file systems told apart.
enum class DosKind { Dos2, Dos25, MyDos };

struct DiskFile {
  int number = 0;       // the directory entry, 0-63
  std::string name;     // "NAME.EXT", or "NAME" with no extension
  std::uint8_t flags = 0;
  int sectors = 0;      // as the directory gives it
  int firstSector = 0;
  // The file's length from its chain, or -1 when the chain is broken (`problem` says how).
  long long bytes = -1;
  std::string problem;
};

// What a file system of an image holds and has free.
struct DiskSummary {
  DosKind kind = DosKind::Dos2;
  int freeSectors = 0;  // as the VTOC's counts give them
  int freeEntries = 0;  // directory entries a new file can take
};

// The files of the image's directory, in directory order; deleted entries are not listed.
// Refused when the image holds no DOS 2 file system.
Result<std::vector<DiskFile>> ListDiskFiles(const DiskImage& image);
Result<DiskSummary> SummariseDisk(const DiskImage& image);

// The bytes of the file `name` (any case), read by following its chain; a broken chain (a
// sector of another file, one past the end of the disk, a loop, a wrong count) is refused
// with the file's name and the sector.
Result<std::vector<std::uint8_t>> ReadDiskFile(const DiskImage& image, const std::string& name);

// "NAME.EXT" in capitals from a name of 1-8 letters and digits, the first a letter, and an
// extension of up to 3; refused with the reason otherwise.
Result<std::string> DiskFileName(const std::string& name);

// The image with `bytes` written as the file `name`: free sectors taken from the VTOC, lowest
// first, linked and counted, and the directory entry written. A file of that name is replaced
// only when `replace` is set, and refused otherwise; a full disk or a full directory is
// refused. The image itself is never changed.
Result<DiskImage> WriteDiskFile(const DiskImage& image, const std::string& name,
                                std::span<const std::uint8_t> bytes, bool replace);

// A file as a listing shows it: "FONT.FNT        9 sectors    1024 bytes", or "(broken)" in
// place of the bytes.
std::string DiskFileLine(const DiskFile& file);

// Whether the image's directory holds a file of that name.
bool DiskHasFile(const DiskImage& image, const std::string& name);

// A new data disk (no DOS files, boot sectors zero): the VTOC and an empty directory as DOS 2.0S
// formats single and double density and DOS 2.5 enhanced density.
DiskImage BlankDosImage(DiskDensity density, DiskContainer container);

// "disk.atr:NAME.EXT": the image's path and the file's name, when `path` names a file inside
// an .atr or .xfd image; false otherwise. The name is as written (DiskFileName checks it).
struct DiskFilePath {
  std::string image;
  std::string name;
};
bool SplitDiskFilePath(const std::string& path, DiskFilePath& out);

// The name a file of an image goes by among the program's kinds of file, which tell them by
// their endings: an 8.3 name cannot end in .proj, so a .PRO file stands for a project.
std::string KindNameOfDiskFile(const std::string& name);

// Where a file of an image goes as a file of its own: NAME.EXT beside the image. A font loaded
// from an image is named after it, so that its save offers that file rather than the image.
std::string DiskFileBesideImage(const std::string& imagePath, const std::string& name);

}  // namespace gw
