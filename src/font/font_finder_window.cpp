/*
 * Searches a file, or a file inside a disk image, for 1024-byte windows that look like Atari
 * fonts, and shows the candidates as glyph sheets in a modal window. The bytes become one
 * FontFinderView, which the window's handlers share by reference: a click changes its selection, a
 * step moves the selected candidate's offset, and each is followed by a redraw. Loading copies the
 * selected window through the staging buffer into the current slot and names the slot after the
 * source and offset.
 */
#include "font/font_finder_window.h"

#include <algorithm>
#include <cstdio>

#include "context/file_kinds.h"
#include "context/font_slot.h"
#include "context/modal_window.h"
#include "files/file_name.h"
#include "files/read_file.h"
#include "files/save_report.h"
#include "font/disk_windows.h"
#include "formats/atari_dos.h"
#include "stores/atari_palette.h"
#include "stores/font_store.h"

namespace gw {

namespace {

constexpr const char* kOpenTitle = "Find fonts in file";
constexpr const char* kPatterns =
    "All files (*.*)|*.*|Atari program (*.xex)|*.xex|Disk image (*.atr, *.xfd)|*.atr;*.xfd";

// Cells fill from left to right, then downwards. The window size, the drawing and the hit test all
// rely on this same column count.
constexpr int kColumns = 2;
constexpr int kScale = 2;
constexpr int kLabelHeight = 12;
constexpr int kMargin = 4;

enum class FinderAction { Nothing, Pick, Step, Load, Close };

// The step is a signed number of bytes that only the Step action reads; other rows leave it at 0.
struct FinderRoute {
  RouteFrom from;
  int id;
  FinderAction action;
  long long step = 0;
};

// Menu items and keyboard shortcuts share their IDs, so one Menu route serves both. A step of 8
// bytes moves by exactly one glyph, which keeps the glyph alignment, while a step of 1 shifts the
// rows within the glyphs.
constexpr FinderRoute kRoutes[] = {
    {RouteFrom::Canvas, ff::kSheets, FinderAction::Pick},
    {RouteFrom::Widget, ff::kLoad, FinderAction::Load},
    {RouteFrom::Widget, ff::kClose, FinderAction::Close},
    {RouteFrom::Menu, ff::kStepBack, FinderAction::Step, -1},
    {RouteFrom::Menu, ff::kStepOn, FinderAction::Step, 1},
    {RouteFrom::Menu, ff::kGlyphBack, FinderAction::Step, -8},
    {RouteFrom::Menu, ff::kGlyphOn, FinderAction::Step, 8},
    {RouteFrom::Menu, ff::kFontBack, FinderAction::Step, -kRawFontSize},
    {RouteFrom::Menu, ff::kFontOn, FinderAction::Step, kRawFontSize},
    {RouteFrom::Menu, ff::kLoadKey, FinderAction::Load},
    {RouteFrom::Menu, ff::kCloseKey, FinderAction::Close},
};

constexpr Colour kBackground = Rgb(48, 48, 48);
constexpr Colour kLabel = Rgb(220, 220, 220);
constexpr Colour kChosen = Rgb(255, 220, 64);

// Text in the Atari's own font: ATASCII 32-95 are glyphs 0-63, 96-127 keep their codes.
void DrawText(ui::PixelCanvas& canvas, int x, int y, const std::string& text, Colour ink) {
  for (char ch : text) {
    const int c = static_cast<unsigned char>(ch);
    // 'A' (65) becomes glyph 33. Control codes and codes from 128 up have no glyph here and are
    // drawn as '?', glyph 31.
    const int glyph = c >= 32 && c < 96 ? c - 32 : c >= 96 && c < 128 ? c : '?' - 32;
    for (int row = 0; row < 8; ++row) {
      const int bits = kDefaultAtariFont[glyph * 8 + row];
      for (int col = 0; col < 8; ++col)
        if (bits & (0x80 >> col)) canvas.Plot(x + col, y + row, ink);
    }
    x += 8;
  }
}

std::string CellLabel(const FontCandidate& c) {
  // Adding 0.5 before the cast rounds a score of 0 or more to the nearest whole number: 87.6 is
  // shown as 88.
  char score[32];
  std::snprintf(score, sizeof score, "  %d", static_cast<int>(c.score + 0.5));
  return FontOffsetText(c.offset) + score + (c.shownByProgram ? " CHBAS" : "");
}

// The last offset at which a whole window still fits: 476 for 1500 bytes. The comparison comes
// first because the unsigned subtraction would wrap for a source shorter than one font.
std::size_t LastOffset(const FontSource& source) {
  return source.bytes.size() > kRawFontSize ? source.bytes.size() - kRawFontSize : 0;
}

std::string InfoText(const FontFinderView& view) {
  if (view.shown.empty()) return "No window of 1024 bytes in this file.";
  return "Arrows: 1 and 8 bytes, Page Up/Down: 1024, Return: load into the slot";
}

}  // namespace

ui::WindowDesc FontFinderDesc(int x, int y) {
  using K = ui::WidgetKind;
  ui::WindowDesc d;
  d.modal = true;
  d.title = kFontFinderTitle;
  d.x = x;
  d.y = y;
  // The sunken frame takes 2 pixels of each side from the drawing area.
  const int canvasWidth = kColumns * kFontFinderCellWidth + 8;
  // Room for three rows of cells. The extra 8 pixels are the frame's 2 and the drawing's inset of
  // 2, on both sides.
  const int canvasHeight = 3 * kFontFinderCellHeight + 8;
  d.width = canvasWidth + 20;
  d.height = canvasHeight + 70;
  d.shortcuts = {{"Left", ff::kStepBack},    {"Right", ff::kStepOn},      {"Up", ff::kGlyphBack},
                 {"Down", ff::kGlyphOn},     {"PageUp", ff::kFontBack},   {"PageDown", ff::kFontOn},
                 {"Return", ff::kLoadKey},   {"Escape", ff::kCloseKey}};
  d.menus = {{"Offset",
              {{ff::kStepBack, "Back 1 byte\tLeft"},
               {ff::kStepOn, "On 1 byte\tRight"},
               {ff::kGlyphBack, "Back 8 bytes\tUp"},
               {ff::kGlyphOn, "On 8 bytes\tDown"},
               {ff::kFontBack, "Back 1024 bytes\tPgUp"},
               {ff::kFontOn, "On 1024 bytes\tPgDown"},
               {-1, {}},
               {ff::kLoadKey, "Load into the slot\tReturn"},
               {ff::kCloseKey, "Close\tEsc"}}}};
  d.widgets = {
      ui::MakeWidget(K::Canvas, ff::kSheets, 10, 10, canvasWidth, canvasHeight, "", ui::kSunken),
      ui::MakeWidget(K::Text, ff::kInfo, 10, canvasHeight + 16, canvasWidth, 20, ""),
      ui::MakeWidget(K::Button, ff::kLoad, canvasWidth - 170, canvasHeight + 40, 80, 22, "Load"),
      ui::MakeWidget(K::Button, ff::kClose, canvasWidth - 80, canvasHeight + 40, 80, 22, "Close"),
  };
  return d;
}

std::vector<RouteId> FontFinderRouteIds() {
  return RouteIdsOf(kRoutes);
}

// The candidates' offsets index view.source.bytes, so the two must be made from the same file and
// kept together.
FontFinderView FontFinderViewOf(std::span<const std::uint8_t> file) {
  FontFinderView view;
  view.source = FontSourceOf(file);
  view.shown = FindFonts(view.source, kFontFinderShown);
  return view;
}

void StepFontWindow(FontFinderView& view, long long step) {
  // With no candidates there is nothing to move, so the step keys do nothing.
  if (view.selected < 0 || view.selected >= static_cast<int>(view.shown.size())) return;
  FontCandidate& c = view.shown[view.selected];
  const long long last = static_cast<long long>(LastOffset(view.source));
  // The sum is made in signed arithmetic so that it can go below zero before clamping: offset 3
  // with step -8 gives -5 and ends at 0.
  const long long to = std::clamp(static_cast<long long>(c.offset) + step, 0LL, last);
  c.offset = static_cast<std::size_t>(to);
  // The score and the mark belong to the offset, so both are worked out again. The candidate keeps
  // its cell whatever its new score, and the offset it was found at is not remembered.
  c.score = FontWindowScore(view.source.bytes, c.offset);
  c.shownByProgram = view.source.characterBase && *view.source.characterBase == c.offset;
}

void DrawFontFinder(ui::PixelCanvas& canvas, const FontFinderView& view) {
  // Clearing the whole canvas also removes the frame around a previously selected cell.
  canvas.FillBox(0, 0, canvas.Width(), canvas.Height(), kBackground);
  const Colour paper = AtariColour(0x94), ink = AtariColour(0x9A);
  for (std::size_t i = 0; i < view.shown.size(); ++i) {
    const FontCandidate& c = view.shown[i];
    // Candidate 3 lands in column 1 of row 1. The inset of 2 must match the one that
    // FontFinderCellAt subtracts.
    const int x = static_cast<int>(i % kColumns) * kFontFinderCellWidth + 2;
    const int y = static_cast<int>(i / kColumns) * kFontFinderCellHeight + 2;
    const bool chosen = static_cast<int>(i) == view.selected;
    if (chosen) {
      // The second fill is 2 pixels smaller on each side, so a 2-pixel border of the first colour
      // remains.
      canvas.FillBox(x, y, kFontFinderCellWidth, kFontFinderCellHeight, kChosen);
      canvas.FillBox(x + 2, y + 2, kFontFinderCellWidth - 4, kFontFinderCellHeight - 4, kBackground);
    }
    DrawText(canvas, x + kMargin + 2, y + kMargin, CellLabel(c), chosen ? kChosen : kLabel);
    const int sx = x + kMargin + 2, sy = y + kMargin + kLabelHeight;
    canvas.FillBox(sx, sy, 16 * 8 * kScale, 8 * 8 * kScale, paper);
    const RawFont font = FontWindow(view.source.bytes, c.offset);
    // Sixteen glyphs stand in a row. Glyph 37 is in column 5 of row 2, so its top left corner is
    // 80 pixels right of and 32 below the sheet's corner.
    for (int g = 0; g < kGlyphs; ++g)
      for (int row = 0; row < 8; ++row) {
        const int bits = font[g * 8 + row];
        for (int col = 0; col < 8; ++col)
          if (bits & (0x80 >> col))
            canvas.FillBox(sx + ((g % 16) * 8 + col) * kScale, sy + ((g / 16) * 8 + row) * kScale,
                           kScale, kScale, ink);
      }
  }
}

int FontFinderCellAt(const FontFinderView& view, int x, int y) {
  // Tested before dividing, because integer division rounds towards zero and x = 1 would otherwise
  // count as column 0.
  if (x < 2 || y < 2) return -1;
  const int column = (x - 2) / kFontFinderCellWidth, row = (y - 2) / kFontFinderCellHeight;
  // Without this test a click right of the last column would give the index of a cell in the next
  // row: column 2 of row 0 would be candidate 2.
  if (column >= kColumns) return -1;
  const int index = row * kColumns + column;
  // Fewer candidates than cells may be shown, and a click on an empty cell gives -1.
  return index < static_cast<int>(view.shown.size()) ? index : -1;
}

void FindFontsInFile(App& app) {
  AppState& st = app.st;
  const ui::FileAnswer answer = app.dialogs.OpenFile({kOpenTitle, "", kPatterns, 0});
  st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;

  // What the slot is named after: the file, or the file of the image.
  std::string source = answer.path;
  std::vector<std::uint8_t> bytes;
  if (EndsWithNoCase(answer.path, ".atr") || EndsWithNoCase(answer.path, ".xfd")) {
    auto chosen = ChooseFileOfImage(app, answer.path);
    if (!chosen) return;
    // The name comes from the file inside the image, but its path is built from the image's, so
    // the slot's name points beside the image.
    source = DiskFileBesideImage(answer.path, chosen->name);
    bytes = std::move(chosen->bytes);
  } else {
    // One byte more than the limit is requested, so a file that is too long can be told from one
    // of exactly the permitted size.
    auto read = ReadFileStart(answer.path, kFontSearchMaxBytes + 1);
    if (!read) {
      ReportCannotOpen(app.dialogs, answer.path, UnreadableReason(answer.path));
      return;
    }
    if (read->size() > kFontSearchMaxBytes) {
      ReportCannotOpen(app.dialogs, answer.path,
                       "Fonts are searched in files of up to " +
                           std::to_string(kFontSearchMaxBytes >> 20) + " MB");
      return;
    }
    bytes = std::move(*read);
  }

  FontFinderView view = FontFinderViewOf(bytes);
  ui::Gui& gui = app.gui;
  auto draw = [&](ui::WindowId win) {
    DrawFontFinder(gui.BeginDrawing(win, ff::kSheets), view);
    gui.EndDrawing(win, ff::kSheets);
  };
  auto fill = [&](ui::WindowId win) {
    gui.SetText(win, ff::kInfo, InfoText(view));
    // This disables only the button. The Return key has its own ID, so the Load action checks the
    // selection again.
    gui.SetEnabled(win, ff::kLoad, !view.shown.empty());
    draw(win);
  };
  auto handle = [&](ui::WindowId win, const ui::Event& e) {
    if (e.kind == ui::EventKind::Close) return ui::Reply::Close;
    const FinderRoute* route = FindRoute(kRoutes, e);
    if (!route) return ui::Reply::Continue;
    switch (route->action) {
      case FinderAction::Nothing:
        break;
      case FinderAction::Pick: {
        // The canvas route can match other mouse events too; only a press selects a cell.
        if (e.kind != ui::EventKind::MousePress) break;
        const int cell = FontFinderCellAt(view, e.x, e.y);
        if (cell >= 0 && cell != view.selected) {
          view.selected = cell;
          draw(win);
        }
        break;
      }
      case FinderAction::Step:
        StepFontWindow(view, route->step);
        draw(win);
        break;
      case FinderAction::Load: {
        if (view.selected < 0 || view.selected >= static_cast<int>(view.shown.size())) break;
        const std::size_t offset = view.shown[view.selected].offset;
        // The staging buffer is filled first and then unpacked, so it agrees with the slot
        // afterwards.
        st.rawFont = FontWindow(view.source.bytes, offset);
        UnpackFont(st.fonts, st.currentSlot, st.rawFont);
        // Named after the file and the offset, as a font file of its own beside it.
        char suffix[16];
        // At least four hexadecimal digits: offset 6720 gives "_1A40.fnt". Offsets above FFFF take
        // more digits, and the buffer has room for ten.
        std::snprintf(suffix, sizeof suffix, "_%04zX.fnt", offset);
        std::string base = FileNamePart(source, kFolderSeparator);
        // Drops the last ending, so "GAME.XEX" at that offset becomes "GAME_1A40.fnt". A dot in
        // first place is kept, as cutting there would leave an empty base.
        if (const std::size_t dot = base.rfind('.'); dot != std::string::npos && dot > 0) base.resize(dot);
        const std::string name = base + suffix;
        const std::size_t slash = source.rfind(kFolderSeparator);
        // No file is written here. The path keeps the source's folder, and the font file dialogs
        // later start from it.
        st.fontNames[st.currentSlot] = {
            name, slash == std::string::npos ? name : source.substr(0, slash + 1) + name};
        ShowFontName(app);
        return ui::Reply::Close;
      }
      case FinderAction::Close:
        return ui::Reply::Close;
    }
    return ui::Reply::Continue;
  };
  const ui::Point at = MainWindowPosition(app);
  RunModalWindow(app, FontFinderDesc(at.x + 100, at.y + 60), MainWhileModal::Disabled, fill,
                 handle);
}

}  // namespace gw
