#include "app/open_files.h"

#include "colour/colour_files.h"
#include "context/file_kinds.h"
#include "files/file_name.h"
#include "files/quoted_text.h"
#include "font/dual_viewer.h"
#include "font/font_files.h"
#include "project/project_file.h"
#include "sets/set_files.h"
#include "view/view_editor.h"
#include "view/view_file.h"

namespace gw {

namespace {

// Loads one file. When an "Error!" box naming the file is still to be shown, `why` holds its
// reason; an unreadable file leaves the reason to the caller. A font for which no slot is
// left joins `slotless`, named in one box at the end.
LoadResult OpenOne(App& app, const std::string& path, int& nextFontSlot, int firstSlot,
                   std::string& why, std::vector<std::string>& slotless) {
  switch (FileKindOf(path)) {
    case FileKind::Font:
      if (nextFontSlot > kSlots) {
        slotless.push_back(FileNamePart(path, kFolderSeparator));
        return LoadResult::Refused;
      }
      return LoadFontFromFile(app, nextFontSlot++, path);
    case FileKind::DualFont:
      if (firstSlot >= kSlots) {
        why = "A dual font needs two slots, and slot " + std::to_string(kSlots) + " is the last";
        return LoadResult::Refused;
      }
      return LoadDualFontFromFile(app, firstSlot, path);
    case FileKind::Set:
      return LoadSetsFromFile(app, SetFileKind::OneSet, path);
    case FileKind::AllSets:
      return LoadSetsFromFile(app, SetFileKind::AllSets, path);
    case FileKind::Colours:
      return LoadColoursFromFile(app, path);
    case FileKind::View: {
      const LoadResult result = LoadViewFromFile(app, path);
      if (result == LoadResult::Loaded && !app.st.ViewEditorOpen()) OpenViewEditor(app);
      return result;
    }
    case FileKind::Project:
      return LoadProjectFromFile(app, path);
    // Pictures are imported through their menu items, which ask first.
    case FileKind::FontSheet:
    case FileKind::ScreenPicture:
    case FileKind::AtariScreen:
    case FileKind::Unknown:
      break;
  }
  std::string endings;
  for (const std::string& ending : OpenableEndings())
    endings += (endings.empty() ? "" : ", ") + ending;
  why = "This is none of the program's files (" + endings + ")";
  return LoadResult::Refused;
}

}  // namespace

void OpenFiles(App& app, const std::vector<std::string>& paths, int firstSlot) {
  int nextFontSlot = firstSlot;
  std::vector<std::string> slotless;
  for (const std::string& path : paths) {
    std::string why;
    // Among several files, the message a load gives of its own says which file it is about.
    if (paths.size() > 1) app.dialogs.messagePrefix = "Cannot open " + Quoted(path) + "\n";
    const LoadResult result = OpenOne(app, path, nextFontSlot, firstSlot, why, slotless);
    app.dialogs.messagePrefix.clear();
    // Shown before the next file's message box, if any, appears over it.
    if (result == LoadResult::Loaded) RedrawAll(app);
    if (result == LoadResult::Unreadable) why = UnreadableReason(path);
    if (!why.empty()) ReportCannotOpen(app.dialogs, path, why);
  }
  if (slotless.empty()) return;
  std::string names;
  for (const std::string& name : slotless) names += (names.empty() ? "" : ", ") + name;
  app.dialogs.Message("Error!", "No font slot is left after slot " + std::to_string(kSlots) +
                                    " for: " + Quoted(names));
}

}  // namespace gw
