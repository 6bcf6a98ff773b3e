#include "cli/inputs.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "context/palette_change.h"
#include "files/file_name.h"
#include "files/read_file.h"
#include "formats/atari_dos.h"
#include "formats/disk_image.h"
#include "formats/file_input.h"
#include "formats/font_finder.h"
#include "pictures/picture_decoder.h"

namespace gw::cli {

namespace {

constexpr std::size_t kMaxImageBytes = static_cast<std::size_t>(kMaxDiskSectors) * 256 + kAtrHeaderSize;

// Reads the file and puts it into the state as the editor does: a font into the current slot
// under the file's name, a project with its slot --slot current, which brings that slot's
// colours. A picture of a kind the converter does not read is refused rather than taken for
// glyphs.
Result<void> Load(AppState& st, const std::string& path, const InputKind& kind, const Options& o,
                  std::vector<std::string>& notes, bool atOffset = false) {
  auto bytes = ReadInput(path, atOffset ? kFontSearchMaxBytes : InputReadSize(kind.kind));
  if (!bytes) return Refuse(bytes.reason());
  if (atOffset) {
    // At the offset --find-fonts lists: of a program, the address its segments load to.
    const FontSource source = FontSourceOf(*bytes);
    if (o.offset >= static_cast<long long>(source.bytes.size()))
      return Refuse(path + ": --offset " + std::to_string(o.offset) + " is past its end (" +
                    std::to_string(source.bytes.size()) + " bytes" +
                    (source.program ? " of memory" : "") + ")");
    const RawFont window = FontWindow(source.bytes, static_cast<std::size_t>(o.offset));
    bytes->assign(window.begin(), window.end());
  }
  if (kind.kind == FileKind::Font)
    if (const char* picture = UnreadPictureKind(*bytes))
      return Refuse(path + ": this file is a " + picture +
                    " picture, not a font; pictures are read as PNG or BMP");
  const Result<InputChange> change = DecodeInput(
      kind.kind, *bytes,
      {NameOfInput(path), st.currentSlot, o.mode, st.colours, ScreenOf(o), st.palette.Colours()});
  if (!change) return Refuse(path + ": " + change.reason());
  if (!change->note.empty()) notes.push_back(path + ": " + change->note);
  (*change)(st);
  if (kind.kind == FileKind::Project) {
    ExchangeSlotColours(st, 1, o.slot);
    st.currentSlot = o.slot;
  }
  return {};
}

}  // namespace

bool NamesDiskFile(const std::string& path, DiskFilePath& out) {
  std::error_code ec;
  return SplitDiskFilePath(path, out) && !std::filesystem::exists(path, ec);
}

Result<DiskImage> ReadDiskImageFile(const std::string& path) {
  const auto bytes = ReadFileStart(path, kMaxImageBytes + 1);
  if (!bytes) return Refuse(path + ": " + UnreadableReason(path));
  auto image = DecodeDiskImage(*bytes);
  if (!image) return Refuse(path + ": this is no Atari disk image: " + image.reason());
  if (bytes->size() > kMaxImageBytes)
    return Refuse(path + ": this is no Atari disk image: it is larger than any");
  return image;
}

Result<std::vector<std::uint8_t>> ReadInput(const std::string& path, std::size_t size) {
  DiskFilePath disk;
  if (!NamesDiskFile(path, disk)) {
    auto bytes = ReadFileStart(path, size);
    if (!bytes) return Refuse(path + ": " + UnreadableReason(path));
    return *std::move(bytes);
  }
  const auto image = ReadDiskImageFile(disk.image);
  if (!image) return Refuse(image.reason());
  auto bytes = ReadDiskFile(*image, disk.name);
  if (!bytes) return Refuse(disk.image + ": " + bytes.reason());
  if (bytes->size() > size) bytes->resize(size);
  return *std::move(bytes);
}

// The name a file of the state takes after the input: a file of a disk image as the file beside
// the image.
std::string NameOfInput(const std::string& path) {
  DiskFilePath disk;
  return NamesDiskFile(path, disk) ? DiskFileBesideImage(disk.image, disk.name) : path;
}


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
  DiskFilePath disk;
  const InputKind& kind =
      RowOf(FileKindOf(NamesDiskFile(path, disk) ? KindNameOfDiskFile(disk.name) : path));
  return kind.converterReads ? kind : RowOf(FileKind::Font);
}

const InputKind& InputKindOf(const Options& o) {
  const InputKind& kind = InputKindOf(o.input);
  return (o.given & kScreen) && kind.kind == FileKind::FontSheet ? RowOf(FileKind::ScreenPicture)
                                                                 : kind;
}

unsigned InputOptions(const InputKind& kind) {
  return (kind.readInModeAndColours ? kMode | kColours : 0u) |
         (kind.kind == FileKind::ScreenPicture ? kScreen | kPalette : 0u) |
         (kind.kind == FileKind::Font ? kOffset : 0u);
}

bool IsProject(const std::string& path) {
  return InputKindOf(path).kind == FileKind::Project;
}

Result<void> LoadInputs(AppState& st, const Options& o, const InputKind& input,
                        std::vector<std::string>& notes) {
  const InputKind& project = RowOf(FileKind::Project);
  std::optional<PaletteChoice> palette;
  if (o.given & kPalette) {
    Result<PaletteChoice> chosen = PaletteOfArgument(o.palette);
    if (!chosen) return Refuse(chosen.reason());
    palette = *std::move(chosen);
  }
  // As a user of the editor would: a screen picture is imported in the palette chosen; every
  // other file is opened first, as the editor opens its command line's files before it shows
  // the palette, which then shows everything.
  if (palette && input.kind == FileKind::ScreenPicture) ChangePalette(st, *palette);
  const auto loadColours = [&]() -> Result<void> {
    if (!(o.given & kColours)) return {};
    if (IsProject(o.colours)) {
      // The colours the editor shows on the chosen slot after opening the project.
      AppState opened;
      if (Result<void> loaded = Load(opened, o.colours, project, o, notes); !loaded) return loaded;
      ChangePalette(opened, st.palette);  // the project's colours in the palette here
      st.colours = opened.colours;
      StoreSlotColours(st);
      return {};
    }
    return Load(st, o.colours, RowOf(FileKind::Colours), o, notes);
  };
  const bool readInColours = input.readInModeAndColours;

  st.currentSet = o.set;
  if (readInColours)
    if (Result<void> loaded = loadColours(); !loaded) return loaded;
  if (Result<void> loaded = Load(st, o.input, input, o, notes, (o.given & kOffset) != 0); !loaded)
    return loaded;

  if (o.given & kFont) {
    if (IsProject(o.font)) {
      // The chosen slot's font and name, as the editor shows them after opening the project.
      AppState opened;
      if (Result<void> loaded = Load(opened, o.font, project, o, notes); !loaded) return loaded;
      PackFont(opened.fonts, -1, opened.currentSlot, st.rawFont);
      UnpackFont(st.fonts, st.currentSlot, st.rawFont);
      st.fontNames[st.currentSlot] = opened.fontNames[opened.currentSlot];
    } else if (Result<void> loaded = Load(st, o.font, RowOf(FileKind::Font), o, notes); !loaded) {
      return loaded;
    }
  }

  if (!readInColours)
    if (Result<void> loaded = loadColours(); !loaded) return loaded;
  if (palette) ChangePalette(st, *palette);
  return {};
}

}  // namespace gw::cli
