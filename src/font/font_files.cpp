/*
 * Fonts are loaded into a slot here, and the current slot is saved whole or as a range of glyphs.
 * A load decodes the file into a change first and applies it to the application state only if
 * decoding succeeded, so a refused file leaves the slot as it was. Both saves encode the staging
 * buffer st.rawFont: the whole-font save takes it as the caller packed it, while the range save
 * packs it itself.
 */
#include "font/font_files.h"

#include <algorithm>
#include <string>
#include <vector>

#include "context/font_slot.h"
#include "context/main_window.h"
#include "context/modal_window.h"
#include "context/routes.h"
#include "files/file_name.h"
#include "files/read_file.h"
#include "files/save_report.h"
#include "formats/file_input.h"
#include "font/font_range_window.h"

namespace gw {

namespace {

constexpr const char* kFontPatterns = "Font (*.fnt)|*.fnt|All files (*.*)|*.*";
constexpr const char* kLoadTitle = "Load font (.fnt)";
constexpr const char* kSaveTitle = "Save font (.fnt)";

// Brings a list's selected index into the range of glyph numbers, so -1 becomes glyph 0.
int ClampGlyph(int n) {
  return std::clamp(n, 0, kGlyphs - 1);
}

enum class RangeAction { Nothing, SaveRange };

constexpr Route<RangeAction> kRangeRoutes[] = {
    {RouteFrom::Widget, fr::kFrom, RangeAction::Nothing},  // read only by "Save FNT"
    {RouteFrom::Widget, fr::kTo, RangeAction::Nothing},
    {RouteFrom::Widget, fr::kSave, RangeAction::SaveRange},
};

}  // namespace

std::string FontFileNameToSave(const std::string& name, int patternIndex) {
  return patternIndex == 0 ? WithEnding(name, ".fnt") : name;
}

void LoadFontFile(App& app) {
  AppState& st = app.st;
  const ui::FileAnswer answer =
      app.dialogs.OpenFile({kLoadTitle, st.fontNames[st.currentSlot].path, kFontPatterns, 0});
  // Set before the test for a cancelled dialog, because the click on its Cancel button must be
  // skipped as well.
  st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  LoadFontFromFile(app, st.currentSlot, answer.path);
}

LoadResult LoadFontFromFile(App& app, int slot, const std::string& path) {
  if (slot < 1 || slot > kSlots) return LoadResult::Unreadable;
  AppState& st = app.st;
  const auto bytes = ReadFileStart(path, InputReadSize(FileKind::Font));
  // An unreadable file is reported only through the result, while a file that fails to decode also
  // gets a message box.
  if (!bytes) return LoadResult::Unreadable;
  const Result<InputChange> change = DecodeInput(FileKind::Font, *bytes, {path, slot});
  if (!change) {
    app.dialogs.Message("Error!", change.reason());
    return LoadResult::Refused;
  }
  (*change)(st);
  ShowFontName(app);
  return LoadResult::Loaded;
}

void SaveFontFile(App& app) {
  AppState& st = app.st;
  const ui::FileAnswer answer =
      app.dialogs.SaveFile({kSaveTitle, st.fontNames[st.currentSlot].path, kFontPatterns, 0});
  st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  SaveOrReport(app.dialogs, FontFileNameToSave(answer.path, answer.patternIndex),
               EncodeFontFile(st.rawFont));
}

void SaveFontRange(App& app) {
  ui::Gui& gui = app.gui;
  AppState& st = app.st;
  const ui::Point at = MainWindowPosition(app);
  auto fill = [&](ui::WindowId win) {
    // Item n of both lists is glyph n, so a selected index can be used directly as a glyph number.
    for (int n = 0; n < kGlyphs; ++n) {
      gui.AddItem(win, fr::kFrom, RangeItemText(n));
      gui.AddItem(win, fr::kTo, RangeItemText(n));
    }
    gui.SetSelected(win, fr::kFrom, 0);
    gui.SetSelected(win, fr::kTo, kGlyphs - 1);
  };
  auto handle = [&](ui::WindowId win, const ui::Event& e) {
    if (e.kind == ui::EventKind::Close) return ui::Reply::Close;
    const Route<RangeAction>* route = FindRoute(kRangeRoutes, e);
    if (!route || route->action != RangeAction::SaveRange) return ui::Reply::Continue;
    const int from = ClampGlyph(gui.Selected(win, fr::kFrom));
    const int to = ClampGlyph(gui.Selected(win, fr::kTo));
    // Equal ends pass and save a single glyph. A reversed range leaves the window open so that it
    // can be corrected.
    if (to < from) {
      app.dialogs.Message("Error...", kReversedRange);
      return ui::Reply::Continue;
    }
    // Refilled from the current slot, so the range does not depend on what an earlier operation
    // left in the buffer.
    PackFont(st.fonts, -1, st.currentSlot, st.rawFont);
    const ui::FileAnswer answer = app.dialogs.SaveFile({kSaveTitle, "", kFontPatterns, 0});
    // The click that closed the dialog must not reach a canvas once the main window is back.
    st.clickSkip = kFileDialogSkip;
    // A cancelled dialog or a failed write keeps the window and its chosen range; only a
    // successful save closes it.
    if (answer.path.empty()) return ui::Reply::Continue;
    // The name is used as typed: a range file is no whole font, so no ending is implied.
    if (!SaveOrReport(app.dialogs, answer.path, EncodeFontRange(st.rawFont, from, to)))
      return ui::Reply::Continue;
    return ui::Reply::Close;
  };
  RunModalWindow(app, FontRangeDesc(at.x + 300, at.y + 200), MainWhileModal::Disabled, fill,
                 handle);
}

std::vector<RouteId> FontRangeRouteIds() {
  return RouteIdsOf(kRangeRoutes);
}

}  // namespace gw
