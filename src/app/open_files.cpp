#include "app/open_files.h"

#include <algorithm>
#include <span>

#include "colour/colour_files.h"
#include "colour/colour_panel.h"
#include "context/main_window.h"
#include "context/font_slot.h"
#include "context/file_kinds.h"
#include "files/file_name.h"
#include "files/quoted_text.h"
#include "formats/atari_dos.h"
#include "formats/file_input.h"
#include "font/disk_windows.h"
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

namespace gw {

void OpenFromDiskImage(App& app) {
  AppState& st = app.st;
  const auto chosen = ChooseDiskFile(app, "Open from disk image (.atr, .xfd)");
  if (!chosen) return;
  // Named as a file beside the image, so that a save offers that rather than the image.
  const std::string path = DiskFileBesideImage(chosen->imagePath, chosen->name);
  FileKind kind = FileKindOf(KindNameOfDiskFile(chosen->name));
  // Pictures are imported through their menu items; any other file is a font.
  if (kind == FileKind::Unknown || kind == FileKind::FontSheet || kind == FileKind::ScreenPicture)
    kind = FileKind::Font;
  const int slot = kind == FileKind::DualFont ? st.dualFirstSlot : st.currentSlot;
  if (kind == FileKind::DualFont && slot >= kSlots) {
    app.dialogs.Message("Error!", "A dual font needs two slots, and slot " +
                                      std::to_string(kSlots) + " is the last");
    return;
  }
  const std::span<const std::uint8_t> bytes(chosen->bytes);
  const Result<InputChange> change =
      DecodeInput(kind, bytes.first(std::min(bytes.size(), InputReadSize(kind))),
                  {path, slot, st.displayMode, st.colours});
  if (!change) {
    app.dialogs.Message(kind == FileKind::View ? "Error..." : "Error!", change.reason());
    return;
  }
  (*change)(st);
  switch (kind) {
    case FileKind::Font:
      ShowFontName(app);
      break;
    case FileKind::Colours:
      RefreshColourPanel(app);
      break;
    case FileKind::View:
      if (!st.ViewEditorOpen()) OpenViewEditor(app);
      DrawViewEditorWindow(app);
      break;
    case FileKind::Project:
      // Its colours and slot 1 current, as an opened project shows; with no file of its own
      // to save to, a save asks where.
      RefreshColourPanel(app);
      app.gui.SetText(st.mainWindow, mw::kFontLabel, "1");
      ShowFontName(app);
      st.projectPath.clear();
      app.gui.SetStatusText(st.mainWindow, mw::kProjectField, "Project: ");
      break;
    default:
      break;
  }
  RedrawAll(app);
}

}  // namespace gw
