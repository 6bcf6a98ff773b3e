/*
 * Loads and saves project files and keeps the windows in step with the project path. A load
 * decodes the whole file into a change before the state is touched, then applies the change,
 * refreshes the windows and takes over the path. A save works out a name, encodes the stores and
 * takes over the name once the file is written.
 */
#include "project/project_file.h"

#include "colour/colour_panel.h"
#include "context/font_slot.h"
#include "context/main_window.h"
#include "files/file_name.h"
#include "files/read_file.h"
#include "files/save_report.h"
#include "formats/file_input.h"

namespace gw {

namespace {

constexpr const char* kSaveTitle = "Save project (.proj)";
constexpr const char* kOpenTitle = "Open project (.proj)";
constexpr const char* kPatterns = "Project (*.proj)|*.proj|All files (*.*)|*.*";
constexpr const char* kEnding = ".proj";
constexpr const char* kDefaultName = "default.proj";

void ShowProjectName(App& app) {
  app.gui.SetStatusText(app.st.mainWindow, mw::kProjectField,
                        "Project: " + FileNamePart(app.st.projectPath, kFolderSeparator));
}

// The windows after a project went into the state: its colours, and slot 1 current.
void ShowAppliedProject(App& app) {
  RefreshColourPanel(app);
  app.gui.SetText(app.st.mainWindow, mw::kFontLabel, "1");
  ShowFontName(app);
}

}  // namespace

void LoadProject(App& app) {
  AppState& st = app.st;
  const ui::FileAnswer answer = app.dialogs.OpenFile({kOpenTitle, st.projectPath, kPatterns, 0});
  // Set even when the dialog was cancelled: the set canvases and the sets viewer drop one mouse
  // event for each count, so the next few neither paint nor pick.
  st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  LoadProjectFromFile(app, answer.path);
}

LoadResult LoadProjectFromFile(App& app, const std::string& path) {
  AppState& st = app.st;
  const auto bytes = ReadFileStart(path, InputReadSize(FileKind::Project));
  if (!bytes) return LoadResult::Unreadable;
  const Result<InputChange> change = DecodeInput(FileKind::Project, *bytes, {path});
  if (!change) {
    app.dialogs.Message("Error!", change.reason());
    return LoadResult::Refused;
  }
  (*change)(st);
  ShowAppliedProject(app);
  // The path changes only once the project is in the state, and before ShowProjectName, which
  // reads it from there.
  st.projectPath = path;
  ShowProjectName(app);
  return LoadResult::Loaded;
}

void ShowProject(App& app, const Project& project) {
  ApplyProject(app.st, project);
  ShowAppliedProject(app);
}

void SaveProject(App& app, ProjectSave how) {
  AppState& st = app.st;
  std::string name = st.projectPath;
  if (how == ProjectSave::SaveAs || st.projectPath.empty()) {
    // Work brought back after a crash is offered under the name of the project it came from.
    const std::string& known = st.projectPath.empty() ? st.restoredProjectPath : st.projectPath;
    // With both paths empty, Save offers "default.proj" and SaveAs an empty name; with only a
    // restored path, both offer that one.
    const std::string offered = how == ProjectSave::SaveAs || !known.empty() ? known : kDefaultName;
    name = app.dialogs.SaveFile({kSaveTitle, offered, kPatterns, 0}).path;
  }
  // A cancelled dialog gives an empty name. This has to be tested before the ending is added, as
  // the name might not be empty afterwards.
  if (name.empty()) return;
  // Whatever pattern was left selected.
  name = WithEnding(name, kEnding);
  if (!SaveOrReport(app.dialogs, name, EncodeProject(ProjectStoresOf(st)))) return;
  st.projectPath = name;
  ShowProjectName(app);
}

}  // namespace gw
