/*
 * Switches the palette the program shows and keeps the Palette menu in step with it. A palette
 * read from a file ends in ChoosePalette, which changes the state first, because the check marks,
 * the colour panel and the canvases are then refreshed from it.
 */
#include "colour/palette_menu.h"

#include "colour/colour_panel.h"
#include "context/file_kinds.h"
#include "context/main_window.h"
#include "context/palette_change.h"

namespace gw {

void ShowPaletteChoice(App& app) {
  const ui::WindowId w = app.st.mainWindow;
  if (!app.gui.IsOpen(w)) return;
  const PaletteKind kind = app.st.palette.kind;
  // All three marks are set on each call, so the mark of the previous palette is cleared without
  // remembering which it was.
  app.gui.SetMenuChecked(w, mw::kBuiltInPaletteItem, kind == PaletteKind::BuiltIn);
  app.gui.SetMenuChecked(w, mw::kPalPaletteItem, kind == PaletteKind::Pal);
  app.gui.SetMenuChecked(w, mw::kNtscPaletteItem, kind == PaletteKind::Ntsc);
}

void ChoosePalette(App& app, const PaletteChoice& choice) {
  ChangePalette(app.st, choice);
  ShowPaletteChoice(app);
  RefreshColourPanel(app);
  RedrawAll(app);
}

void LoadPaletteFile(App& app) {
  const ui::FileAnswer answer = app.dialogs.OpenFile({kLoadPaletteTitle, "", kPalettePatterns, 0});
  if (answer.path.empty()) return;
  // The file is read into a separate choice, so a failure returns before the palette in use is
  // touched.
  const Result<PaletteChoice> read = ReadPaletteFile(answer.path);
  if (!read) {
    ReportCannotOpen(app.dialogs, answer.path, read.reason());
    return;
  }
  ChoosePalette(app, *read);
}

}  // namespace gw
