#include "view/view_file.h"

#include "files/file_name.h"
#include "files/read_file.h"
#include "files/save_report.h"
#include "view/view_editor.h"

namespace gw {

namespace {

constexpr const char* kPatterns = "View Editor data (*.ved)|*.ved|All files (*.*)|*.*";

}  // namespace

void SaveViewFile(App& app) {
  const ui::FileAnswer answer =
      app.dialogs.SaveFile({"Save View Editor data (.ved)", "", kPatterns, 0});
  app.st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  const std::string path = answer.patternIndex == 0 ? WithEnding(answer.path, ".ved") : answer.path;
  SaveOrReport(app.dialogs, path, EncodeViewFile(app.st.view));
}

void LoadViewFile(App& app) {
  const ui::FileAnswer answer =
      app.dialogs.OpenFile({"Load View Editor data (.ved)", "", kPatterns, 0});
  app.st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  const auto bytes = ReadFileStart(answer.path, kViewFileSize);
  if (bytes) {
    const auto view = DecodeViewFile(*bytes);
    if (!view) {
      app.dialogs.Message("Error...", "This file not View Editor data!");
      return;
    }
    app.st.view = *view;
  }
  DrawViewEditorWindow(app);
}

}  // namespace gw
