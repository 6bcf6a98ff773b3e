/*
 * Moves the colour registers between the state and a .col file. Saving encodes the registers and
 * leaves writing and error reports to SaveOrReport. Loading decodes the start of the file into a
 * change, applies it to the state and only then repaints, so the panel and canvases draw the new
 * colours. Both dialog functions set clickSkip, which SwatchClick counts down.
 */
#include "colour/colour_files.h"

#include "colour/colour_panel.h"
#include "files/file_name.h"
#include "files/read_file.h"
#include "files/save_report.h"
#include "formats/file_input.h"

namespace gw {

namespace {

constexpr const char* kPatterns = "Color palette (*.col)|*.col|All files (*.*)|*.*";

}  // namespace

void SaveColourFile(App& app) {
  const ui::FileAnswer answer = app.dialogs.SaveFile({"Save colors (.col)", "", kPatterns, 0});
  // Set before the test for a cancelled dialog, so that a cancel also makes SwatchClick drop its
  // next kFileDialogSkip events.
  app.st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  SaveOrReport(app.dialogs, WithEnding(answer.path, ".col"), EncodeColourFile(app.st.colours));
}

void LoadColourFile(App& app) {
  const ui::FileAnswer answer = app.dialogs.OpenFile({"Load colors (.col)", "", kPatterns, 0});
  AppState& st = app.st;
  st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  LoadColoursFromFile(app, answer.path);
}

LoadResult LoadColoursFromFile(App& app, const std::string& path) {
  AppState& st = app.st;
  const auto bytes = ReadFileStart(path, InputReadSize(FileKind::Colours));
  // No message is shown here; the caller can tell this case from a refusal by the result alone.
  if (!bytes) return LoadResult::Unreadable;
  // Decoding does not touch the state: it returns a function that makes the change, so a refused
  // file leaves the registers as they were.
  const Result<InputChange> change = DecodeInput(FileKind::Colours, *bytes, {path});
  if (!change) {
    app.dialogs.Message("Error!", change.reason());
    return LoadResult::Refused;
  }
  (*change)(st);
  RefreshColourPanel(app);
  RedrawAll(app);
  return LoadResult::Loaded;
}

}  // namespace gw
