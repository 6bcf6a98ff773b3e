#include "view/view_file.h"

#include "files/file_name.h"
#include "files/read_file.h"
#include "files/save_report.h"
#include "formats/file_input.h"
#include "view/view_editor.h"

namespace gw {

namespace {

// "Load View..." opens the screens of other Atari tools too, chosen under "All files".
constexpr const char* kPatterns = "View Editor data (*.ved)|*.ved|All files (*.*)|*.*";

}  // namespace

void SaveViewFile(App& app) {
  const ui::FileAnswer answer =
      app.dialogs.SaveFile({"Save View Editor data (.ved)", "", kPatterns, 0});
  if (answer.path.empty()) return;
  const std::string path = answer.patternIndex == 0 ? WithEnding(answer.path, ".ved") : answer.path;
  SaveOrReport(app.dialogs, path, EncodeViewFile(app.st.view, app.st.screenMode));
}

void LoadViewFile(App& app) {
  const ui::FileAnswer answer =
      app.dialogs.OpenFile({"Load View Editor data (.ved)", "", kPatterns, 0});
  if (answer.path.empty()) return;
  // A file that cannot be read still repaints the view.
  if (LoadViewFromFile(app, answer.path) == LoadResult::Unreadable) DrawViewEditorWindow(app);
}

LoadResult LoadViewFromFile(App& app, const std::string& path) {
  // A screen of another Atari tool by its ending; any other file is read as a view file.
  const FileKind kind =
      FileKindOf(path) == FileKind::AtariScreen ? FileKind::AtariScreen : FileKind::View;
  const auto bytes = ReadFileStart(path, InputReadSize(kind));
  if (!bytes) return LoadResult::Unreadable;
  const Result<InputChange> change = DecodeInput(kind, *bytes, {path});
  if (!change) {
    app.dialogs.Message("Error...", change.reason());
    return LoadResult::Refused;
  }
  (*change)(app.st);
  DrawViewEditorWindow(app);
  return LoadResult::Loaded;
}

}  // namespace gw
