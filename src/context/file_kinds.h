#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/dialogs.h"

namespace gw {

// The program's kinds of input file. Each has a row in the table of file kinds below, which the
// main window, the command line, drops and the converter all read; how the bytes of each kind
// become state is DecodeInput of formats/file_input.h, which both programs call.
enum class FileKind {
  Unknown,  // an ending of no row
  Font,
  DualFont,
  Set,
  AllSets,
  Colours,
  View,
  Project,
  FontSheet,      // a picture of a font sheet, as the image export saves it
  ScreenPicture,  // a picture read as a screen: its cells a font, a view and colours
  AtariScreen,    // a screen of another Atari tool (.gr1, .gr2, .an4, .an5): cells, colours
};

// What of the state a file holds, or a converter format writes: the current slot's font, the
// current set (or all sets), the view, the colours, or the whole project.
enum class Data { Font, Set, View, Colours, Project };
constexpr unsigned DataBit(Data d) {
  return 1u << static_cast<unsigned>(d);
}

// A row of the table of file kinds.
struct FileKindRow {
  FileKind kind;
  const char* ending;  // compared in any case; "" for a kind no ending chooses
  const char* what;    // for the converter's messages: "a font", "a view"
  unsigned data;       // DataBit of each Data the file holds
  // What the main window makes of a file of the kind, named on the command line or dropped on
  // it, as --help says it ("a set, into set 1"); nullptr for a kind it does not open.
  const char* opens;
  bool converterReads;        // the converter reads it as this kind, else as a font
  bool readInModeAndColours;  // a picture: read in a display mode and in the colours
};

// Every row, in the order the main window lists the endings it takes.
std::span<const FileKindRow> FileKindRows();

// The row of a kind; that of Unknown is a row with no ending that nothing opens.
const FileKindRow& RowOf(FileKind kind);

// The kind the ending of `path` names, compared in any case; Unknown for any other ending.
FileKind FileKindOf(std::string_view path);

// The endings of the files the main window opens, in lower case, as a window description
// lists the files it takes by drag and drop.
std::vector<std::string> OpenableEndings();

// Why the file at `path` cannot be read, in the system's words ("No such file or directory").
std::string UnreadableReason(const std::string& path);

// The "Error!" box for a file the program cannot open: names the file, then the reason.
void ReportCannotOpen(ui::Dialogs& dialogs, const std::string& path, const std::string& reason);

}  // namespace gw
