#include "sets/set_files.h"

#include "files/file_name.h"
#include "files/read_file.h"
#include "files/save_report.h"
#include "formats/file_input.h"
#include "sets/set_drawing.h"

namespace gw {

namespace {

struct SetFileKind {
  const char* loadTitle;
  const char* saveTitle;
  const char* patterns;
  const char* ending;  // appended on save; compared in upper case
};

// By mode 1 (.set), 2 (.sets), 3 (.bin, save only).
const SetFileKind kKinds[] = {
    {"Load set (.set)", "Save set (.set)", "Set (*.set)|*.set|All files (*.*)|*.*", ".set"},
    {"Load sets (.sets)", "Save all sets (.sets)", "Sets (*.sets)|*.sets|All files (*.*)|*.*",
     ".sets"},
    {nullptr, "Save set to bin (.bin)", "Set bin (*.bin)|*.bin|All files (*.*)|*.*", ".bin"},
};

}  // namespace

std::string SetFileNameToSave(const std::string& name, int patternIndex,
                              const std::string& ending) {
  return patternIndex != 0 ? name : WithEnding(name, ending);
}

void LoadSetFile(App& app, int mode) {
  if (mode != 1 && mode != 2) return;
  const SetFileKind& kind = kKinds[mode - 1];
  const ui::FileAnswer answer = app.dialogs.OpenFile({kind.loadTitle, "", kind.patterns, 0});
  app.st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  LoadSetsFromFile(app, mode, answer.path);
}

LoadResult LoadSetsFromFile(App& app, int mode, const std::string& path) {
  if (mode != 1 && mode != 2) return LoadResult::Unreadable;
  const FileKind kind = mode == 1 ? FileKind::Set : FileKind::AllSets;
  const auto bytes = ReadFileStart(path, InputReadSize(kind));
  if (!bytes) return LoadResult::Unreadable;
  const Result<InputChange> change = DecodeInput(kind, *bytes, {path});
  if (!change) {
    app.dialogs.Message("Error!", change.reason());
    return LoadResult::Refused;
  }
  (*change)(app.st);
  RedrawAll(app);
  return LoadResult::Loaded;
}

void SaveSetFile(App& app, int mode) {
  if (mode < 1 || mode > 3) return;
  const SetFileKind& kind = kKinds[mode - 1];
  const ui::FileAnswer answer = app.dialogs.SaveFile({kind.saveTitle, "", kind.patterns, 0});
  app.st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  const std::string path = SetFileNameToSave(answer.path, answer.patternIndex, kind.ending);
  AppState& st = app.st;
  std::vector<std::uint8_t> bytes;
  if (mode == 1) {
    bytes = EncodeSetFile(st.sets.Set(st.currentSet));
  } else if (mode == 2) {
    bytes = EncodeAllSetsFile(st.sets);
  } else {
    PackFont(st.fonts, -1, st.currentSlot, st.rawFont);
    bytes = EncodeSetBin(st.sets.Set(st.currentSet), st.rawFont);
  }
  SaveOrReport(app.dialogs, path, bytes);
}

}  // namespace gw
