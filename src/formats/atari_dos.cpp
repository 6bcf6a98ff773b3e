/*
 * Lists, reads and writes files inside disk images that hold a DOS 2, DOS 2.5 or MyDOS file
 * system. DosOf works out the layout, and the resulting Dos tells the other functions where the
 * free bits lie and which sectors a file may take. Files are reached from their directory entries
 * through Chain, which checks each link before following it. WriteDiskFile changes a copy of the
 * image and returns it, so a refusal leaves the caller's image as it was. SetFree changes bits
 * alone, so Recount has to run after it.
 */
#include "formats/atari_dos.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/file_name.h"
#include "files/quoted_text.h"

namespace gw {
namespace {

constexpr int kVtocSector = 360;
constexpr int kVtoc2Sector = 1024;  // DOS 2.5's second VTOC on an enhanced-density disk
constexpr int kFirstDirectorySector = 361;
constexpr int kDirectorySectors = 8;
constexpr int kEntriesPerSector = 8;
constexpr int kEntrySize = 16;
constexpr int kEntries = kDirectorySectors * kEntriesPerSector;
constexpr int kBitmapStart = 10;

constexpr std::uint8_t kFlagInUse = 0x40;
constexpr std::uint8_t kFlagDeleted = 0x80;
constexpr std::uint8_t kFlagSubdirectory = 0x10;  // MyDOS
constexpr std::uint8_t kFlagNoFileNumbers = 0x04;  // MyDOS: 16-bit links, no file numbers
constexpr std::uint8_t kFlagDos2File = 0x02;

// Low byte first: $C3 $02 is 707.
int Word(std::span<const std::uint8_t> s, int at) {
  return s[at] | s[at + 1] << 8;
}
void PutWord(std::span<std::uint8_t> s, int at, int value) {
  s[at] = static_cast<std::uint8_t>(value);
  s[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Where the free bit of a sector lives: a sector of the image, a byte of it and the bit.
struct BitPlace {
  int sector;
  int byte;
  std::uint8_t mask;
};

// The layout of one image's file system.
struct Dos {
  DosKind kind = DosKind::Dos2;
  int dataBytes = 125;  // data bytes of a sector, before the three link bytes
  int lastBit = 719;    // the highest sector the bitmap of sector 360 (and on) has a bit for
  int lastUsable = 719; // the highest sector a file of ours may take (10-bit links)
  int firstSystem = kVtocSector;  // the VTOC's sectors and the directory's run up to 368

  // The places of sector n's bit: one, or two for DOS 2.5's sectors 48-719 (both VTOCs).
  std::vector<BitPlace> Places(int n, int sectorSize) const {
    std::vector<BitPlace> places;
    // The top bit of a byte belongs to its lowest sector. Sector 361 has n / 8 = 45 and n % 8 = 1,
    // so on a DOS 2 disk its bit is $40 in byte 55 of sector 360.
    const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (n % 8));
    if (kind == DosKind::MyDos) {
      const int first = sectorSize - kBitmapStart;  // bytes of the bitmap in sector 360
      const int k = n / 8;
      if (k < first) {
        places.push_back({kVtocSector, kBitmapStart + k, mask});
      } else {
        // The bitmap continues downwards, in sector 359, then 358. With 128-byte sectors, 118
        // bytes fit in sector 360 and cover sectors up to 943; sector 944 has rest 0 and gets the
        // top bit of byte 0 of sector 359.
        const int rest = k - first;
        places.push_back({kVtocSector - 1 - rest / sectorSize, rest % sectorSize, mask});
      }
      return places;
    }
    // Sector 360 goes in first because IsFree reads the first place alone. The second DOS 2.5
    // bitmap starts at sector 48, so sector 720 is found there in byte 84.
    if (n <= 719) places.push_back({kVtocSector, kBitmapStart + n / 8, mask});
    if (kind == DosKind::Dos25 && n >= 48 && n <= 1023)
      places.push_back({kVtoc2Sector, (n - 48) / 8, static_cast<std::uint8_t>(0x80 >> ((n - 48) % 8))});
    // Empty for a sector that no bitmap covers, which IsFree reports as not free.
    return places;
  }

  // The sectors of the VTOC and the directory, which no file's chain may run through.
  bool System(int n) const {
    return (n >= firstSystem && n < kFirstDirectorySector + kDirectorySectors) ||
           (kind == DosKind::Dos25 && n == kVtoc2Sector);
  }

  // The sectors a file of ours may take, in the order DOS takes them.
  bool Usable(int n) const {
    // Sectors 1-3 are the boot sectors. DOS 2.5's sector 720 can have its free bit set and still
    // may not be used.
    if (n < 4 || n > lastUsable) return false;
    if (System(n) || (kind == DosKind::Dos25 && n == 720)) return false;
    return true;
  }
};

// A set bit means free. Where DOS 2.5 has two copies of a bit, the one in sector 360 decides.
bool IsFree(const DiskImage& image, const Dos& dos, int n) {
  const auto places = dos.Places(n, image.sectorSize);
  if (places.empty()) return false;
  const BitPlace& p = places.front();
  return (image.Sector(p.sector)[p.byte] & p.mask) != 0;
}

// Writes both copies of a doubled bit, so that the two VTOCs agree.
void SetFree(DiskImage& image, const Dos& dos, int n, bool free) {
  for (const BitPlace& p : dos.Places(n, image.sectorSize)) {
    std::uint8_t& b = image.Sector(p.sector)[p.byte];
    b = free ? (b | p.mask) : (b & ~p.mask);
  }
}

// Judges the layout from the image's size and the first VTOC byte. The narrow cases are tested
// first and MyDOS takes what is left, so a 720-sector image whose code is 3 counts as MyDOS.
Result<Dos> DosOf(const DiskImage& image) {
  // Sector 368, the last of the directory, must exist before any system sector is read.
  if (image.sectors < kFirstDirectorySector + kDirectorySectors - 1)
    return Refuse("it has " + std::to_string(image.sectors) +
                  " sectors, too few for a DOS 2 directory");
  const auto vtoc = image.Sector(kVtocSector);
  const int code = vtoc[0];
  if (code < 1 || code > 63)
    return Refuse("it holds no DOS 2 file system (its VTOC starts with $" +
                  std::string(1, "0123456789ABCDEF"[code >> 4]) +
                  std::string(1, "0123456789ABCDEF"[code & 15]) + ")");
  Dos dos;
  dos.dataBytes = image.sectorSize - 3;
  if (image.sectorSize == 128 && image.sectors == 1040 && code == 2) {
    dos.kind = DosKind::Dos25;
    dos.lastBit = 1023;
    dos.lastUsable = 1023;
  } else if (image.sectors <= 720 && code <= 2) {
    dos.kind = DosKind::Dos2;
    // The DOS 2 bitmap has no bit for sector 720, so a 720-sector disk stops at 719.
    dos.lastBit = std::min(719, image.sectors);
    dos.lastUsable = dos.lastBit;
  } else {
    dos.kind = DosKind::MyDos;
    dos.lastBit = image.sectors;
    dos.lastUsable = std::min(1023, image.sectors);
    // The sectors below 360 that the longer bitmap takes are never a file's.
    const int bytes = (image.sectors / 8 + 1) - (image.sectorSize - kBitmapStart);
    // Whole sectors needed for the bitmap bytes that sector 360 cannot hold. For 1040 sectors of
    // 128 bytes, 131 bytes less 118 leaves 13, so one more sector is taken and firstSystem becomes
    // 359.
    const int more = bytes > 0 ? (bytes + image.sectorSize - 1) / image.sectorSize : 0;
    // At most 356 more sectors fit, which puts firstSystem at 4, just above the boot sectors.
    if (more > kVtocSector - 4) return Refuse("its VTOC does not fit below sector 360");
    dos.firstSystem = kVtocSector - more;
  }
  return dos;
}

// Joins the space-padded name (bytes 5-12) and extension (bytes 13-15) with a dot, which is left
// out when the extension is blank. Bytes that are not printable ASCII become '?', so two different
// entries can yield the same name.
std::string EntryName(std::span<const std::uint8_t> entry) {
  auto part = [&](int from, int length) {
    std::string s;
    for (int i = 0; i < length; ++i) {
      const std::uint8_t c = entry[from + i];
      s += c >= 0x21 && c < 0x7F ? static_cast<char>(c) : (c == ' ' ? ' ' : '?');
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  const std::string base = part(5, 8), ext = part(13, 3);
  return ext.empty() ? base : base + "." + ext;
}

// Entry 10 is in sector 362, at bytes 32-47.
std::span<const std::uint8_t> Entry(const DiskImage& image, int number) {
  return image.Sector(kFirstDirectorySector + number / kEntriesPerSector)
      .subspan((number % kEntriesPerSector) * kEntrySize, kEntrySize);
}
std::span<std::uint8_t> Entry(DiskImage& image, int number) {
  return image.Sector(kFirstDirectorySector + number / kEntriesPerSector)
      .subspan((number % kEntriesPerSector) * kEntrySize, kEntrySize);
}

bool Listed(std::uint8_t flags) {
  return (flags & kFlagInUse) && !(flags & kFlagDeleted) && !(flags & kFlagSubdirectory);
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Follows the chain of a file: its sectors in order, or the reason it is broken.
Result<std::vector<int>> Chain(const DiskImage& image, const Dos& dos, const DiskFile& file) {
  std::vector<int> chain;
  std::vector<bool> seen(static_cast<std::size_t>(image.sectors) + 1, false);
  const bool numbered = !(file.flags & kFlagNoFileNumbers);
  const std::string who = file.name + ": ";
  // A first sector of 0 gives an empty chain, which passes only if the entry also says 0 sectors.
  int sector = file.firstSector;
  int from = 0;  // the sector that linked to this one, 0 for the directory
  while (sector != 0) {
    const std::string where = from == 0 ? "its directory entry" : "sector " + std::to_string(from);
    if (sector < 1 || sector > image.sectors)
      return Refuse(who + where + " links to sector " + std::to_string(sector) +
                    ", past the end of the disk (" + std::to_string(image.sectors) + " sectors)");
    if (sector <= 3)
      return Refuse(who + where + " links to sector " + std::to_string(sector) +
                    ", a boot sector");
    if (dos.System(sector))
      return Refuse(who + where + " links to sector " + std::to_string(sector) +
                    ", which holds the VTOC or the directory");
    if (seen[sector])
      return Refuse(who + where + " links back to sector " + std::to_string(sector) +
                    ": the chain loops");
    seen[sector] = true;
    // Tested before the sector is added, so the chain never grows longer than the directory entry
    // allows.
    if (static_cast<int>(chain.size()) >= file.sectors)
      return Refuse(who + "its chain runs on past the " + std::to_string(file.sectors) +
                    " sectors its directory entry gives, at sector " + std::to_string(sector));
    const auto s = image.Sector(sector);
    const int link = dos.dataBytes;
    const int used = s[link + 2];
    // The top six bits of the first link byte hold the file's number, 0-63, which is its position
    // in the directory. A mismatch means the link has strayed into another file.
    if (numbered && (s[link] >> 2) != file.number)
      return Refuse(who + "sector " + std::to_string(sector) + " belongs to file " +
                    std::to_string(s[link] >> 2) + ", not to file " + std::to_string(file.number));
    if (used > dos.dataBytes)
      return Refuse(who + "sector " + std::to_string(sector) + " says it holds " +
                    std::to_string(used) + " bytes, a sector holds " + std::to_string(dos.dataBytes));
    chain.push_back(sector);
    from = sector;
    // With file numbers, only the low two bits of the first byte belong to the link: $16 $9A is
    // file 5, next sector 666. Without them, the same bytes link to sector 5786.
    sector = numbered ? ((s[link] & 3) << 8) | s[link + 1] : (s[link] << 8) | s[link + 1];
  }
  if (static_cast<int>(chain.size()) != file.sectors)
    return Refuse(who + "its chain ends after " + std::to_string(chain.size()) +
                  " sectors, its directory entry gives " + std::to_string(file.sectors));
  return chain;
}

// Goes through all 64 entries without stopping at an unused one. The number stored is the
// directory position, which Chain compares with the sectors' file numbers.
std::vector<DiskFile> Entries(const DiskImage& image) {
  std::vector<DiskFile> files;
  for (int n = 0; n < kEntries; ++n) {
    const auto e = Entry(image, n);
    if (!Listed(e[0])) continue;
    DiskFile f;
    f.number = n;
    f.flags = e[0];
    f.sectors = Word(e, 1);
    f.firstSector = Word(e, 3);
    f.name = EntryName(e);
    files.push_back(std::move(f));
  }
  return files;
}

// The result points into the list passed in, so it is valid only while that list lives. The first
// match wins, whatever its case.
const DiskFile* Find(const std::vector<DiskFile>& files, const std::string& name) {
  const std::string wanted = Upper(name);
  for (const DiskFile& f : files)
    if (Upper(f.name) == wanted) return &f;
  return nullptr;
}

// Writes the VTOCs' free counts from the bitmap.
void Recount(DiskImage& image, const Dos& dos) {
  // DOS 2.5 splits the count: sectors below 720 go to sector 360, sectors 721-1023 to sector 1024,
  // and 720 to neither. The other kinds put everything in the first count.
  int low = 0, high = 0;
  for (int n = 1; n <= dos.lastBit; ++n) {
    if (!IsFree(image, dos, n)) continue;
    if (dos.kind == DosKind::Dos25 && n > 720) {
      if (n != kVtoc2Sector) ++high;
    } else if (!(dos.kind == DosKind::Dos25 && n == 720)) {
      ++low;
    }
  }
  PutWord(image.Sector(kVtocSector), 3, low);
  if (dos.kind == DosKind::Dos25) PutWord(image.Sector(kVtoc2Sector), 122, high);
}

}  // namespace

Result<std::vector<DiskFile>> ListDiskFiles(const DiskImage& image) {
  auto dos = DosOf(image);
  if (!dos) return Refuse(dos.reason());
  std::vector<DiskFile> files = Entries(image);
  // A broken chain does not fail the listing; the file stays in it with the reason in its problem
  // field.
  for (DiskFile& f : files) {
    const auto chain = Chain(image, *dos, f);
    if (!chain) {
      f.problem = chain.reason();
      continue;
    }
    f.bytes = 0;
    for (int s : *chain) f.bytes += image.Sector(s)[dos->dataBytes + 2];
  }
  return files;
}

Result<DiskSummary> SummariseDisk(const DiskImage& image) {
  auto dos = DosOf(image);
  if (!dos) return Refuse(dos.reason());
  DiskSummary summary;
  summary.kind = dos->kind;
  // The free count is the one stored in the VTOC, not a fresh count of the bitmap.
  summary.freeSectors = Word(image.Sector(kVtocSector), 3);
  if (dos->kind == DosKind::Dos25) summary.freeSectors += Word(image.Sector(kVtoc2Sector), 122);
  for (int n = 0; n < kEntries; ++n) {
    const std::uint8_t flags = Entry(image, n)[0];
    // WriteDiskFile picks a directory entry by the same test, so these are the entries it can
    // fill.
    if (flags == 0 || (flags & kFlagDeleted)) ++summary.freeEntries;
  }
  return summary;
}

Result<std::vector<std::uint8_t>> ReadDiskFile(const DiskImage& image, const std::string& name) {
  auto dos = DosOf(image);
  if (!dos) return Refuse(dos.reason());
  const std::vector<DiskFile> files = Entries(image);
  const DiskFile* file = Find(files, name);
  if (!file) return Refuse("the disk image holds no file " + Upper(name));
  const auto chain = Chain(image, *dos, *file);
  if (!chain) return Refuse(chain.reason());
  std::vector<std::uint8_t> bytes;
  for (int s : *chain) {
    const auto sector = image.Sector(s);
    // A sector can be partly filled, even in mid-chain, so its last byte says how much to copy.
    // Chain has already checked that this stays short of the link bytes.
    bytes.insert(bytes.end(), sector.begin(), sector.begin() + sector[dos->dataBytes + 2]);
  }
  return bytes;
}

bool DiskHasFile(const DiskImage& image, const std::string& name) {
  if (!DosOf(image)) return false;
  // The temporary list lives until the end of this expression, long enough for the null test.
  return Find(Entries(image), name) != nullptr;
}

// Splits at the first dot, so "a.b.c" has the extension "B.C" and is refused for its dot, while
// "a." becomes "A".
Result<std::string> DiskFileName(const std::string& name) {
  const std::string upper = Upper(name);
  const std::size_t dot = upper.find('.');
  const std::string base = upper.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : upper.substr(dot + 1);
  auto ok = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
  };
  if (base.empty() || base.size() > 8 || ext.size() > 3 || !ok(base) || !ok(ext) ||
      !(base[0] >= 'A' && base[0] <= 'Z'))
    return Refuse("\"" + Quoted(name) + "\" is not an Atari DOS file name: up to 8 letters and digits, "
                  "the first a letter, then a dot and up to 3 more");
  return ext.empty() ? base : base + "." + ext;
}

Result<DiskImage> WriteDiskFile(const DiskImage& original, const std::string& name,
                                std::span<const std::uint8_t> bytes, bool replace) {
  auto dos = DosOf(original);
  if (!dos) return Refuse(dos.reason());
  auto canonical = DiskFileName(name);
  if (!canonical) return Refuse(canonical.reason());
  DiskImage image = original;

  const std::vector<DiskFile> files = Entries(image);
  const DiskFile* old = Find(files, *canonical);
  int number = -1;
  if (old) {
    if (!replace) return Refuse("the disk image already holds a file " + *canonical);
    // The chain must be whole, since following a broken one could free sectors of another file.
    const auto chain = Chain(image, *dos, *old);
    if (!chain) return Refuse("cannot replace it: " + chain.reason());
    // Freed before the search for space, so the new content can go into the old sectors and a file
    // can be replaced on a full disk.
    for (int s : *chain) SetFree(image, *dos, s, true);
    number = old->number;
  } else {
    for (int n = 0; n < kEntries && number < 0; ++n) {
      const std::uint8_t flags = Entry(image, n)[0];
      if (flags == 0 || (flags & kFlagDeleted)) number = n;
    }
    if (number < 0)
      return Refuse("the disk image's directory is full: it holds " + std::to_string(kEntries) +
                    " files");
  }

  // Sectors another file's chain runs through are never given out, whatever the VTOC says.
  std::vector<bool> busy(static_cast<std::size_t>(image.sectors) + 1, false);
  for (const DiskFile& f : files) {
    if (old && f.number == old->number) continue;
    const bool numbered = !(f.flags & kFlagNoFileNumbers);
    // Unlike Chain, this accepts broken files and marks what can be reached. It stops at a link
    // outside the disk's file sectors or at a sector already marked, so a loop ends too.
    for (int s = f.firstSector; s >= 4 && s <= image.sectors && !busy[s];) {
      busy[s] = true;
      const auto b = image.Sector(s);
      s = numbered ? ((b[dos->dataBytes] & 3) << 8) | b[dos->dataBytes + 1]
                   : (b[dos->dataBytes] << 8) | b[dos->dataBytes + 1];
    }
  }

  const int per = dos->dataBytes;
  // Rounds up: with 125 data bytes a sector, 250 bytes need 2 sectors and 251 need 3. An empty
  // file still takes one, because its entry needs a first sector.
  const int needed = std::max<int>(1, static_cast<int>((bytes.size() + per - 1) / per));
  std::vector<int> taken;
  for (int n = 1; n <= dos->lastUsable && static_cast<int>(taken.size()) < needed; ++n)
    if (dos->Usable(n) && !busy[n] && IsFree(image, *dos, n)) taken.push_back(n);
  if (static_cast<int>(taken.size()) < needed) {
    int free = static_cast<int>(taken.size());
    return Refuse("the disk image is full: " + *canonical + " needs " + std::to_string(needed) +
                  " sectors, " + std::to_string(free) + " are free");
  }

  for (int i = 0; i < needed; ++i) {
    const auto s = image.Sector(taken[i]);
    std::fill(s.begin(), s.end(), 0);
    const std::size_t from = static_cast<std::size_t>(i) * per;
    // Limiting the offset to the size keeps the subtraction from wrapping below zero. For 251
    // bytes the counts are 125, 125 and 1.
    const std::size_t count = std::min<std::size_t>(per, bytes.size() - std::min(bytes.size(), from));
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), from)), count, s.begin());
    const int next = i + 1 < needed ? taken[i + 1] : 0;
    // The number is at most 63 and the next sector at most 1023, so they share the byte as six and
    // two bits. The last sector links to 0, where Chain stops.
    s[per] = static_cast<std::uint8_t>(number << 2 | next >> 8);
    s[per + 1] = static_cast<std::uint8_t>(next);
    s[per + 2] = static_cast<std::uint8_t>(count);
    SetFree(image, *dos, taken[i], false);
  }
  Recount(image, *dos);

  const auto e = Entry(image, number);
  std::fill(e.begin(), e.end(), 0);
  // The flag for 16-bit links stays clear, to match the numbered links written above.
  e[0] = kFlagInUse | kFlagDos2File;
  PutWord(e, 1, needed);
  PutWord(e, 3, taken[0]);
  std::fill(e.begin() + 5, e.end(), ' ');
  const std::size_t dot = canonical->find('.');
  const std::string base = canonical->substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : canonical->substr(dot + 1);
  std::copy(base.begin(), base.end(), e.begin() + 5);
  std::copy(ext.begin(), ext.end(), e.begin() + 13);
  return image;
}

DiskImage BlankDosImage(DiskDensity density, DiskContainer container) {
  DiskImage image = BlankDiskImage(density, container);
  Dos dos;
  dos.kind = density == DiskDensity::Enhanced ? DosKind::Dos25 : DosKind::Dos2;
  dos.lastBit = density == DiskDensity::Enhanced ? 1023 : 719;
  const auto vtoc = image.Sector(kVtocSector);
  // DosOf needs a 2 here to take an enhanced-density image for DOS 2.5.
  vtoc[0] = 2;
  // DOS counts the sectors a file may use: 707 below 720, and DOS 2.5 303 more above it.
  PutWord(vtoc, 1, density == DiskDensity::Enhanced ? 1010 : 707);
  // Sectors 4-719 are 716; less the nine system sectors 360-368, that leaves the 707 which Recount
  // stores as free.
  for (int n = 4; n <= dos.lastBit; ++n) {
    const bool system = n >= kVtocSector && n < kFirstDirectorySector + kDirectorySectors;
    // DOS 2.5 marks 720 free in its second VTOC though it counts it nowhere.
    if (!system && n != kVtoc2Sector) SetFree(image, dos, n, true);
  }
  Recount(image, dos);
  return image;
}

// Splits at the last colon, so a drive letter stays with the image: "C:\a.atr:X.FNT" gives
// "C:\a.atr" and "X.FNT". "C:\X.FNT" is refused because "C" has no image extension. The output is
// written only on success.
bool SplitDiskFilePath(const std::string& path, DiskFilePath& out) {
  const std::size_t colon = path.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= path.size()) return false;
  const std::string image = path.substr(0, colon), name = path.substr(colon + 1);
  if (!EndsWithNoCase(image, ".atr") && !EndsWithNoCase(image, ".xfd")) return false;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
  out.image = image;
  out.name = name;
  return true;
}

std::string DiskFileLine(const DiskFile& f) {
  char line[96];
  if (f.bytes >= 0)
    std::snprintf(line, sizeof line, "%-12s %4d sectors %7lld bytes", f.name.c_str(), f.sectors,
                  f.bytes);
  else
    std::snprintf(line, sizeof line, "%-12s %4d sectors   (broken)", f.name.c_str(), f.sectors);
  return line;
}

// Disk names have at most three characters after the dot, so "A.PRO" is returned as "A.PROJ".
std::string KindNameOfDiskFile(const std::string& name) {
  return EndsWithNoCase(name, ".pro") ? name + "J" : name;
}

// Keeps the separator at the end of the folder; an image path without a folder gives the bare
// name.
std::string DiskFileBesideImage(const std::string& imagePath, const std::string& name) {
  const std::size_t slash = imagePath.rfind(kFolderSeparator);
  return slash == std::string::npos ? name : imagePath.substr(0, slash + 1) + name;
}

}  // namespace gw
