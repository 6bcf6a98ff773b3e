/*
 * Checks the reading and writing of DOS 2 disk images, held entirely in memory. Blank images are
 * made, decoded and filled with files, then listed and read back; WriteDiskFile returns a new
 * image and leaves the one it was given unchanged. ExpectVtocAgrees works out the free sectors
 * again from the sector links, apart from the code under test. Other tests change single bytes of
 * a good image and expect a refusal with an exact reason. The last one covers file names and paths
 * that point into an image.
 */
#include "formats/atari_dos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "formats/atari_program.h"
#include "formats/disk_image.h"
#include "stores/colour_registers.h"
#include "stores/display_mode.h"
#include "stores/font_store.h"
#include "stores/view_map.h"

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Pattern(std::size_t size, int seed) {
  Bytes b(size);
  // i * 7 alone repeats after 256 bytes. The i / 253 term breaks that: with seed 0, byte 0 is 0
  // and byte 256 is 1. The seed gives files of the same length different contents.
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + i / 253 + seed);
  return b;
}

Bytes FontBytes() {
  return Bytes(kDefaultAtariFont.begin(), kDefaultAtariFont.end());
}

Bytes ProgramBytes() {
  ViewMap view;
  const AtariProgram p = EncodeAtariProgram(kDefaultAtariFont, view, ExportRegion{0, 0, 40, 24},
                                            ModeOf(DisplayMode::Font), ColourRegisters{});
  return *p;
}

// Reads a 16-bit number stored low byte first.
int Word(std::span<const std::uint8_t> s, int at) {
  return s[at] | s[at + 1] << 8;
}

// Bit n of a bitmap that starts at byte `at`, counted from the top bit of each byte: n = 9 is mask
// 0x40 in the second byte.
bool Bit(std::span<const std::uint8_t> s, int at, int n) {
  return (s[at + n / 8] & (0x80 >> (n % 8))) != 0;
}

// The sectors of a file, followed from the directory as DOS 2 links them, without the code
// under test.
std::set<int> ChainOf(const DiskImage& image, const DiskFile& f) {
  std::set<int> sectors;
  // The last three bytes of a sector are the file number with the top two bits of the next sector,
  // the low eight bits of the next sector, and the count of data bytes.
  const int link = image.sectorSize - 3;
  // Sector 0 ends a chain. A sector seen before ends it too, so a looping chain cannot hang the
  // test.
  for (int s = f.firstSector; s != 0 && !sectors.count(s);) {
    sectors.insert(s);
    const auto b = image.Sector(s);
    // For example, low bits 1 followed by 0x68 give 256 + 104, sector 360.
    s = (b[link] & 3) << 8 | b[link + 1];
  }
  return sectors;
}

// The VTOC agrees with the files: a sector's bit is set exactly when no file and no part of
// DOS uses it and DOS may give it out, and the free counts are the bits set.
void ExpectVtocAgrees(const DiskImage& image) {
  const auto files = ListDiskFiles(image);
  ASSERT_TRUE(files) << files.reason();
  std::set<int> used;
  for (const DiskFile& f : *files) {
    const auto chain = ChainOf(image, f);
    // The sector count in the listing must match the chain followed here.
    EXPECT_EQ(static_cast<int>(chain.size()), f.sectors) << f.name;
    used.insert(chain.begin(), chain.end());
  }
  const bool enhanced = image.sectors == 1040;
  const auto vtoc = image.Sector(360);
  int low = 0;
  for (int n = 0; n <= 719; ++n) {
    // Sectors 0 to 3 and 360 to 368, the VTOC and the directory, are never free. That leaves 716 -
    // 9 = 707 of the sectors up to 719 on a blank disk.
    const bool free = n >= 4 && (n < 360 || n > 368) && !used.count(n);
    EXPECT_EQ(Bit(vtoc, 10, n), free) << "sector " << n;
    low += free;
  }
  EXPECT_EQ(Word(vtoc, 3), low);
  // Only the 1040-sector format has the second VTOC, in sector 1024.
  if (!enhanced) return;
  const auto vtoc2 = image.Sector(1024);
  int high = 0;
  // The first bit of the second bitmap stands for sector 48, so sectors 48 to 719 appear in both
  // bitmaps and must agree.
  for (int n = 48; n <= 1023; ++n) {
    const bool free = (n < 360 || n > 368) && !used.count(n);
    EXPECT_EQ(Bit(vtoc2, 0, n - 48), free) << "sector " << n << " in the second VTOC";
    // Sectors up to 719 are already in the first count, and sector 720 is in neither. Sectors 721
    // to 1023 add 303, which with 707 makes the 1010 free sectors of a blank enhanced disk.
    high += free && n > 720;
  }
  EXPECT_EQ(Word(vtoc2, 122), high);
}

struct Density {
  DiskDensity density;
  DiskContainer container;
  int sectors, sectorSize, freeSectors;
  // An ATR file has a 16-byte header and an XFD file has none. In double density the three boot
  // sectors are stored with 128 bytes each and the other 717 with 256.
  std::size_t fileSize;
};
const Density kDensities[] = {
    {DiskDensity::Single, DiskContainer::Atr, 720, 128, 707, 16 + 720 * 128},
    {DiskDensity::Enhanced, DiskContainer::Atr, 1040, 128, 1010, 16 + 1040 * 128},
    {DiskDensity::Double, DiskContainer::Atr, 720, 256, 707, 16 + 3 * 128 + 717 * 256},
    {DiskDensity::Single, DiskContainer::Xfd, 720, 128, 707, 720 * 128},
    {DiskDensity::Double, DiskContainer::Xfd, 720, 256, 707, 3 * 128 + 717 * 256},
};

TEST(DiskImage, BlankImagesOfEveryDensityTakeAFontAndAProgramAndGiveThemBack) {
  const Bytes font = FontBytes(), program = ProgramBytes();
  ASSERT_FALSE(program.empty());
  for (const Density& d : kDensities) {
    SCOPED_TRACE(d.sectors * 1000 + d.sectorSize);
    const DiskImage blank = BlankDosImage(d.density, d.container);
    EXPECT_EQ(blank.bytes.size(), d.fileSize);
    // The image is decoded from its bytes before it is used, so size, density and container must
    // all be recoverable from the file alone.
    const auto read = DecodeDiskImage(blank.bytes);
    ASSERT_TRUE(read) << read.reason();
    EXPECT_EQ(read->sectors, d.sectors);
    EXPECT_EQ(read->sectorSize, d.sectorSize);
    EXPECT_EQ(read->container, d.container);
    EXPECT_TRUE(ListDiskFiles(*read)->empty());
    EXPECT_EQ(SummariseDisk(*read)->freeSectors, d.freeSectors);
    EXPECT_EQ(SummariseDisk(*read)->freeEntries, 64);
    ExpectVtocAgrees(*read);

    auto once = WriteDiskFile(*read, "font.fnt", font, false);
    ASSERT_TRUE(once) << once.reason();
    auto twice = WriteDiskFile(*once, "SHOW.XEX", program, false);
    ASSERT_TRUE(twice) << twice.reason();
    // Decoding once more shows that both files are in the stored bytes and not only in the fields
    // of the returned image.
    const auto again = DecodeDiskImage(twice->bytes);
    ASSERT_TRUE(again);
    const auto files = ListDiskFiles(*again);
    ASSERT_TRUE(files);
    ASSERT_EQ(files->size(), 2u);
    // Three bytes of each sector are taken by the link, leaving 125 or 253 for data. Rounded up,
    // the 1024-byte font takes 9 or 5 sectors.
    const int per = d.sectorSize - 3;
    EXPECT_EQ((*files)[0].name, "FONT.FNT");
    EXPECT_EQ((*files)[0].bytes, 1024);
    EXPECT_EQ((*files)[0].sectors, (1024 + per - 1) / per);
    EXPECT_EQ((*files)[1].name, "SHOW.XEX");
    EXPECT_EQ((*files)[1].bytes, static_cast<long long>(program.size()));
    // Names are stored in upper case and found in either case.
    EXPECT_EQ(*ReadDiskFile(*again, "FONT.FNT"), font);
    EXPECT_EQ(*ReadDiskFile(*again, "show.xex"), program);
    EXPECT_EQ(SummariseDisk(*again)->freeSectors,
              d.freeSectors - (*files)[0].sectors - (*files)[1].sectors);
    ExpectVtocAgrees(*again);
  }
}

TEST(DiskImage, AFullDiskAndAFullDirectoryAreRefused) {
  for (const Density& d : kDensities) {
    SCOPED_TRACE(d.sectors * 1000 + d.sectorSize);
    const DiskImage blank = BlankDosImage(d.density, d.container);
    // The most data that fits: 707 * 125 = 88375 bytes in single density. One byte more needs one
    // more sector than is free.
    const std::size_t room = static_cast<std::size_t>(d.freeSectors) * (d.sectorSize - 3);
    const auto tooBig = WriteDiskFile(blank, "BIG.DAT", Pattern(room + 1, 1), false);
    ASSERT_FALSE(tooBig);
    EXPECT_EQ(tooBig.reason(), "the disk image is full: BIG.DAT needs " +
                                   std::to_string(d.freeSectors + 1) + " sectors, " +
                                   std::to_string(d.freeSectors) + " are free");
    const auto exact = WriteDiskFile(blank, "BIG.DAT", Pattern(room, 1), false);
    ASSERT_TRUE(exact) << exact.reason();
    // With exactly that much the last sector is full and the disk has none left, so even a file of
    // one byte is refused below.
    EXPECT_EQ(SummariseDisk(*exact)->freeSectors, 0);
    EXPECT_EQ(*ReadDiskFile(*exact, "BIG.DAT"), Pattern(room, 1));
    ExpectVtocAgrees(*exact);
    EXPECT_FALSE(WriteDiskFile(*exact, "ONE.DAT", Bytes{1}, false));
  }

  DiskImage image = BlankDosImage(DiskDensity::Single, DiskContainer::Atr);
  // The directory's eight sectors hold eight entries of 16 bytes each, so it fills up at 64 files
  // while most sectors are still free.
  for (int i = 0; i < 64; ++i) {
    auto next = WriteDiskFile(image, "F" + std::to_string(i), Bytes{static_cast<std::uint8_t>(i)}, false);
    ASSERT_TRUE(next) << next.reason();
    image = *next;
  }
  const auto full = WriteDiskFile(image, "F64", Bytes{1}, false);
  ASSERT_FALSE(full);
  EXPECT_EQ(full.reason(), "the disk image's directory is full: it holds 64 files");
  EXPECT_EQ(*ReadDiskFile(image, "F63"), Bytes{63});
  ExpectVtocAgrees(image);

  // A deleted entry is not listed, and its place is taken again.
  image.Sector(361)[16] = 0x80;
  EXPECT_EQ(ListDiskFiles(image)->size(), 63u);
  EXPECT_FALSE(DiskHasFile(image, "F1"));
  EXPECT_FALSE(ReadDiskFile(image, "F1"));
  const auto reused = WriteDiskFile(image, "NEW", Bytes{9}, false);
  ASSERT_TRUE(reused) << reused.reason();
  // The new file takes the deleted entry's position, index 1, and not one at the end.
  EXPECT_EQ((*ListDiskFiles(*reused))[1].name, "NEW");
}

TEST(DiskImage, AFileOfTheSameNameIsReplacedOnlyWhenAsked) {
  const DiskImage blank = BlankDosImage(DiskDensity::Single, DiskContainer::Atr);
  auto first = WriteDiskFile(blank, "FONT.FNT", Pattern(2000, 1), false);
  ASSERT_TRUE(first);
  auto other = WriteDiskFile(*first, "OTHER", Pattern(300, 2), false);
  ASSERT_TRUE(other);

  const auto kept = WriteDiskFile(*other, "font.fnt", FontBytes(), false);
  ASSERT_FALSE(kept);
  EXPECT_EQ(kept.reason(), "the disk image already holds a file FONT.FNT");
  EXPECT_TRUE(DiskHasFile(*other, "Font.Fnt"));

  const auto replaced = WriteDiskFile(*other, "font.fnt", FontBytes(), true);
  ASSERT_TRUE(replaced) << replaced.reason();
  const auto files = ListDiskFiles(*replaced);
  ASSERT_EQ(files->size(), 2u);
  EXPECT_EQ((*files)[0].name, "FONT.FNT");  // the same entry, so the same file number
  EXPECT_EQ(*ReadDiskFile(*replaced, "FONT.FNT"), FontBytes());
  EXPECT_EQ(*ReadDiskFile(*replaced, "OTHER"), Pattern(300, 2));
  // The 16 sectors of the old 2000-byte file are given back. What remains in use is 9 sectors for
  // the font and 3 for the 300 bytes of OTHER.
  EXPECT_EQ(SummariseDisk(*replaced)->freeSectors, 707 - 9 - 3);
  ExpectVtocAgrees(*replaced);
}

TEST(DiskImage, BrokenChainsAreRefusedNamingTheFileAndTheSector) {
  const DiskImage blank = BlankDosImage(DiskDensity::Single, DiskContainer::Atr);
  auto made = WriteDiskFile(blank, "OTHER", Bytes{1}, false);  // file 0, sector 4
  made = WriteDiskFile(*made, "GAME.DAT", Pattern(300, 3), false);  // file 1, sectors 5, 6, 7
  ASSERT_TRUE(made);
  struct Case {
    const char* what;
    int sector, byte, value;
    std::string reason;
    // -1 means there is no second byte to change.
    int byte2 = -1, value2 = 0;  // a second byte of the same sector
  };
  // In a 128-byte sector the file number and high link bits are byte 125, the low link bits byte
  // 126 and the data count byte 127. So 1 << 2 | 3 keeps file number 1 and turns the link to
  // sector 7 into 3 * 256 + 7 = 775. In sector 361, GAME.DAT's entry starts at byte 16: byte 17 is
  // the low part of its sector count, byte 20 the high part of its first sector, which makes 5
  // into 773.
  const Case cases[] = {
      {"a sector of another file", 6, 125, 0 << 2, "GAME.DAT: sector 6 belongs to file 0, not to file 1"},
      {"a loop", 6, 126, 5, "GAME.DAT: sector 6 links back to sector 5: the chain loops"},
      {"past the end", 6, 125, 1 << 2 | 3, "GAME.DAT: sector 6 links to sector 775, past the end of the disk (720 sectors)"},
      {"the directory", 6, 126, 0x68, "GAME.DAT: sector 6 links to sector 360, which holds the VTOC or the directory", 125, 1 << 2 | 1},
      {"a boot sector", 6, 126, 2, "GAME.DAT: sector 6 links to sector 2, a boot sector", 125, 1 << 2},
      {"too many bytes", 5, 127, 126, "GAME.DAT: sector 5 says it holds 126 bytes, a sector holds 125"},
      {"too short a chain", 6, 126, 0, "GAME.DAT: its chain ends after 2 sectors, its directory entry gives 3"},
      {"too long a chain", 361, 17, 2, "GAME.DAT: its chain runs on past the 2 sectors its directory entry gives, at sector 7"},
      {"a first sector past the end", 361, 20, 3, "GAME.DAT: its directory entry links to sector 773, past the end of the disk (720 sectors)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case damages its own copy, so the faults don't add up.
    DiskImage image = *made;
    image.Sector(c.sector)[c.byte] = static_cast<std::uint8_t>(c.value);
    if (c.byte2 >= 0) image.Sector(c.sector)[c.byte2] = static_cast<std::uint8_t>(c.value2);
    const auto read = ReadDiskFile(image, "GAME.DAT");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.reason(), c.reason);
    const auto files = ListDiskFiles(image);
    ASSERT_TRUE(files);
    // A broken file stays in the listing, with -1 for its length and the reason as its problem,
    // and doesn't make the whole listing fail.
    EXPECT_EQ((*files)[1].bytes, -1);
    EXPECT_EQ((*files)[1].problem, c.reason);
    EXPECT_EQ(*ReadDiskFile(image, "OTHER"), Bytes{1});
    // Nor is a broken file replaced: its sectors may be another file's.
    const auto replaced = WriteDiskFile(image, "GAME.DAT", Bytes{2}, true);
    ASSERT_FALSE(replaced);
    EXPECT_EQ(replaced.reason(), "cannot replace it: " + c.reason);
  }
}

TEST(DiskImage, AChainIntoTheShortBootSectorsOfADoubleDensityDiskIsRefused) {
  // The boot sectors hold 128 bytes, fewer than a data sector's link bytes lie at.
  DiskImage image = *WriteDiskFile(BlankDosImage(DiskDensity::Double, DiskContainer::Atr), "A",
                                   Pattern(600, 4), false);
  // Byte 254 is the low half of the link in a 256-byte sector. The high bits are already zero, so
  // the link now reads exactly 1.
  image.Sector(4)[254] = 1;  // the first sector links to sector 1
  EXPECT_EQ(ReadDiskFile(image, "A").reason(), "A: sector 4 links to sector 1, a boot sector");
  EXPECT_EQ((*ListDiskFiles(image))[0].bytes, -1);
  // The damaged file doesn't stop another one from being written to the same disk.
  const auto written = WriteDiskFile(image, "B", Pattern(300, 5), false);
  ASSERT_TRUE(written) << written.reason();
  EXPECT_EQ(*ReadDiskFile(*written, "B"), Pattern(300, 5));
}

TEST(DiskImage, ImagesThatAreNotOnesAreRefused) {
  Bytes badSize = BlankDiskImage(DiskDensity::Single, DiskContainer::Atr).bytes;
  // Bytes 4 and 5 of the ATR header hold the sector size, low byte first, so 0 and 2 make 512.
  badSize[4] = 0;
  badSize[5] = 2;  // 512-byte sectors
  Bytes longHeader = BlankDiskImage(DiskDensity::Single, DiskContainer::Atr).bytes;
  // One byte is dropped from the end, so the header promises 720 * 128 = 92160 bytes and the file
  // has one fewer.
  longHeader.pop_back();
  struct Case {
    Bytes bytes;
    std::string reason;
  };
  const Case cases[] = {
      {Bytes{}, "its size of 0 bytes is not a whole number of sectors"},
      {Bytes(1000, 0), "its size of 1000 bytes is not a whole number of sectors"},
      {Bytes{0x96, 0x02, 0}, "its ATR header is cut short"},
      {badSize, "its sectors of 512 bytes are not Atari floppy sectors (128 or 256 bytes)"},
      {longHeader, "its header gives 92160 bytes of sectors, the file holds 92159"},
  };
  for (const Case& c : cases) {
    const auto image = DecodeDiskImage(c.bytes);
    ASSERT_FALSE(image);
    EXPECT_EQ(image.reason(), c.reason);
  }
  // A disk image without DOS 2: a short one, and one whose VTOC is empty (a boot disk).
  const auto small = DecodeDiskImage(Bytes(128 * 100, 0));
  ASSERT_TRUE(small);
  EXPECT_EQ(ListDiskFiles(*small).reason(), "it has 100 sectors, too few for a DOS 2 directory");
  // BlankDiskImage gives an image with no file system on it, unlike the BlankDosImage used
  // elsewhere.
  const auto boot = DecodeDiskImage(BlankDiskImage(DiskDensity::Single, DiskContainer::Xfd).bytes);
  EXPECT_EQ(ListDiskFiles(*boot).reason(), "it holds no DOS 2 file system (its VTOC starts with $00)");
  EXPECT_FALSE(WriteDiskFile(*boot, "A", Bytes{1}, false));
}

TEST(DiskImage, DoubleDensityWithFullSizedBootSectorsIsRead) {
  // Some tools keep the three boot sectors padded to 256 bytes.
  const DiskImage shortBoot = BlankDosImage(DiskDensity::Double, DiskContainer::Xfd);
  const DiskImage written = *WriteDiskFile(shortBoot, "A.B", Pattern(600, 5), false);
  Bytes padded(3 * 256, 0);
  // The data sectors follow unchanged, copied from where they begin after three short boot
  // sectors. An XFD image is used because it has no header whose size would have to be corrected.
  padded.insert(padded.end(), written.bytes.begin() + 3 * 128, written.bytes.end());
  const auto image = DecodeDiskImage(padded);
  ASSERT_TRUE(image) << image.reason();
  // The total size alone tells the two layouts apart: 720 * 256 bytes here, 384 fewer with short
  // boot sectors.
  EXPECT_FALSE(image->shortBoot);
  EXPECT_EQ(image->sectors, 720);
  EXPECT_EQ(*ReadDiskFile(*image, "A.B"), Pattern(600, 5));
}

TEST(DiskImage, MyDosKeepsTheBitmapOfALargerDiskBelowSector360) {
  // 1440 sectors of 128 bytes: the bitmap holds 118 bytes in sector 360, the rest in 359.
  DiskImage image = BlankDiskImage(DiskDensity::Single, DiskContainer::Atr);
  image.sectors = 1440;
  image.bytes.resize(16 + 1440 * 128, 0);
  // The header gives the size in units of 16 bytes, and 128 / 16 is 8 for each sector. 1440 * 8 =
  // 11520 is split into a low byte of 0x00 and a high byte of 0x2D.
  image.bytes[2] = static_cast<std::uint8_t>(1440 * 8);
  image.bytes[3] = static_cast<std::uint8_t>(1440 * 8 >> 8);
  auto bit = [&](int n) -> std::uint8_t& {
    // The bitmap starts at byte 10, so sector 360 has room for 128 - 10 = 118 bytes, the bits of
    // sectors 0 to 943. Sector 944 is the top bit of the first byte in sector 359.
    const int k = n / 8;
    return k < 118 ? image.Sector(360)[10 + k] : image.Sector(359)[k - 118];
  };
  int free = 0;
  // Sector 359 is held back too, because it now carries part of the bitmap. Of the 1437 sectors
  // from 4 to 1440 that leaves 1427 free.
  for (int n = 4; n <= 1440; ++n)
    if (n < 359 || n > 368) {
      bit(n) |= 0x80 >> (n % 8);
      ++free;
    }
  image.Sector(360)[0] = 3;
  // Bytes 1 and 2 hold the total of usable sectors and bytes 3 and 4 those still free, both low
  // byte first. They are equal while the disk is empty.
  image.Sector(360)[1] = static_cast<std::uint8_t>(free);
  image.Sector(360)[2] = static_cast<std::uint8_t>(free >> 8);
  image.Sector(360)[3] = image.Sector(360)[1];
  image.Sector(360)[4] = image.Sector(360)[2];
  EXPECT_EQ(SummariseDisk(image)->kind, DosKind::MyDos);

  // A file of 800 sectors runs past sector 944, whose bit is the first in sector 359.
  const Bytes big = Pattern(800 * 125, 7);
  // The file takes the lowest free sectors: 355 from 4 to 358, then 445 from 369 to 813.
  const auto written = WriteDiskFile(image, "BIG", big, false);
  ASSERT_TRUE(written) << written.reason();
  EXPECT_EQ(*ReadDiskFile(*written, "BIG"), big);
  EXPECT_EQ(SummariseDisk(*written)->freeSectors, free - 800);
  // Sectors 4-358 and 369-813 are taken: 944 and on still free, in sector 359.
  EXPECT_EQ(written->Sector(359)[0], 0xFF);
  EXPECT_EQ(written->Sector(360)[10 + 813 / 8], 0x03);  // 808-813 taken, 814 and 815 free
  // Sector 1440, the last one, must still be free: its bit is the top bit of byte 62 in sector
  // 359.
  EXPECT_EQ(written->Sector(359)[(1440 - 944) / 8] & 0x80, 0x80);
}

TEST(DiskImage, NamesAreEightAndThreeLettersAndDigits) {
  struct Case {
    const char* name;
    // The name as it is stored, in upper case. A name must start with a letter, have at most eight
    // characters and an extension of at most three, and hold only letters and digits.
    const char* canonical;  // nullptr: refused
  };
  const Case cases[] = {
      {"font.fnt", "FONT.FNT"}, {"A", "A"}, {"ABCDEFGH.XEX", "ABCDEFGH.XEX"}, {"A1.2", "A1.2"},
      {"", nullptr}, {".FNT", nullptr}, {"1FONT.FNT", nullptr}, {"ABCDEFGHI", nullptr},
      {"A.FONT", nullptr}, {"MY FONT", nullptr}, {"A.B.C", nullptr}, {"A_B", nullptr},
  };
  for (const Case& c : cases) {
    const auto name = DiskFileName(c.name);
    EXPECT_EQ(static_cast<bool>(name), c.canonical != nullptr) << c.name;
    if (name && c.canonical) EXPECT_EQ(*name, c.canonical);
  }
  DiskFilePath path;
  // The path is split at the colon after an .atr or .xfd name in either case. What follows must be
  // a file name, neither empty nor with a folder in it.
  EXPECT_TRUE(SplitDiskFilePath("/x/disk.ATR:FONT.FNT", path));
  EXPECT_EQ(path.image, "/x/disk.ATR");
  EXPECT_EQ(path.name, "FONT.FNT");
  EXPECT_TRUE(SplitDiskFilePath("d.xfd:a", path));
  EXPECT_FALSE(SplitDiskFilePath("disk.atr", path));
  EXPECT_FALSE(SplitDiskFilePath("disk.atr:", path));
  EXPECT_FALSE(SplitDiskFilePath("font.fnt:A", path));
  EXPECT_FALSE(SplitDiskFilePath("a.atr:dir/x", path));
}

}  // namespace
}  // namespace gw
