/*
 * Saves the export region as a picture file and turns a picture file back into font glyphs, view
 * cells and colours. Saving only reads the state and stops with a message at the first thing that
 * rules the picture out. Importing first decodes the file into a change held apart from the state,
 * asks the user, and only after a Yes applies it and brings the windows up to date.
 */
#include "view/screen_picture_files.h"

#include "context/font_slot.h"
#include "files/file_name.h"
#include "files/quoted_text.h"
#include "files/read_file.h"
#include "files/save_report.h"
#include "formats/file_input.h"
#include "formats/screen_picture.h"
#include "stores/display_mode.h"
#include "view/view_export.h"

namespace gw {

// "title.bmp" stays as it is, while "title" becomes "title.png" and "title.gif" becomes
// "title.gif.png", so the result has an ending that names a kind.
std::string ScreenPictureSaveName(const std::string& name) {
  return PictureKindOfName(name) ? name : name + ".png";
}

void SaveScreenPicture(App& app) {
  const AppState& st = app.st;
  const ExportRegion& region = st.exportRegion;
  if (!IsValidRegion(region)) {
    app.dialogs.Message("Error!",
                        "The region of Export View does not fit the map: Start X + Width must "
                        "stay below 60 and Start Y + Height below 40.");
    return;
  }
  // A region can pass the test above and still hold no cell, hence the second test.
  if (region.width == 0 || region.height == 0) {
    app.dialogs.Message("Error!",
                        "The region of Export View is empty: give it a width and a height.");
    return;
  }
  const ui::FileAnswer answer =
      app.dialogs.SaveFile({kSaveScreenTitle, "", kSaveScreenPatterns, 0});
  if (answer.path.empty()) return;
  const std::string path = ScreenPictureSaveName(answer.path);
  const std::vector<std::uint8_t> bytes =
      EncodeScreenPicture(ScreenOf(st), ShownMode(st), region, 1,
                          PictureKindOfName(path).value_or(PictureKind::Png), st.palette.Colours());
  // No bytes means that the encoder failed. Leaving here keeps an empty file from being written at
  // the chosen path.
  if (bytes.empty()) {
    app.dialogs.Message("Error!",
                        "Cannot save " + Quoted(path) + "\nThe picture could not be encoded.");
    return;
  }
  SaveOrReport(app.dialogs, path, bytes);
}

void ImportScreenPicture(App& app) {
  AppState& st = app.st;
  const ui::FileAnswer answer =
      app.dialogs.OpenFile({kImportScreenTitle, "", kImportScreenPatterns, 0});
  if (answer.path.empty()) return;
  const auto bytes = ReadFileStart(answer.path, InputReadSize(FileKind::ScreenPicture));
  if (!bytes) return;
  // Read before asking, so that a picture that is no screen is refused without a question.
  const Result<InputChange> change = DecodeInput(FileKind::ScreenPicture, *bytes,
                                                 {answer.path, st.currentSlot, st.displayMode,
                                                  st.colours, st.screenMode, st.palette.Colours()});
  if (!change) {
    app.dialogs.Message("Error!", "Cannot import " + Quoted(answer.path) + "\n" + change.reason());
    return;
  }
  // With slot 3 current, a picture that needs two fonts asks about "fonts 3-4", and one that needs
  // a single font about "font 3".
  if (!app.dialogs.Question(kImportScreenQuestionTitle,
                            (change->fonts > 1 ? "Replace fonts " + std::to_string(st.currentSlot) +
                                                     "-" +
                                                     std::to_string(st.currentSlot + change->fonts - 1)
                                               : "Replace font " + std::to_string(st.currentSlot)) +
                                ", the view and the colours with the picture?\n(Undo in the "
                                "View Editor takes back only the view.)" +
                                (change->note.empty() ? "" : "\n" + change->note)))
    return;
  (*change)(st);
  // The change may have renamed the font and moved the export region, so both are shown anew along
  // with the redraw.
  ShowFontName(app);
  ShowExportRegion(app);
  RedrawAll(app);
}

}  // namespace gw
