/*
 * Replaces the current slot's font with one read from a picture the user chooses. The picture is
 * first decoded into a pending change, and the font is touched only when that change is applied,
 * after the user's Yes.
 */
#include "font/image_import.h"

#include <string>

#include "context/font_slot.h"
#include "files/quoted_text.h"
#include "files/read_file.h"
#include "files/save_report.h"
#include "formats/file_input.h"

namespace gw {

void ImportFontImage(App& app) {
  AppState& st = app.st;
  const ui::FileAnswer answer =
      app.dialogs.OpenFile({kImportImageTitle, "", kImportImagePatterns, 0});
  // Set ahead of the cancel check, so the canvases skip their next events whether or not a file
  // was chosen.
  st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  const auto bytes = ReadFileStart(answer.path, InputReadSize(FileKind::FontSheet));
  if (!bytes) return;
  // Read before asking, so that a picture that is no sheet is refused without a question.
  const Result<InputChange> change = DecodeInput(
      FileKind::FontSheet, *bytes, {answer.path, st.currentSlot, st.displayMode, st.colours});
  if (!change) {
    app.dialogs.Message("Error!", "Cannot import " + Quoted(answer.path) + "\n" + change.reason());
    return;
  }
  if (!app.dialogs.Question("Import image...", "Replace font " + std::to_string(st.currentSlot) +
                                                   " with the picture?"))
    return;
  (*change)(st);
  ShowFontName(app);
}

}  // namespace gw
