#include "cli/convert.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/convert_options.h"
#include "cli/inputs.h"
#include "files/atomic_save.h"
#include "files/file_name.h"
#include "formats/atari_dos.h"
#include "formats/atari_program.h"
#include "formats/bmp_writer.h"
#include "formats/colour_file.h"
#include "formats/font_file.h"
#include "formats/font_finder.h"
#include "formats/image_sheet.h"
#include "formats/png_writer.h"
#include "formats/project_format.h"
#include "formats/screen_picture.h"
#include "formats/set_file.h"
#include "formats/source_text.h"
#include "formats/view_file.h"
#include "formats/view_region.h"
#include "stores/display_mode.h"
#include "stores/palette.h"

#ifndef GW_VERSION
#define GW_VERSION "unknown"
#endif

namespace gw::cli {

namespace {

using Bytes = std::vector<std::uint8_t>;

// A format of the converter: its name after -f, the ending of the file it names by default,
// what of the state it writes, the options it takes besides -f and -o, and how it encodes.
struct Format {
  const char* name;
  const char* ending;
  Data data;
  unsigned options;
  int variant;  // the source target's number, or the picture kind
  const char* help;
  // The bytes, or nullopt when they cannot be made.
  std::optional<Bytes> (*encode)(const AppState& st, const Options& o, int variant);
  // Of the view: the region without --region; none, and --region must be given.
  std::optional<ExportRegion> defaultRegion = std::nullopt;
  // Why the options ask for what the format cannot make, told before any file is read; empty
  // when it can.
  // The mode is the one the options name, or before the input is read the display mode's.
  std::string (*refuse)(const Options& o, const AnticMode& mode) = nullptr;
  // The region without --region is the screen of the mode the view is written in.
  bool screenRegion = false;
};

// The packed font of the current slot, as every save of font data packs it first.
RawFont CurrentFont(const AppState& st) {
  RawFont raw{};
  PackFont(st.fonts, -1, st.currentSlot, raw);
  return raw;
}

// The text of the export window for the format, its lines joined as the window's field holds
// them, saved as the window saves the field.
std::optional<Bytes> SourceText(const AppState& st, const Options& o, int format) {
  const std::string label =
      o.given & kName ? o.name : SourceLabel(st.fontNames[st.currentSlot].shortName, format);
  return EncodeSourceText(SourceFieldText(CurrentFont(st), format, label));
}

// The picture sheet at the scale in the display mode, as BMP (0) or PNG (1).
std::optional<Bytes> Picture(const AppState& st, const Options& o, int kind) {
  const ui::PixelCanvas picture =
      FontSheetPicture(st.fonts, st.currentSlot, ModeOf(o.mode), st.colours, o.scale - 1);
  Bytes bytes = kind == 0 ? EncodeBmp(picture) : EncodePng(picture);
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

// The cells of the region as the view editor shows them, at the scale in the display mode, as
// BMP (0) or PNG (1).
std::optional<Bytes> ScreenPicture(const AppState& st, const Options& o, int kind) {
  Bytes bytes =
      EncodeScreenPicture(ScreenOf(st), ScreenModeOf(o, st.screenMode), o.region, o.scale,
                          kind == 0 ? PictureKind::Bmp : PictureKind::Png, st.palette.Colours());
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

std::optional<Bytes> ViewFile(const AppState& st, const Options&, int) {
  return EncodeViewFile(st.view, st.screenMode);
}

std::optional<Bytes> ColourFile(const AppState& st, const Options&, int) {
  return EncodeColourFile(st.colours);
}

std::optional<Bytes> ProjectFile(const AppState& st, const Options&, int) {
  return EncodeProject(ProjectStoresOf(st));
}

std::optional<Bytes> PaletteFile(const AppState& st, const Options&, int) {
  return EncodePaletteFile(st.palette.Colours());
}

std::optional<Bytes> FontImage(const AppState& st, const Options&, int) {
  return EncodeFontFile(CurrentFont(st));
}

std::optional<Bytes> SetBin(const AppState& st, const Options&, int) {
  return EncodeSetBin(st.sets.Set(st.currentSet), CurrentFont(st));
}

std::optional<Bytes> ViewChars(const AppState& st, const Options& o, int) {
  return EncodeViewChars(st.view, o.region);
}

std::optional<Bytes> ViewBin(const AppState& st, const Options& o, int) {
  return EncodeViewBin(st.view, o.region, CurrentFont(st));
}

std::optional<Bytes> AtariXex(const AppState& st, const Options& o, int) {
  const Result<Bytes> program = EncodeAtariProgram(CurrentFont(st), st.view, o.region,
                                                   ScreenModeOf(o, st.screenMode), st.colours);
  if (!program) return std::nullopt;
  return *program;
}

// An Atari screen holds less than the map.
std::string AtariXexRefusal(const Options& o, const AnticMode& mode) {
  return AtariRegionRefusal(o.region, mode);
}

// A font sheet is drawn in a display mode; the other ANTIC modes are of screens only.
std::string SheetModeRefusal(const Options& o, const AnticMode&) {
  if (o.modeAntic == 0 || o.modeAntic == ModeOf(o.mode).antic) return "";
  return "--mode antic" + std::to_string(o.modeAntic) +
         " is a mode of screens; a font sheet is drawn in font or gfx";
}

// Without --region, xex of a screen picture shows the picture's cells, which fill the map from
// its corner, every other cell empty: a picture larger than the Atari screen is refused rather
// than cut.
std::string ScreenPictureRefusal(const Options& o, const Format& f, const ViewMap& view,
                                 const AnticMode& mode) {
  if (f.encode != AtariXex || (o.given & kRegion) || !(o.given & kScreen)) return "";
  int columns = 0, rows = 0;
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x)
      if (view.At(x, y) != kViewEmpty) {
        columns = std::max(columns, x + 1);
        rows = std::max(rows, y + 1);
      }
  if (columns <= mode.columns && rows <= ScreenRows(mode)) return "";
  const std::string screen =
      mode.columns == kAtariColumns && ScreenRows(mode) == kAtariRows
          ? std::string("An Atari screen holds ")
          : "An Atari screen in ANTIC " + std::to_string(mode.antic) + " holds ";
  return screen + std::to_string(mode.columns) + " x " + std::to_string(ScreenRows(mode)) +
         " cells; the picture is " + std::to_string(columns) + " x " + std::to_string(rows);
}

// Without --region, a screen picture is of the whole map, and xex of the Atari screen's worth
// from the map's corner, as large as the screen of its mode.
constexpr ExportRegion kAtariScreen{0, 0, kAtariColumns, kAtariRows};
ExportRegion ScreenRegion(const AnticMode& mode) {
  return {0, 0, mode.columns, ScreenRows(mode)};
}

constexpr unsigned kTextOptions = kSlot;
constexpr unsigned kLabelOptions = kSlot | kName;
constexpr unsigned kPictureOptions = kSlot | kScale | kMode | kColours | kPalette;
constexpr unsigned kSetOptions = kSlot | kSet | kFont;
constexpr unsigned kViewOptions = kSlot | kRegion | kFont;
constexpr unsigned kScreenOptions = kViewOptions | kScale | kMode | kColours | kScreen | kPalette;

// The formats besides the source targets, in the order --help lists them after those.
const Format kFormats[] = {
    {"png", ".png", Data::Font, kPictureOptions, 1, "the font sheet as a PNG picture", Picture,
     std::nullopt, SheetModeRefusal},
    {"bmp", ".bmp", Data::Font, kPictureOptions, 0, "the font sheet as a 24-bit BMP picture",
     Picture, std::nullopt, SheetModeRefusal},
    {"png", ".png", Data::View, kScreenOptions, 1, "a view region as a screen PNG picture",
     ScreenPicture, kWholeMap},
    {"bmp", ".bmp", Data::View, kScreenOptions, 0, "a view region as a screen BMP picture",
     ScreenPicture, kWholeMap},
    {"fnt", ".fnt", Data::Font, kSlot, 0, "the 1024-byte font itself", FontImage},
    {"bin", ".bin", Data::Set, kSetOptions, 0, "the glyph rows of one set's cells", SetBin},
    {"bin", ".bin", Data::View, kViewOptions, 0, "the glyph rows of a view region's cells",
     ViewBin},
    // --font is taken as for bin, so one command line serves both forms; codes need no font.
    {"char", ".char", Data::View, kViewOptions, 0, "the glyph codes of a view region", ViewChars},
    {"xex", ".xex", Data::View, kViewOptions | kMode | kColours, 0,
     "an Atari program showing a view region", AtariXex, kAtariScreen, AtariXexRefusal, true},
    {"ved", ".ved", Data::View, 0, 0, "the view file of the whole map", ViewFile, kWholeMap},
    {"col", ".col", Data::Colours, kSlot | kPalette, 0, "the colour file of the six registers",
     ColourFile},
    {"proj", ".proj", Data::Project, kPalette, 0, "the project file", ProjectFile},
    {"pal", ".pal", Data::Colours, kPalette, 0, "the palette shown, as a 768-byte palette file",
     PaletteFile},
};

// Every format in the order --help lists them: the export window's source targets first, in
// its order, then kFormats.
std::vector<Format> MakeFormats() {
  std::vector<Format> formats;
  const std::span<const SourceTarget> targets = SourceTargets();
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const SourceTarget& t = targets[i];
    formats.push_back({t.name, t.ending, Data::Font, t.labelled ? kLabelOptions : kTextOptions,
                       static_cast<int>(i), t.help, SourceText});
  }
  formats.insert(formats.end(), std::begin(kFormats), std::end(kFormats));
  return formats;
}

const std::vector<Format>& Formats() {
  static const std::vector<Format> formats = MakeFormats();
  return formats;
}

// The format named on the command line for this input; a usage message when there is none.
Result<const Format*> PickFormat(const Options& o, const InputKind& input) {
  std::vector<const Format*> named;
  for (const Format& f : Formats())
    if (o.format == f.name) named.push_back(&f);
  if (named.empty()) return Refuse("unknown format \"" + o.format + "\" (--help lists them)");
  std::vector<const Format*> fit;
  for (const Format* f : named)
    if (input.data & DataBit(f->data)) fit.push_back(f);
  if (fit.empty()) {
    const std::string refused = "-f " + o.format + " does not take " + input.what + " as its input";
    // A picture read as a screen holds a view, colours and a project too.
    Options screen = o;
    screen.given |= kScreen;
    const InputKind& asScreen = InputKindOf(screen);
    if (&asScreen != &input)
      for (const Format* f : named)
        if (asScreen.data & DataBit(f->data))
          return Refuse(refused + " (read it as a screen with --screen)");
    return Refuse(refused);
  }
  // A project holds both sets and a view: the region says which a .bin is of, and the region or
  // --screen whether a picture is of the view (a screen) or of the font (a sheet).
  if (fit.size() > 1)
    for (const Format* f : fit)
      if ((f->data == Data::View) == ((o.given & (kRegion | kScreen)) != 0)) return f;
  return fit.front();
}

// The first option given that neither the format nor the reading of the input has a use for,
// or 0.
unsigned UnusedOption(const Options& o, const Format& f, const InputKind& input,
                      bool projectGiven) {
  const unsigned allowed =
      (f.options | InputOptions(input)) & (projectGiven ? ~0u : ~unsigned{kSlot});
  for (unsigned bit = 1; bit <= kLastOption; bit <<= 1)
    if ((o.given & bit) && !(allowed & bit)) return bit;
  return 0;
}

std::string Extension(const std::string& path) {
  const std::string name = FileNamePart(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
}

// The input's name with the format's ending in place of its own.
std::string DefaultOutput(const std::string& input, const char* ending) {
  const std::string extension = Extension(input);
  return input.substr(0, input.size() - extension.size()) + ending;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return a == b || std::filesystem::equivalent(a, b, ec);
}

// The converter's names of the source targets that write a label: "cc65, ca65 and mads".
std::string LabelledTargetNames() {
  std::vector<std::string> names;
  for (const SourceTarget& t : SourceTargets())
    if (t.labelled) names.push_back(t.name);
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

// --list: the files of the image, a line each, then its free sectors.
int ListImage(const Options& o, std::ostream& out, std::ostream& err) {
  const Result<DiskImage> image = ReadDiskImageFile(o.input);
  if (!image) {
    err << kProgramName << ": " << image.reason() << "\n";
    return kExitFailed;
  }
  const auto files = ListDiskFiles(*image);
  const auto summary = SummariseDisk(*image);
  if (!files || !summary) {
    err << kProgramName << ": " << o.input << ": " << files.reason() << "\n";
    return kExitFailed;
  }
  for (const DiskFile& f : *files) {
    out << DiskFileLine(f);
    if (f.bytes < 0) out << ": " << f.problem;
    out << "\n";
  }
  out << summary->freeSectors << " free sectors\n";
  return kExitOk;
}

// --find-fonts: the most font-like windows of the file, best first: offset and score.
int ListFonts(const Options& o, std::ostream& out, std::ostream& err) {
  const auto bytes = ReadInput(o.input, kFontSearchMaxBytes + 1);
  if (!bytes) {
    err << kProgramName << ": " << bytes.reason() << "\n";
    return kExitFailed;
  }
  if (bytes->size() > kFontSearchMaxBytes) {
    err << kProgramName << ": " << o.input << ": fonts are searched in files of up to "
        << (kFontSearchMaxBytes >> 20) << " MB\n";
    return kExitFailed;
  }
  const FontSource source = FontSourceOf(*bytes);
  for (const FontCandidate& c : FindFonts(source, 10)) {
    std::string line = FontOffsetText(c.offset);
    line.resize(std::max<std::size_t>(line.size() + 2, 18), ' ');
    out << line << static_cast<int>(c.score + 0.5) << (c.shownByProgram ? "  CHBAS" : "") << "\n";
  }
  return kExitOk;
}

// Writes the bytes as the file of a disk image that `disk` names, replacing a file of that
// name; a new image is a blank single-density DOS 2.0S data disk. The image is written whole.
Result<void> SaveIntoImage(const DiskFilePath& disk, std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  DiskImage image;
  if (std::filesystem::exists(disk.image, ec)) {
    Result<DiskImage> read = ReadDiskImageFile(disk.image);
    if (!read) return Refuse(read.reason());
    image = *std::move(read);
  } else {
    image = BlankDosImage(DiskDensity::Single, ContainerForName(disk.image));
  }
  const auto written = WriteDiskFile(image, disk.name, bytes, true);
  if (!written) return Refuse(disk.image + ": " + written.reason());
  const SaveResult saved = SaveFileAtomically(disk.image, written->bytes);
  if (!saved) return Refuse(disk.image + ": cannot be written: " + saved.reason);
  return {};
}

std::string Usage() {
  return std::string("usage: ") + kProgramName +
         " INPUT -f FORMAT [-o OUTPUT] [options]\n"
         "Try '" +
         kProgramName + " --help' for the formats and options.\n";
}

}  // namespace

std::string HelpText() {
  std::string text =
      std::string("usage: ") + kProgramName +
      " INPUT -f FORMAT [-o OUTPUT] [options]\n"
      "\n"
      "Writes what the Glyphwright editor exports, byte for byte, without its "
      "window.\n"
      "INPUT is a font (any file; .fnt), a set (.set), all sets (.sets), a view (.ved),\n"
      "colours (.col), a project (.proj) or a picture (.png, .bmp): a font sheet as the\n"
      "image export saves it at any scale, read in --mode and --colours, or with\n"
      "--screen a screen, whose cells become a font, a view and colours; or a screen of\n"
      "another Atari tool (.gr1, .gr2, .an4, .an5), whose cells, mode and colours become\n"
      "the view's. The file's ending tells them apart. INPUT, --font and --colours may\n"
      "also be a file of an Atari disk image (.atr, .xfd) named IMAGE:NAME.EXT, as\n"
      "disk.atr:FONT.FNT (a .PRO file there is a project), and -o one to write into (a\n"
      "new image is a blank single-density DOS 2.0S disk; a file of that name is\n"
      "replaced).\n"
      "\n"
      "Formats:\n";
  for (const Format& f : Formats()) {
    std::string line = std::string("  ") + f.name;
    line.resize(14, ' ');
    line += f.help;
    line += std::string(" (") + DataName(f.data) + " input, " + f.ending + ")";
    text += line + "\n";
  }
  text +=
      "A project is the input of any of them, --slot picking its font; png and bmp of\n"
      "a project are the font sheet, or the screen with --region or --screen.\n"
      "\n"
      "Options:\n"
      "  -f, --format FORMAT  one of the formats above\n"
      "  -o, --output FILE    the file to write, - for standard output; without it the\n"
      "                       input's name with the format's ending\n"
      "  --name LABEL         the label of " +
      LabelledTargetNames() +
      " (default: the font's name\n"
      "                       made into one: letters, digits and _, and _ in front of\n"
      "                       a word the format's tool keeps for itself)\n"
      "  --scale 1-4          the scale of a picture written (default 1); a picture\n"
      "                       read is of the scale its size gives\n"
      "  --mode MODE          font or gfx: the display mode of a picture written or\n"
      "                       read, or of xex (ANTIC mode 2 or 4) (default font); or\n"
      "                       antic2, antic4, antic5, antic6 or antic7: the ANTIC mode\n"
      "                       of a screen picture or xex (font = antic2, gfx = antic4;\n"
      "                       default the input's)\n"
      "  --colours FILE       the colours of a picture written or read, or of xex, from a\n"
      "                       .col file or a project (default: those of a project INPUT,\n"
      "                       else the editor's start-up colours)\n"
      "  --set N              the set 1-100 of a .bin from sets (default 1)\n"
      "  --region X,Y,W,H     the view region of bin, char, xex and a screen picture;\n"
      "                       X + W below 60, Y + H below 40; xex at most the mode's\n"
      "                       screen, 40 x 24 in antic2 and antic4, 40 x 12 in\n"
      "                       antic5, 20 x 24 in antic6, 20 x 12 in antic7 (its\n"
      "                       default the whole screen); a screen picture without it\n"
      "                       the whole 60 x 40 map. From a project, bin is of the\n"
      "                       view with it and of a set without it\n"
      "  --screen             a picture INPUT read as a screen: equal cells one glyph,\n"
      "                       the colours the registers (else a picture is a font sheet)\n"
      "  --font FILE          the font of a set or view .bin, of xex or of a screen\n"
      "                       picture: a font file or a project (default: that of a\n"
      "                       project INPUT, else the built-in Atari font)\n"
      "  --slot 1-10          the font slot of a project given as INPUT, --font or\n"
      "                       --colours (default 1)\n"
      "  --palette P          the colours of pictures, colour files and projects written\n"
      "                       and of a screen picture read: builtin, pal, ntsc or a\n"
      "                       palette file of 768 bytes (default: a project INPUT's,\n"
      "                       else builtin)\n"
      "  --offset N           where the 1024 bytes of a font INPUT start (decimal, or\n"
      "                       hexadecimal after $ or 0x); in a program (.xex) the\n"
      "                       address its segments load to, as --find-fonts lists them\n"
      "  --list               lists the files of a disk image INPUT, writing nothing\n"
      "  --find-fonts         lists the most font-like 1024-byte windows of INPUT, best\n"
      "                       first, with their offsets and scores (0-100); CHBAS marks\n"
      "                       the font a program shows\n"
      "  -h, --help           this text\n"
      "  --version            the program's version\n"
      "\n"
      "Exit status: 0 written, 1 an input that cannot be read or is of the wrong kind, a\n"
      "region larger than the Atari screen, or an output that cannot be written, 2 a\n"
      "command line that does not make sense.\n";
  return text;
}

int RunConvert(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  Result<Options> parsed = ParseOptions(args);
  if (!parsed) {
    err << kProgramName << ": " << parsed.reason() << "\n" << Usage();
    return kExitUsage;
  }
  Options o = *std::move(parsed);
  if (o.help) {
    out << HelpText();
    return kExitOk;
  }
  if (o.version) {
    out << kProgramName << " " << GW_VERSION << "\n";
    return kExitOk;
  }

  if (o.list) return ListImage(o, out, err);
  if (o.findFonts) return ListFonts(o, out, err);

  const InputKind& input = InputKindOf(o);
  const Result<const Format*> picked = PickFormat(o, input);
  if (!picked) {
    err << kProgramName << ": " << picked.reason() << "\n" << Usage();
    return kExitUsage;
  }
  const Format& format = **picked;
  const bool projectGiven = IsProject(o.input) || ((o.given & kFont) && IsProject(o.font)) ||
                            ((o.given & kColours) && IsProject(o.colours));
  if (const unsigned bit = UnusedOption(o, format, input, projectGiven)) {
    const std::string why = bit == kSlot ? " without a project" : "";
    err << kProgramName << ": -f " << format.name << " does not take "
        << OptionName(static_cast<OptionBit>(bit)) << why << "\n"
        << Usage();
    return kExitUsage;
  }
  if ((o.given & kName) && IsReservedLabel(o.name, format.variant)) {
    err << kProgramName << ": --name " << o.name << " is a word " << format.name
        << " keeps for itself; choose another label\n"
        << Usage();
    return kExitUsage;
  }
  if (format.data == Data::View && !(o.given & kRegion)) {
    if (!format.defaultRegion) {
      err << kProgramName << ": -f " << format.name << " needs --region X,Y,W,H\n" << Usage();
      return kExitUsage;
    }
    o.region = *format.defaultRegion;
    if (format.screenRegion) o.region = ScreenRegion(ScreenModeOf(o, kAsDisplayMode));
  }
  if (const std::string refused =
          format.refuse ? format.refuse(o, ScreenModeOf(o, kAsDisplayMode)) : "";
      !refused.empty()) {
    err << kProgramName << ": " << refused << "\n";
    return kExitFailed;
  }
  // A file of a disk image writes beside the image by default.
  const std::string output =
      o.output ? *o.output : DefaultOutput(NameOfInput(o.input), format.ending);
  DiskFilePath outputDisk;
  const bool intoImage = output != "-" && SplitDiskFilePath(output, outputDisk);
  if (intoImage) {
    if (const auto name = DiskFileName(outputDisk.name); !name) {
      err << kProgramName << ": -o " << output << ": " << name.reason() << "\n" << Usage();
      return kExitUsage;
    }
  }
  for (const std::string& read : {o.input, o.font, o.colours}) {
    if (output == "-" || read.empty() || !SameFile(output, read)) continue;
    err << kProgramName << ": " << output << ": is an input; name another output with -o\n"
        << Usage();
    return kExitUsage;
  }

  AppState st;
  std::vector<std::string> notes;
  const Result<void> loaded = LoadInputs(st, o, input, notes);
  for (const std::string& note : notes) err << kProgramName << ": " << note << "\n";
  if (!loaded) {
    err << kProgramName << ": " << loaded.reason() << "\n";
    return kExitFailed;
  }
  // Without --mode the input's own screen mode may be another than the one checked above.
  if (!(o.given & kMode) && st.screenMode != kAsDisplayMode) {
    const AnticMode& mode = ScreenModeOf(o, st.screenMode);
    if (format.screenRegion && !(o.given & kRegion)) o.region = ScreenRegion(mode);
    if (const std::string refused = format.refuse ? format.refuse(o, mode) : ""; !refused.empty()) {
      err << kProgramName << ": " << refused << "\n";
      return kExitFailed;
    }
  }
  if (const std::string refused =
          ScreenPictureRefusal(o, format, st.view, ScreenModeOf(o, st.screenMode));
      !refused.empty()) {
    err << kProgramName << ": " << refused << "\n";
    return kExitFailed;
  }
  const std::optional<Bytes> bytes = format.encode(st, o, format.variant);
  if (!bytes) {
    err << kProgramName << ": " << output << ": the picture could not be encoded\n";
    return kExitFailed;
  }

  if (output == "-") {
    out.write(reinterpret_cast<const char*>(bytes->data()),
              static_cast<std::streamsize>(bytes->size()));
    out.flush();
    if (!out) {
      err << kProgramName << ": standard output: cannot be written\n";
      return kExitFailed;
    }
    return kExitOk;
  }
  if (intoImage) {
    if (const Result<void> saved = SaveIntoImage(outputDisk, *bytes); !saved) {
      err << kProgramName << ": " << saved.reason() << "\n";
      return kExitFailed;
    }
    return kExitOk;
  }
  const SaveResult saved = SaveFileAtomically(output, *bytes);
  if (!saved) {
    err << kProgramName << ": " << output << ": cannot be written: " << saved.reason << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace gw::cli
