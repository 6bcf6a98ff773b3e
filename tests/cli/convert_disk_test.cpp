// The converter and disk images, programs and memory dumps: --list, IMAGE:NAME.EXT as an input
// and as -o, --offset and --find-fonts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/convert.h"
#include "formats/atari_dos.h"
#include "formats/atari_program.h"
#include "formats/font_file.h"
#include "formats/project_format.h"
#include "formats/source_text.h"
#include "formats/view_file.h"
#include "stores/display_mode.h"
#include "stores/font_store.h"

namespace gw {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Binary mode keeps every byte as it is. A file that cannot be opened gives an empty vector, not
// an error.
Bytes Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
void Write(const fs::path& p, const Bytes& bytes) {
  // The stream is a temporary that closes at the end of the statement, so the bytes are on file
  // before the converter opens it.
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes Pattern(std::size_t size, int seed) {
  Bytes b(size);
  // i * 7 alone repeats every 256 bytes; adding i / 256 makes the pages differ. With seed 1, byte
  // 0 is 1 and byte 256 is 1792 + 1 + 1, which is 2 after the cast. The seed tells one test file
  // from another.
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + i / 256 + seed);
  return b;
}

// Builds the same bytes on every call, so a test can call it again to check that the copy on the
// disk is unchanged.
Bytes Program() {
  ViewMap view;
  view.At(1, 1) = 33;
  return *EncodeAtariProgram(kDefaultAtariFont, view, ExportRegion{0, 0, 40, 24},
                             ModeOf(DisplayMode::Font), ColourRegisters{});
}

struct ConvertDisk : ::testing::Test {
  fs::path dir;
  std::string out, err;

  void SetUp() override {
    // The process id and the test's name keep tests that run side by side out of each other's
    // files.
    dir = fs::temp_directory_path() /
          ("gw_convert_disk_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    DiskImage image = BlankDosImage(DiskDensity::Single, DiskContainer::Atr);
    // WriteDiskFile hands back the new image, which must be assigned for the files to add up. The
    // order of these calls is the order of the listing, and it makes FONT.FNT file 0.
    image = *WriteDiskFile(image, "FONT.FNT", Pattern(1024, 1), false);
    image = *WriteDiskFile(image, "SHOW.XEX", Program(), false);
    ViewMap view;
    view.At(2, 3) = 44;
    image = *WriteDiskFile(image, "MAP.VED", EncodeViewFile(view), false);
    AppState st;
    // Slot 2 gets a pattern with another seed than FONT.FNT, so a test can tell which font it was
    // given.
    UnpackFont(st.fonts, 2, DecodeFontFile(Pattern(1024, 2)));
    st.fontNames[2].shortName = "second.fnt";
    image = *WriteDiskFile(image, "WORK.PRO", EncodeProject(ProjectStoresOf(st)), false);
    Write(dir / "disk.atr", image.bytes);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string P(const std::string& name) const { return (dir / name).string(); }
  // Runs the converter in this process. out and err are replaced on each run, so they speak only
  // of the latest one.
  int Run(std::vector<std::string> args) {
    std::ostringstream o, e;
    const int status = cli::RunConvert(args, o, e);
    out = o.str();
    err = e.str();
    return status;
  }
  // "-o -" sends the result to the output stream, where out catches it as raw bytes. The status is
  // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
  Bytes Converted(std::vector<std::string> args) {
    args.push_back("-o");
    args.push_back("-");
    EXPECT_EQ(Run(args), 0) << err;
    return Bytes(out.begin(), out.end());
  }
};

TEST_F(ConvertDisk, ListsTheFilesOfAnImage) {
  EXPECT_EQ(Run({P("disk.atr"), "--list"}), 0) << err;
  // The project's size is its format's; the disk's free sectors what the files leave.
  const std::string project = "WORK.PRO      182 sectors   22727 bytes\n";
  // A sector carries 125 bytes of a file and the last may be part full: 1024 bytes need 9, 2092
  // need 17, 9604 need 77 and 22727 need 182. That leaves 707 - 285 = 422 free.
  EXPECT_EQ(out, "FONT.FNT        9 sectors    1024 bytes\n"
                 "SHOW.XEX       17 sectors    2092 bytes\n"
                 "MAP.VED        77 sectors    9604 bytes\n" +
                     project + std::to_string(707 - 9 - 17 - 77 - 182) + " free sectors\n");
  EXPECT_TRUE(err.empty());

  // A broken file is listed with what is wrong; an image that is none is refused.
  DiskImage image = *DecodeDiskImage(Read(dir / "disk.atr"));
  // Byte 125 follows the sector's data and holds the file number in its upper six bits. 5 << 2
  // makes sector 4 claim file 5, while the directory has it in file 0.
  image.Sector(4)[125] = 5 << 2;
  Write(dir / "broken.atr", image.bytes);
  EXPECT_EQ(Run({P("broken.atr"), "--list"}), 0);
  EXPECT_EQ(out.substr(0, out.find('\n')),
            "FONT.FNT        9 sectors   (broken): FONT.FNT: sector 4 belongs to file 5, not to file 0");
  Write(dir / "none.atr", Bytes(1000, 1));
  EXPECT_EQ(Run({P("none.atr"), "--list"}), 1);
  EXPECT_EQ(err, "glyphwright-convert: " + P("none.atr") +
                     ": this is no Atari disk image: its size of 1000 bytes is not a whole "
                     "number of sectors\n");
  EXPECT_TRUE(out.empty());
}

// Case does not matter in the name after the colon: the first run asks for font.fnt and gets
// FONT.FNT.
TEST_F(ConvertDisk, AFileOfAnImageIsAnInputOfAnyFormat) {
  // A font, under its own name; by default the output lands beside the image.
  EXPECT_EQ(Converted({P("disk.atr") + ":font.fnt", "-f", "fnt"}), Pattern(1024, 1));
  EXPECT_EQ(Run({P("disk.atr") + ":FONT.FNT", "-f", "ca65"}), 0) << err;
  const Bytes text = Read(dir / "FONT.s");
  // The 13 characters are the 12 of ".export FONT" and the carriage return that starts the line
  // end.
  EXPECT_EQ(std::string(text.begin(), text.begin() + 13), ".export FONT\r");
  // A view, a project (.PRO) and a font given with --font.
  const Bytes chars = Converted({P("disk.atr") + ":MAP.VED", "-f", "char", "--region", "2,3,1,1"});
  // The region is column 2, row 3, one cell wide and high: just the cell that SetUp set to 44.
  EXPECT_EQ(chars, Bytes{44});
  EXPECT_EQ(Converted({P("disk.atr") + ":WORK.PRO", "-f", "fnt", "--slot", "2"}), Pattern(1024, 2));
  const Bytes bin = Converted({P("disk.atr") + ":MAP.VED", "-f", "bin", "--region", "2,3,1,1",
                               "--font", P("disk.atr") + ":FONT.FNT"});
  const Bytes rows = Pattern(1024, 1);
  // Here the same cell comes out as the shape of glyph 44, its 8 bytes from offset 44 * 8 = 352 of
  // the font named by --font.
  EXPECT_EQ(bin, Bytes(rows.begin() + 44 * 8, rows.begin() + 45 * 8));

  struct Case {
    std::string input;
    std::string message;
  };
  const Case cases[] = {
      {P("disk.atr") + ":NONE.FNT", P("disk.atr") + ": the disk image holds no file NONE.FNT"},
      {P("gone.atr") + ":A.FNT", P("gone.atr") + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run({c.input, "-f", "fnt", "-o", P("x.fnt")}), 1);
    EXPECT_EQ(err, "glyphwright-convert: " + c.message + "\n");
    // A refused input must not leave an empty or partial output file behind.
    EXPECT_FALSE(fs::exists(dir / "x.fnt"));
  }
}

TEST_F(ConvertDisk, WritesIntoAnImageNewOrOld) {
  Write(dir / "f.fnt", Pattern(1024, 7));
  // A new image: a blank single-density data disk with the one file.
  EXPECT_EQ(Run({P("f.fnt"), "-f", "fnt", "-o", P("new.atr") + ":NEW.FNT"}), 0) << err;
  EXPECT_EQ(Run({P("new.atr"), "--list"}), 0);
  // The one file takes 9 of the 707 sectors of a blank disk, which leaves 698.
  EXPECT_EQ(out, "NEW.FNT         9 sectors    1024 bytes\n698 free sectors\n");
  EXPECT_EQ(Converted({P("new.atr") + ":NEW.FNT", "-f", "fnt"}), Pattern(1024, 7));
  // An old one: the other files stay, a file of the same name is replaced.
  const Bytes program = Program();
  EXPECT_EQ(Run({P("f.fnt"), "-f", "fnt", "-o", P("disk.atr") + ":font.fnt"}), 0) << err;
  EXPECT_EQ(Converted({P("disk.atr") + ":FONT.FNT", "-f", "fnt"}), Pattern(1024, 7));
  EXPECT_EQ(*ReadDiskFile(*DecodeDiskImage(Read(dir / "disk.atr")), "SHOW.XEX"), program);

  // A name that is none, a full disk: refused, and the image as it was.
  const Bytes before = Read(dir / "disk.atr");
  // TOO_LONG has 8 characters and so is not too long; the underscore is what breaks the rule. A
  // bad name is a fault of the command line and gives status 2, while a full disk gives 1.
  EXPECT_EQ(Run({P("f.fnt"), "-f", "fnt", "-o", P("disk.atr") + ":TOO_LONG.FNT"}), 2);
  EXPECT_EQ(err.substr(0, err.find('\n')),
            "glyphwright-convert: -o " + P("disk.atr") +
                ":TOO_LONG.FNT: \"TOO_LONG.FNT\" is not an Atari DOS file name: up to 8 letters "
                "and digits, the first a letter, then a dot and up to 3 more");
  // 707 * 125 bytes fill every free sector exactly, so not even a small font finds room.
  DiskImage full = *WriteDiskFile(BlankDosImage(DiskDensity::Single, DiskContainer::Xfd), "BIG",
                                  Pattern(707 * 125, 3), false);
  Write(dir / "full.xfd", full.bytes);
  EXPECT_EQ(Run({P("f.fnt"), "-f", "fnt", "-o", P("full.xfd") + ":F.FNT"}), 1);
  EXPECT_EQ(err, "glyphwright-convert: " + P("full.xfd") +
                     ": the disk image is full: F.FNT needs 9 sectors, 0 are free\n");
  EXPECT_EQ(Read(dir / "full.xfd"), full.bytes);
  EXPECT_EQ(Read(dir / "disk.atr"), before);
}

TEST_F(ConvertDisk, OffsetsAndTheFontsFound) {
  // The seed is fixed and the standard fixes what mt19937 yields, so the dump is the same on every
  // run and the listing below can be compared exactly.
  std::mt19937 random(3);
  Bytes dump(65536);
  for (auto& b : dump) b = static_cast<std::uint8_t>(random());
  // 12345 is 8 * 1543 + 1, on no glyph boundary, so a search in steps of 8 from the start would
  // miss the font.
  std::copy(kDefaultAtariFont.begin(), kDefaultAtariFont.end(), dump.begin() + 12345);
  Write(dir / "dump.bin", dump);
  const Bytes font(kDefaultAtariFont.begin(), kDefaultAtariFont.end());

  EXPECT_EQ(Run({P("dump.bin"), "--find-fonts"}), 0) << err;
  EXPECT_EQ(out.substr(0, out.find('\n')), "12345 ($3039)     82");
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 10);
  // All three spell one offset: $3039 is 12288 + 48 + 9 = 12345.
  for (const char* offset : {"12345", "$3039", "0x3039"})
    EXPECT_EQ(Converted({P("dump.bin"), "--offset", offset, "-f", "fnt"}), font) << offset;

  // A program: its load addresses, and the font it shows first.
  EXPECT_EQ(Run({P("disk.atr") + ":SHOW.XEX", "--find-fonts"}), 0) << err;
  EXPECT_EQ(out.substr(0, out.find('\n')), "8192 ($2000)      92  CHBAS");
  // For a program --offset means a load address, not a place in the file: SHOW.XEX is only 2092
  // bytes long, yet $2000 is 8192.
  EXPECT_EQ(Converted({P("disk.atr") + ":SHOW.XEX", "--offset", "$2000", "-f", "fnt"}), font);

  // Past the end; an input that is no font; the options of a listing.
  EXPECT_EQ(Run({P("dump.bin"), "--offset", "65536", "-f", "fnt", "-o", P("x.fnt")}), 1);
  EXPECT_EQ(err, "glyphwright-convert: " + P("dump.bin") +
                     ": --offset 65536 is past its end (65536 bytes)\n");
  EXPECT_EQ(Run({P("disk.atr") + ":MAP.VED", "--offset", "1", "-f", "char", "--region", "0,0,1,1"}), 2);
  EXPECT_EQ(err.substr(0, err.find('\n')), "glyphwright-convert: -f char does not take --offset");
  const std::pair<std::vector<std::string>, std::string> usage[] = {
      {{P("dump.bin"), "--offset", "-3", "-f", "fnt"},
       "--offset takes a byte offset (decimal, or hexadecimal after $ or 0x) below 16 MB, not \"-3\""},
      {{P("dump.bin"), "--find-fonts", "--list"}, "--list and --find-fonts are two things; give one"},
      {{P("dump.bin"), "--find-fonts", "-o", "x"},
       "--find-fonts takes the input alone, no -f, -o or other options"},
      {{P("disk.atr"), "--list", "--list"}, "--list is given twice"},
  };
  for (const auto& [args, message] : usage) {
    // These are faults of the command line itself, so each gives status 2.
    EXPECT_EQ(Run(args), 2);
    EXPECT_EQ(err.substr(0, err.find('\n')), "glyphwright-convert: " + message);
  }
  // x.fnt was named as the output of the run with the offset past the end, which must not have
  // created it.
  EXPECT_FALSE(fs::exists(dir / "x.fnt"));
}

}  // namespace
}  // namespace gw
