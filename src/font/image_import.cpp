#include "font/image_import.h"

#include <string>

#include "files/read_file.h"
#include "files/save_report.h"
#include "pictures/font_sheet_reader.h"
#include "stores/display_mode.h"

namespace gw {

void ImportFontImage(App& app) {
  AppState& st = app.st;
  const ui::FileAnswer answer =
      app.dialogs.OpenFile({kImportImageTitle, "", kImportImagePatterns, 0});
  st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  const auto bytes = ReadFileStart(answer.path, kMaxSheetFileSize);
  if (!bytes) return;
  // Read before asking, so that a picture that is no sheet is refused without a question.
  const SheetFont sheet = ReadFontSheet(*bytes, ModeOf(st.displayMode), st.colours);
  if (!sheet.font) {
    app.dialogs.Message("Error!", "Cannot import " + answer.path + "\n" + sheet.error);
    return;
  }
  if (!app.dialogs.Question("Import image...", "Replace font " + std::to_string(st.currentSlot) +
                                                   " with the picture?"))
    return;
  st.rawFont = *sheet.font;
  UnpackFont(st.fonts, st.currentSlot, st.rawFont);
}

}  // namespace gw
