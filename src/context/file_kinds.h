#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/dialogs.h"

namespace gw {

// The program's own kinds of file, told apart by the ending of the name in any case.
enum class FileKind { Unknown, Font, DualFont, Set, AllSets, Colours, View, Project };

// .fnt, .fn2, .set, .sets, .col, .ved, .proj, compared in any case; anything else is Unknown.
FileKind FileKindOf(std::string_view path);

// The endings of the files the main window opens, in lower case, as a window description
// lists the files it takes by drag and drop.
std::vector<std::string> OpenableEndings();

// Why the file at `path` cannot be read, in the system's words ("No such file or directory").
std::string UnreadableReason(const std::string& path);

// The "Error!" box for a file the program cannot open: names the file, then the reason.
void ReportCannotOpen(ui::Dialogs& dialogs, const std::string& path, const std::string& reason);

}  // namespace gw
