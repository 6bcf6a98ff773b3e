#include "cli/inputs.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "files/file_name.h"
#include "files/read_file.h"
#include "formats/colour_file.h"
#include "formats/font_file.h"
#include "formats/project_format.h"
#include "formats/screen_picture.h"
#include "formats/set_file.h"
#include "formats/view_file.h"
#include "pictures/font_sheet_reader.h"
#include "pictures/picture_decoder.h"
#include "pictures/screen_picture_reader.h"
#include "stores/display_mode.h"

namespace gw::cli {

namespace {

// The font goes into the current slot, which takes the file's name as the editor's load does.
// A picture of a kind the converter does not read is refused rather than taken for glyphs.
std::optional<std::string> LoadFont(AppState& st, const std::string& path,
                                    std::span<const std::uint8_t> bytes, const Options&) {
  if (const char* kind = UnreadPictureKind(bytes))
    return std::string("this file is a ") + kind +
           " picture, not a font; pictures are read as PNG or BMP";
  st.rawFont = DecodeFontFile(bytes);
  UnpackFont(st.fonts, st.currentSlot, st.rawFont);
  st.fontNames[st.currentSlot] = {FileNamePart(path), path};
  return std::nullopt;
}

std::optional<std::string> LoadSet(AppState& st, const std::string&,
                                   std::span<const std::uint8_t> bytes, const Options&) {
  const auto set = DecodeSetFile(bytes);
  if (!set) return "this file is not GWR set data";
  st.sets.Set(st.currentSet) = *set;
  return std::nullopt;
}

std::optional<std::string> LoadSets(AppState& st, const std::string&,
                                    std::span<const std::uint8_t> bytes, const Options&) {
  const auto sets = DecodeAllSetsFile(bytes);
  if (!sets) return "this file is not GWR sets data";
  st.sets = *sets;
  return std::nullopt;
}

std::optional<std::string> LoadView(AppState& st, const std::string&,
                                    std::span<const std::uint8_t> bytes, const Options&) {
  const auto view = DecodeViewFile(bytes);
  if (!view) return "this file is not View Editor data";
  st.view = *view;
  return std::nullopt;
}

// Opening the project makes slot 1 current; stepping to the chosen slot brings its colours.
std::optional<std::string> LoadProjectFile(AppState& st, const std::string&,
                                           std::span<const std::uint8_t> bytes, const Options& o) {
  const auto project = DecodeProject(bytes);
  if (!project) return "this file is not project GWR";
  ApplyProject(st, *project);
  ExchangeSlotColours(st, 1, o.slot);
  st.currentSlot = o.slot;
  return std::nullopt;
}

std::optional<std::string> LoadColours(AppState& st, const std::string&,
                                       std::span<const std::uint8_t> bytes, const Options&) {
  const auto colours = DecodeColourFile(bytes);
  if (!colours) return "this file is not GWR color data";
  st.colours = *colours;
  StoreSlotColours(st);
  return std::nullopt;
}

// The editor's sentence as the clause after the file name: "the picture is ...".
std::string AsClause(std::string what) {
  if (!what.empty() && what.back() == '.') what.pop_back();
  if (what.size() > 1 && what[0] >= 'A' && what[0] <= 'Z' && !(what[1] >= 'A' && what[1] <= 'Z'))
    what[0] = static_cast<char>(what[0] - 'A' + 'a');
  return what;
}

// A picture of a font sheet becomes the current slot's font, read in --mode and in the colours
// loaded before it, as "Import image..." reads it; the slot keeps its name.
std::optional<std::string> LoadSheet(AppState& st, const std::string&,
                                     std::span<const std::uint8_t> bytes, const Options& o) {
  if (o.modeAntic != 0 && o.modeAntic != ModeOf(o.mode).antic)
    return "a font sheet is read in font or gfx, not in antic" + std::to_string(o.modeAntic);
  const SheetFont sheet = ReadFontSheet(bytes, ModeOf(o.mode), st.colours);
  if (!sheet.font) return AsClause(sheet.error);
  st.displayMode = o.mode;
  st.rawFont = *sheet.font;
  UnpackFont(st.fonts, st.currentSlot, st.rawFont);
  return std::nullopt;
}

// A screen picture becomes the current slot's font, the view and the colours, read in --mode
// over the colours loaded before it, as "Import Screen Picture..." reads it.
std::optional<std::string> LoadScreen(AppState& st, const std::string&,
                                      std::span<const std::uint8_t> bytes, const Options& o) {
  const AnticMode& mode = ScreenModeOf(o, kAsDisplayMode);
  const ScreenRead read = ReadScreenPicture(bytes, mode, st.colours);
  if (!read.screen) return AsClause(read.error);
  st.displayMode = o.mode;
  st.screenMode = &mode == &ModeOf(o.mode) ? kAsDisplayMode : ScreenMode{mode.antic};
  ApplyScreen(st, *read.screen);
  return std::nullopt;
}

constexpr unsigned kSheetOptions = kMode | kColours;
constexpr unsigned kAll = DataBit(Data::Font) | DataBit(Data::Set) | DataBit(Data::View) |
                          DataBit(Data::Colours) | DataBit(Data::Project);

// A picture read with --screen, whatever its ending.
const InputKind kScreenInput = {
    "",
    "a screen picture",
    DataBit(Data::Font) | DataBit(Data::View) | DataBit(Data::Colours) | DataBit(Data::Project),
    kMaxScreenFileSize,
    kSheetOptions | kScreen,
    LoadScreen};

const InputKind kInputs[] = {
    {".proj", "a project", kAll, kProjectMaxSize, 0, LoadProjectFile},
    {".sets", "all sets", DataBit(Data::Set), kAllSetsFileSize, 0, LoadSets},
    {".set", "a set", DataBit(Data::Set), kSetFileSize, 0, LoadSet},
    {".ved", "a view", DataBit(Data::View), kViewFileSize, 0, LoadView},
    {".col", "colours", DataBit(Data::Colours), kColourFileSize, 0, LoadColours},
    {".png", "a picture", DataBit(Data::Font), kMaxSheetFileSize, kSheetOptions, LoadSheet},
    {".bmp", "a picture", DataBit(Data::Font), kMaxSheetFileSize, kSheetOptions, LoadSheet},
    // Any other ending: the editor loads any file as a font.
    {"", "a font", DataBit(Data::Font), kRawFontSize, 0, LoadFont},
};

// Why a file could not be read, in the system's words where it has them.
std::string ReadProblem(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return "is a folder";
  if (!S_ISREG(info.st_mode)) return "is not a regular file";
  return "cannot be read";
}

// Reads the file and hands it to the kind's loader.
std::optional<Failure> Load(AppState& st, const std::string& path, const InputKind& kind,
                            const Options& o) {
  const auto bytes = ReadFileStart(path, kind.readBytes);
  if (!bytes) return Failure{path, ReadProblem(path)};
  if (auto wrong = kind.load(st, path, *bytes, o)) return Failure{path, *wrong};
  return std::nullopt;
}

}  // namespace

const char* DataName(Data d) {
  switch (d) {
    case Data::Font:
      return "font";
    case Data::Set:
      return "sets";
    case Data::View:
      return "view";
    case Data::Colours:
      return "colours";
    case Data::Project:
      return "project";
  }
  return "";
}

const InputKind& InputKindOf(const std::string& path) {
  for (const InputKind& kind : kInputs)
    if (EndsWithNoCase(path, kind.ending)) return kind;  // "" ends every name
  return kInputs[std::size(kInputs) - 1];
}

const InputKind& InputKindOf(const Options& o) {
  const InputKind& kind = InputKindOf(o.input);
  return (o.given & kScreen) && kind.load == LoadSheet ? kScreenInput : kind;
}

bool IsProject(const std::string& path) {
  return &InputKindOf(path) == &InputKindOf(".proj");
}

std::optional<Failure> LoadInputs(AppState& st, const Options& o, const InputKind& input) {
  const auto loadColours = [&]() -> std::optional<Failure> {
    if (!(o.given & kColours)) return std::nullopt;
    if (IsProject(o.colours)) {
      // The colours the editor shows on the chosen slot after opening the project.
      AppState project;
      if (auto failure = Load(project, o.colours, InputKindOf(".proj"), o)) return failure;
      st.colours = project.colours;
      StoreSlotColours(st);
      return std::nullopt;
    }
    return Load(st, o.colours, InputKindOf(".col"), o);
  };
  const bool readInColours = (input.options & kColours) != 0;

  st.currentSet = o.set;
  if (readInColours)
    if (auto failure = loadColours()) return failure;
  if (auto failure = Load(st, o.input, input, o)) return failure;

  if (o.given & kFont) {
    if (IsProject(o.font)) {
      // The chosen slot's font and name, as the editor shows them after opening the project.
      AppState project;
      if (auto failure = Load(project, o.font, InputKindOf(".proj"), o)) return failure;
      PackFont(project.fonts, -1, project.currentSlot, st.rawFont);
      UnpackFont(st.fonts, st.currentSlot, st.rawFont);
      st.fontNames[st.currentSlot] = project.fontNames[project.currentSlot];
    } else if (auto failure = Load(st, o.font, InputKindOf(""), o)) {
      return failure;
    }
  }

  if (!readInColours) return loadColours();
  return std::nullopt;
}

}  // namespace gw::cli
