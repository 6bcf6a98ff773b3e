/*
 * Loads and saves the set files, taking dialog texts and endings from one table indexed by kind.
 * The load with a dialog hands its path to the load by path, which decodes the bytes before
 * changing the state and then redraws. A save asks for a name, settles its ending, encodes the
 * data for the kind and writes it.
 */
#include "sets/set_files.h"

#include "files/file_name.h"
#include "files/read_file.h"
#include "files/save_report.h"
#include "formats/file_input.h"
#include "sets/set_drawing.h"

namespace gw {

namespace {

struct SetFileText {
  const char* loadTitle;
  const char* saveTitle;
  const char* patterns;
  const char* ending;  // appended on save; compared in upper case
};

// By kind: .set, .sets, .bin (saved only).
const SetFileText kTexts[] = {
    {"Load set (.set)", "Save set (.set)", "Set (*.set)|*.set|All files (*.*)|*.*", ".set"},
    {"Load sets (.sets)", "Save all sets (.sets)", "Sets (*.sets)|*.sets|All files (*.*)|*.*",
     ".sets"},
    {nullptr, "Save set to bin (.bin)", "Set bin (*.bin)|*.bin|All files (*.*)|*.*", ".bin"},
};

bool Loads(SetFileKind kind) {
  return kind == SetFileKind::OneSet || kind == SetFileKind::AllSets;
}

bool Saves(SetFileKind kind) {
  return Loads(kind) || kind == SetFileKind::SetBin;
}

// The kind's value is the index, so the entries of kTexts must stay in the order of the
// enumerators.
const SetFileText& TextOf(SetFileKind kind) {
  return kTexts[static_cast<int>(kind)];
}

}  // namespace

std::string SetFileNameToSave(const std::string& name, int patternIndex,
                              const std::string& ending) {
  // At pattern index 0, "a" with ".set" becomes "a.set"; at index 1, all files, "a" stays as
  // typed.
  return patternIndex != 0 ? name : WithEnding(name, ending);
}

void LoadSetFile(App& app, SetFileKind kind) {
  if (!Loads(kind)) return;
  const SetFileText& text = TextOf(kind);
  const ui::FileAnswer answer = app.dialogs.OpenFile({text.loadTitle, "", text.patterns, 0});
  app.st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  LoadSetsFromFile(app, kind, answer.path);
}

LoadResult LoadSetsFromFile(App& app, SetFileKind kind, const std::string& path) {
  // Tested here too, since a caller can come without the dialog; the next line would otherwise
  // take SetBin for AllSets.
  if (!Loads(kind)) return LoadResult::Unreadable;
  const FileKind input = kind == SetFileKind::OneSet ? FileKind::Set : FileKind::AllSets;
  const auto bytes = ReadFileStart(path, InputReadSize(input));
  if (!bytes) return LoadResult::Unreadable;
  const Result<InputChange> change = DecodeInput(input, *bytes, {path});
  if (!change) {
    app.dialogs.Message("Error!", change.reason());
    return LoadResult::Refused;
  }
  (*change)(app.st);
  RedrawAll(app);
  return LoadResult::Loaded;
}

void SaveSetFile(App& app, SetFileKind kind) {
  if (!Saves(kind)) return;
  const SetFileText& text = TextOf(kind);
  const ui::FileAnswer answer = app.dialogs.SaveFile({text.saveTitle, "", text.patterns, 0});
  app.st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  const std::string path = SetFileNameToSave(answer.path, answer.patternIndex, text.ending);
  AppState& st = app.st;
  std::vector<std::uint8_t> bytes;
  if (kind == SetFileKind::OneSet) {
    bytes = EncodeSetFile(st.sets.Set(st.currentSet));
  } else if (kind == SetFileKind::AllSets) {
    bytes = EncodeAllSetsFile(st.sets);
  } else {
    // EncodeSetBin is given rawFont, not the font store, so the current slot has to be packed into
    // that buffer first, or older glyphs could be saved.
    PackFont(st.fonts, -1, st.currentSlot, st.rawFont);
    bytes = EncodeSetBin(st.sets.Set(st.currentSet), st.rawFont);
  }
  SaveOrReport(app.dialogs, path, bytes);
}

}  // namespace gw
