#include "context/file_kinds.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_name.h"
#include "files/quoted_text.h"

namespace gw {

namespace {

constexpr unsigned kAllData = DataBit(Data::Font) | DataBit(Data::Set) | DataBit(Data::View) |
                              DataBit(Data::Colours) | DataBit(Data::Project);

// One row for each kind of input file. A new kind (a disk image, an Atari program) is a row
// here and its reader in formats/file_input.cpp; if the main window opens it, OpenFiles of
// app/open_files.cpp says where it goes.
constexpr FileKindRow kRows[] = {
    // kind, ending, what, data, opens, converter reads, read in mode and colours
    {FileKind::Font, ".fnt", "a font", DataBit(Data::Font),
     "a font, into font slot 1, 2, ... in the order given", true, false},
    // The converter reads a dual font as a font, of its first half.
    {FileKind::DualFont, ".fn2", "a dual font", DataBit(Data::Font),
     "a dual font, into font slots 1 and 2", false, false},
    {FileKind::Set, ".set", "a set", DataBit(Data::Set), "a set, into set 1", true, false},
    {FileKind::AllSets, ".sets", "all sets", DataBit(Data::Set), "all hundred sets", true, false},
    {FileKind::Colours, ".col", "colours", DataBit(Data::Colours), "the colours", true, false},
    {FileKind::View, ".ved", "a view", DataBit(Data::View), "the view map", true, false},
    {FileKind::Project, ".proj", "a project", kAllData,
     "a project, which becomes the current project file", true, false},
    {FileKind::FontSheet, ".png", "a picture", DataBit(Data::Font), nullptr, true, true},
    {FileKind::FontSheet, ".bmp", "a picture", DataBit(Data::Font), nullptr, true, true},
    // Screens of other Atari tools, which "Load View..." opens too; each sets the screen mode.
    {FileKind::AtariScreen, ".gr1", "an Atari screen", DataBit(Data::View) | DataBit(Data::Colours),
     nullptr, true, false},
    {FileKind::AtariScreen, ".gr2", "an Atari screen", DataBit(Data::View) | DataBit(Data::Colours),
     nullptr, true, false},
    {FileKind::AtariScreen, ".an4", "an Atari screen", DataBit(Data::View) | DataBit(Data::Colours),
     nullptr, true, false},
    {FileKind::AtariScreen, ".an5", "an Atari screen", DataBit(Data::View) | DataBit(Data::Colours),
     nullptr, true, false},
    // A picture the converter reads with --screen, or "Import Screen Picture..." reads.
    {FileKind::ScreenPicture, "", "a screen picture", kAllData & ~DataBit(Data::Set), nullptr, true,
     true},
};

constexpr FileKindRow kUnknown = {FileKind::Unknown, "", "", 0, nullptr, false, false};

}  // namespace

std::span<const FileKindRow> FileKindRows() {
  return kRows;
}

const FileKindRow& RowOf(FileKind kind) {
  for (const FileKindRow& row : kRows)
    if (row.kind == kind) return row;
  return kUnknown;
}

FileKind FileKindOf(std::string_view path) {
  for (const FileKindRow& row : kRows)
    if (*row.ending != '\0' && EndsWithNoCase(path, row.ending)) return row.kind;
  return FileKind::Unknown;
}

std::vector<std::string> OpenableEndings() {
  std::vector<std::string> endings;
  for (const FileKindRow& row : kRows)
    if (row.opens) endings.emplace_back(row.ending);
  return endings;
}

std::string UnreadableReason(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(st.st_mode)) return "Not a regular file";
  if (::access(path.c_str(), R_OK) != 0) return std::strerror(errno);
  return "The file cannot be read";
}

void ReportCannotOpen(ui::Dialogs& dialogs, const std::string& path, const std::string& reason) {
  dialogs.Message("Error!", "Cannot open " + Quoted(path) + "\n" + reason);
}

}  // namespace gw
