/*
 * Opens a file out of an Atari disk image, or saves one into it, through a modal window. Both ways
 * ask for the image with a file dialog, read it with ReadImageOrReport, then run the window with a
 * fill step that sets its widgets and a handler that turns events into a DiskAction by a route
 * table. Fill and handler capture the caller's locals by reference, and the chosen file comes back
 * that way. When saving, the new image is built in memory and the file on disk changes only in the
 * last step, SaveOrReport.
 */
#include "font/disk_windows.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "context/file_kinds.h"
#include "context/modal_window.h"
#include "files/file_name.h"
#include "files/quoted_text.h"
#include "files/read_file.h"
#include "files/save_report.h"
#include "formats/atari_dos.h"
#include "formats/disk_image.h"
#include "formats/font_file.h"

namespace gw {

namespace {

// Captions and their patterns alternate between the bars. The order matters: SaveToDiskImage takes
// index 0 to be the disk image pair.
constexpr const char* kImagePatterns = "Disk image (*.atr, *.xfd)|*.atr;*.xfd|All files (*.*)|*.*";
// The largest image read: 65535 sectors of 256 bytes and a header.
constexpr std::size_t kMaxImageBytes = static_cast<std::size_t>(kMaxDiskSectors) * 256 + kAtrHeaderSize;

// What a routed event asks for. Nothing is for a widget that has a route but needs no work.
enum class DiskAction { Nothing, Choose, Ok, Cancel };

constexpr Route<DiskAction> kOpenRoutes[] = {
    {RouteFrom::Widget, dk::kFiles, DiskAction::Choose},
    {RouteFrom::Widget, dk::kOk, DiskAction::Ok},
    {RouteFrom::Widget, dk::kCancel, DiskAction::Cancel},
};
// The name field is routed to Nothing because its text is read only when OK is handled.
constexpr Route<DiskAction> kSaveRoutes[] = {
    {RouteFrom::Widget, dk::kFiles, DiskAction::Choose},
    {RouteFrom::Widget, dk::kName, DiskAction::Nothing},
    {RouteFrom::Widget, dk::kOk, DiskAction::Ok},
    {RouteFrom::Widget, dk::kCancel, DiskAction::Cancel},
};

// Used on reasons that start a line of a message. The cast to unsigned char keeps toupper defined
// for bytes above 127.
std::string Capitalised(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

// A file as the window's list shows it, in a font whose spaces do not line columns up.
std::string FileEntry(const DiskFile& f) {
  // A negative byte count shows as broken: 3 sectors and -1 bytes give "NAME   (3 sectors,
  // broken)".
  return f.name + "   (" + std::to_string(f.sectors) + (f.sectors == 1 ? " sector, " : " sectors, ") +
         (f.bytes >= 0 ? std::to_string(f.bytes) + " bytes)" : "broken)");
}

// For "a/disk.atr" with one file and 600 free sectors this gives "disk.atr: 1 file, 600 free
// sectors".
std::string InfoLine(const std::string& imagePath, const std::vector<DiskFile>& files,
                     const DiskSummary& summary) {
  return FileNamePart(imagePath, kFolderSeparator) + ": " + std::to_string(files.size()) +
         (files.size() == 1 ? " file, " : " files, ") + std::to_string(summary.freeSectors) +
         " free sectors";
}

// The image at `path`, its files and what it has free; an "Error!" box when it cannot be read.
struct ReadImage {
  DiskImage image;
  std::vector<DiskFile> files;
  DiskSummary summary;
};
std::optional<ReadImage> ReadImageOrReport(App& app, const std::string& path) {
  // One byte over the limit is asked for, since ReadFileStart cuts a longer file without saying
  // so: only the extra byte tells a file that is too large from one exactly at the limit.
  const auto bytes = ReadFileStart(path, kMaxImageBytes + 1);
  if (!bytes) {
    ReportCannotOpen(app.dialogs, path, UnreadableReason(path));
    return std::nullopt;
  }
  auto image = DecodeDiskImage(*bytes);
  // The size is tested even when decoding succeeds, as the start of an oversized file may decode
  // by itself.
  if (!image || bytes->size() > kMaxImageBytes) {
    ReportCannotOpen(app.dialogs, path,
                     "This is no Atari disk image: " +
                         (image ? std::string("it is larger than any") : image.reason()));
    return std::nullopt;
  }
  auto files = ListDiskFiles(*image);
  auto summary = SummariseDisk(*image);
  if (!files || !summary) {
    ReportCannotOpen(app.dialogs, path, Capitalised(files.reason()));
    return std::nullopt;
  }
  return ReadImage{std::move(*image), std::move(*files), *summary};
}

bool Exists(const std::string& path) {
  // With an error_code nothing is thrown, and a path that cannot be looked at counts as not there.
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

// Both windows share one layout. Saving adds a row for the name, so the buttons move down from y
// 70 to 100 and the height grows from 100 to 130.
ui::WindowDesc DiskImageDesc(int x, int y, bool saving) {
  using K = ui::WidgetKind;
  ui::WindowDesc d;
  d.modal = true;
  d.title = saving ? kDiskSaveTitle : kDiskOpenTitle;
  d.x = x;
  d.y = y;
  d.width = 400;
  d.height = saving ? 130 : 100;
  d.widgets = {
      ui::MakeWidget(K::Text, dk::kInfo, 10, 10, 380, 20, ""),
      ui::MakeWidget(K::ComboBox, dk::kFiles, 10, 35, 380, 22, ""),
  };
  int buttons = 70;
  if (saving) {
    d.widgets.push_back(ui::MakeWidget(K::Text, dk::kNameLabel, 10, 67, 50, 20, "Name:"));
    d.widgets.push_back(ui::MakeWidget(K::TextEditor, dk::kName, 60, 65, 150, 24, ""));
    buttons = 100;
  }
  d.widgets.push_back(
      ui::MakeWidget(K::Button, dk::kOk, 220, buttons, 80, 22, saving ? "Save" : "Open"));
  d.widgets.push_back(ui::MakeWidget(K::Button, dk::kCancel, 310, buttons, 80, 22, "Cancel"));
  return d;
}

// Taken from the same tables the handlers search, so the ids and the handled events cannot drift
// apart.
std::vector<RouteId> DiskImageRouteIds(bool saving) {
  return saving ? RouteIdsOf(kSaveRoutes) : RouteIdsOf(kOpenRoutes);
}

// Keeps letters, made upper-case, and digits after the first letter, up to eight characters, then
// adds the ending as given. "my-font 2.fnt" gives "MYFONT2" and the ending; "123.fnt" has no
// letter to start with, so it falls back to "FONT".
std::string ProposedDiskName(const std::string& fileName, const std::string& ending) {
  std::string base = FileNamePart(fileName, kFolderSeparator);
  const std::size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.resize(dot);
  std::string name;
  for (char c : base) {
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9' && !name.empty())) && name.size() < 8)
      name += u;
  }
  if (name.empty()) name = "FONT";
  return name + ending;
}

std::optional<DiskFileChoice> ChooseDiskFile(App& app, const std::string& title) {
  const ui::FileAnswer answer = app.dialogs.OpenFile({title, "", kImagePatterns, 0});
  // Set before the path is tested, because the dialog has closed whether or not a file was picked.
  app.st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return std::nullopt;
  return ChooseFileOfImage(app, answer.path);
}

std::optional<DiskFileChoice> ChooseFileOfImage(App& app, const std::string& imagePath) {
  const auto read = ReadImageOrReport(app, imagePath);
  if (!read) return std::nullopt;
  if (read->files.empty()) {
    app.dialogs.Message("Error!", "The disk image " + Quoted(imagePath) + " holds no files.");
    return std::nullopt;
  }
  // Filled by the handler just before it closes the window; still empty after Cancel, so the
  // caller gets nullopt.
  std::optional<DiskFileChoice> chosen;
  ui::Gui& gui = app.gui;
  const ui::Point at = MainWindowPosition(app);
  auto fill = [&](ui::WindowId win) {
    gui.SetText(win, dk::kInfo, InfoLine(imagePath, read->files, read->summary));
    // Items go in the order of read->files, so that the selected index is also the index into that
    // vector.
    for (const DiskFile& f : read->files) gui.AddItem(win, dk::kFiles, FileEntry(f));
    gui.SetSelected(win, dk::kFiles, 0);
  };
  auto handle = [&](ui::WindowId win, const ui::Event& e) {
    if (e.kind == ui::EventKind::Close) return ui::Reply::Close;
    const Route<DiskAction>* route = FindRoute(kOpenRoutes, e);
    if (!route) return ui::Reply::Continue;
    if (route->action == DiskAction::Cancel) return ui::Reply::Close;
    // Choosing an entry needs no work here: the selection is read when Open is pressed.
    if (route->action != DiskAction::Ok) return ui::Reply::Continue;
    const int index = gui.Selected(win, dk::kFiles);
    if (index < 0 || index >= static_cast<int>(read->files.size())) return ui::Reply::Continue;
    const DiskFile& file = read->files[index];
    // The file is read while the window is still open, so that after a failure the user can pick
    // another one.
    auto bytes = ReadDiskFile(read->image, file.name);
    if (!bytes) {
      app.dialogs.Message("Error!", "Cannot open " + file.name + " of " + Quoted(imagePath) + "\n" +
                                        Capitalised(bytes.reason()));
      return ui::Reply::Continue;
    }
    chosen = DiskFileChoice{imagePath, file.name, std::move(*bytes)};
    return ui::Reply::Close;
  };
  RunModalWindow(app, DiskImageDesc(at.x + 200, at.y + 150, false), MainWhileModal::Disabled,
                 fill, handle);
  return chosen;
}

// Nothing is written until OK has passed every check. A bad name, a declined replacement or a
// failed write returns Continue, which keeps the window and the typed name for another try.
void SaveToDiskImage(App& app, const std::string& title, const std::string& proposed,
                     std::span<const std::uint8_t> bytes) {
  const ui::FileAnswer answer = app.dialogs.SaveFile({title, "", kImagePatterns, 0});
  app.st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  std::string path = answer.path;
  // With the disk image pattern, "disk" becomes "disk.atr" while "disk.XFD" stays. With the other
  // pattern the name is kept as it was given.
  if (answer.patternIndex == 0 && !EndsWithNoCase(path, ".atr") && !EndsWithNoCase(path, ".xfd"))
    path = WithEnding(path, ".atr");

  // What the window lists: the image as it is now, or a new blank one.
  std::optional<ReadImage> shown;
  // Tested after the ending is added, since that is the name the save writes to.
  if (Exists(path)) {
    shown = ReadImageOrReport(app, path);
    if (!shown) return;
  } else {
    // This image is only in memory; cancelling the window leaves no new file behind.
    const DiskImage blank = BlankDosImage(DiskDensity::Single, ContainerForName(path));
    shown = ReadImage{blank, {}, *SummariseDisk(blank)};
  }

  ui::Gui& gui = app.gui;
  const ui::Point at = MainWindowPosition(app);
  auto fill = [&](ui::WindowId win) {
    gui.SetText(win, dk::kInfo,
                Exists(path) ? InfoLine(path, shown->files, shown->summary)
                             : FileNamePart(path, kFolderSeparator) +
                                   ": a new single-density disk, " +
                                   std::to_string(shown->summary.freeSectors) + " free sectors");
    for (const DiskFile& f : shown->files) gui.AddItem(win, dk::kFiles, FileEntry(f));
    // Without files there is nothing to pick: the selection is -1 and the list is disabled.
    gui.SetSelected(win, dk::kFiles, shown->files.empty() ? -1 : 0);
    gui.SetEnabled(win, dk::kFiles, !shown->files.empty());
    gui.SetText(win, dk::kName, proposed);
  };
  auto handle = [&](ui::WindowId win, const ui::Event& e) {
    if (e.kind == ui::EventKind::Close) return ui::Reply::Close;
    const Route<DiskAction>* route = FindRoute(kSaveRoutes, e);
    if (!route) return ui::Reply::Continue;
    switch (route->action) {
      case DiskAction::Nothing:
        return ui::Reply::Continue;
      case DiskAction::Cancel:
        return ui::Reply::Close;
      case DiskAction::Choose: {
        // Picking a listed file copies its name into the name field, ready to be replaced.
        const int index = gui.Selected(win, dk::kFiles);
        if (index >= 0 && index < static_cast<int>(shown->files.size()))
          gui.SetText(win, dk::kName, shown->files[index].name);
        return ui::Reply::Continue;
      }
      case DiskAction::Ok:
        break;
    }
    // White space at both ends is cut before the name is checked, so " A.FNT " is tried as
    // "A.FNT".
    std::string typed = gui.Text(win, dk::kName);
    while (!typed.empty() && std::isspace(static_cast<unsigned char>(typed.back()))) typed.pop_back();
    while (!typed.empty() && std::isspace(static_cast<unsigned char>(typed.front()))) typed.erase(0, 1);
    const auto name = DiskFileName(typed);
    if (!name) {
      app.dialogs.Message("Error!", Capitalised(name.reason()) + ".");
      return ui::Reply::Continue;
    }
    // The image as it is at this moment, which another program may have changed meanwhile.
    std::optional<ReadImage> now = shown;
    // When no file is at the path, the copy of shown is used, which for a new disk is the blank
    // image.
    if (Exists(path)) {
      now = ReadImageOrReport(app, path);
      if (!now) return ui::Reply::Continue;
    }
    const bool replace = DiskHasFile(now->image, *name);
    if (replace && !app.dialogs.Question("Replace...", "The disk image already holds " + *name +
                                                           ". Replace it?"))
      return ui::Reply::Continue;
    // replace is true here only if the name was found and the user agreed.
    const auto written = WriteDiskFile(now->image, *name, bytes, replace);
    if (!written) {
      app.dialogs.Message("Error!", "Cannot save " + *name + " to " + Quoted(path) + "\n" +
                                        Capitalised(written.reason()) + ".");
      return ui::Reply::Continue;
    }
    if (!SaveOrReport(app.dialogs, path, written->bytes)) return ui::Reply::Continue;
    return ui::Reply::Close;
  };
  RunModalWindow(app, DiskImageDesc(at.x + 200, at.y + 150, true), MainWhileModal::Disabled, fill,
                 handle);
}

void SaveFontToDiskImage(App& app) {
  AppState& st = app.st;
  // The packing comes first because EncodeFontFile reads st.rawFont; what that buffer held before
  // is replaced.
  PackFont(st.fonts, -1, st.currentSlot, st.rawFont);
  const auto bytes = EncodeFontFile(st.rawFont);
  SaveToDiskImage(app, "Save font to disk image (.atr, .xfd)",
                  ProposedDiskName(st.fontNames[st.currentSlot].shortName, ".FNT"), bytes);
}

}  // namespace gw
