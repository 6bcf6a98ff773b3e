#include "font/dual_viewer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "colour/colour_panel.h"
#include "context/font_slot.h"
#include "context/main_window.h"
#include "context/routes.h"
#include "files/file_name.h"
#include "files/read_file.h"
#include "files/save_report.h"
#include "font/glyph_mouse.h"
#include "font/glyph_rows.h"
#include "font/glyph_text.h"
#include "formats/dual_font_file.h"
#include "formats/file_input.h"
#include "stores/display_mode.h"

namespace gw {

namespace {

// Canvas geometry: 32 glyphs of 16 pixels a row; the pair's rows alternate every 16 pixels, the
// inverse half starts at y 128.
constexpr int kCanvasWidth = 512;
constexpr int kCanvasHeight = 256;
constexpr int kInverseTop = 128;
constexpr int kBlackWidth = 547;  // extent of the black fill beneath the glyphs
constexpr int kBlackHeight = 278;
constexpr int kWindowOffset = 100;  // from the main window's inner area

// The searches run past the registered blocks; the records they reach there are all zero and
// hold only (0, 0), which the first glyph of each block already claims.
constexpr int kFirstSearchLast = hit::kDualFirst + 255;
constexpr int kSecondSearchLast = hit::kDualSecond + 255;

constexpr const char* kDualFontPatterns = "Dual Font (*.fn2)|*.fn2|All files (*.*)|*.*";
constexpr const char* kLoadTitle = "Load dual font (.fn2)";
constexpr const char* kSaveTitle = "Save dual font (.fn2)";

// The first slot of the pair shown, one of 1, 3, 5, 7, 9 whatever the setting holds.
int FirstSlot(const AppState& st) {
  return (std::clamp(st.dualFirstSlot, 1, kSlots - 1) - 1) / 2 * 2 + 1;
}

void ShowPair(App& app) {
  const int first = FirstSlot(app.st);
  app.gui.SetText(app.st.dualViewer, dv::kPairText,
                  std::to_string(first) + " & " + std::to_string(first + 1));
}

// "<" (step -2) and ">" (step +2): nothing happens past 1 & 2 or 9 & 10.
void StepPair(App& app, int step) {
  const int to = FirstSlot(app.st) + step;
  if (to < 1 || to > kSlots - 1) return;
  app.st.dualFirstSlot = to;
  DrawDualViewerWindow(app);
  ShowPair(app);
}

// The left button held alone over a glyph of either font: its slot becomes the current slot,
// with its own display colours, and the glyph is picked as in the font overview.
void CanvasMouse(App& app, const ui::Event& e) {
  AppState& st = app.st;
  if (st.clickSkip > 0) {
    --st.clickSkip;
    return;
  }
  if (e.buttons != ui::kLeftButton) return;
  const int first = FirstSlot(st);
  const int inFirst = FindRegion(st.regions, hit::kDualFirst, kFirstSearchLast, e.x, e.y);
  const int inSecond = FindRegion(st.regions, hit::kDualSecond, kSecondSearchLast, e.x, e.y);
  if (inFirst < 0 && inSecond < 0) return;
  // On the line between a row of the first font and the row of the second below it, the first
  // font's glyph is taken.
  const int slot = inFirst >= 0 ? first : first + 1;
  const int glyph = inFirst >= 0 ? inFirst - hit::kDualFirst : inSecond - hit::kDualSecond;
  if (glyph >= kGlyphs) return;

  SelectSlot(app, slot);
  PickGlyph(app, glyph);
  app.gui.SetStatusText(st.mainWindow, mw::kGlyphField, "Char Font: $" + StatusGlyphText(glyph));
  RedrawAll(app);
}

enum class DualAction { PrevPair, NextPair, Load, Save, Pick };

constexpr Route<DualAction> kRoutes[] = {
    {RouteFrom::Widget, dv::kSave, DualAction::Save},
    {RouteFrom::Widget, dv::kLoad, DualAction::Load},
    {RouteFrom::Widget, dv::kPrev, DualAction::PrevPair},
    {RouteFrom::Widget, dv::kNext, DualAction::NextPair},
    {RouteFrom::Canvas, dv::kCanvas, DualAction::Pick},
};

}  // namespace

ui::WindowDesc DualViewerDesc(int x, int y) {
  using K = ui::WidgetKind;
  ui::WindowDesc d;
  d.title = kDualViewerTitle;
  d.x = x;
  d.y = y;
  d.width = 532;
  d.height = 300;
  d.widgets = {
      ui::MakeWidget(K::Canvas, dv::kCanvas, 10, 10, kCanvasWidth + 4, kCanvasHeight + 4, "",
                     ui::kSunken),
      ui::MakeWidget(K::Button, dv::kSave, 10, 275, 100, 20, "Save dual font"),
      ui::MakeWidget(K::Button, dv::kLoad, 130, 275, 100, 20, "Load dual font"),
      ui::MakeWidget(K::Text, dv::kFontsText, 350, 277, 50, 18, "FONTS:"),
      ui::MakeWidget(K::Button, dv::kPrev, 400, 275, 30, 20, "<"),
      ui::MakeWidget(K::Text, dv::kPairText, 440, 275, 40, 18, "1 & 2", ui::kCentred | ui::kBorder),
      ui::MakeWidget(K::Button, dv::kNext, 490, 275, 30, 20, ">"),
  };
  return d;
}

void OpenDualViewer(App& app) {
  AppState& st = app.st;
  if (st.DualViewerOpen()) return;
  const ui::Point at =
      app.gui.IsOpen(st.mainWindow) ? app.gui.WindowPosition(st.mainWindow) : ui::Point{};
  st.dualViewer = app.gui.OpenWindow(DualViewerDesc(at.x + kWindowOffset, at.y + kWindowOffset));
  app.dualViewerHandler = DualViewerEvent;
  // The pair text names the pair really shown, also when the window opens again on a later one.
  ShowPair(app);
  DrawDualViewerWindow(app);
}

ui::Reply DualViewerEvent(App& app, const ui::Event& e) {
  if (e.kind == ui::EventKind::Close) {
    app.st.dualViewer = 0;
    return ui::Reply::Close;
  }
  const Route<DualAction>* route = FindRoute(kRoutes, e);
  if (!route) return ui::Reply::Continue;
  switch (route->action) {
    case DualAction::PrevPair:
      StepPair(app, -2);
      break;
    case DualAction::NextPair:
      StepPair(app, +2);
      break;
    case DualAction::Load:
      LoadDualFont(app);
      break;
    case DualAction::Save:
      SaveDualFont(app);
      break;
    case DualAction::Pick:
      CanvasMouse(app, e);
      break;
  }
  return ui::Reply::Continue;
}

std::vector<RouteId> DualViewerRouteIds() {
  return RouteIdsOf(kRoutes);
}

void DrawDualViewer(ui::PixelCanvas& canvas, const AppState& st) {
  canvas.SetBlending(false);
  if (canvas.Width() > kCanvasWidth || canvas.Height() > kCanvasHeight)
    canvas.FillBox(0, 0, kBlackWidth, kBlackHeight, 0);  // the glyphs cover all the rest
  const int first = FirstSlot(st);
  const int bitsPerPixel = ModeOf(st.displayMode).bitsPerPixel;
  const std::array<ui::Pixel, 4> colours[2] = {ui::ToPixels(ColourTable(st, false)),
                                               ui::ToPixels(ColourTable(st, true))};
  const int width = std::min(canvas.Width(), kCanvasWidth);
  const int height = std::min(canvas.Height(), kCanvasHeight);
  std::array<ui::Pixel, kCanvasWidth> line{};
  // Each glyph row fills two canvas rows; a band of 16 canvas rows is one glyph row of one font.
  for (int y = 0; y < height; y += 2) {
    const bool inverse = y >= kInverseTop;
    const int band = (y % kInverseTop) / 16;  // A row 0, B row 0, A row 1, ...
    const int slot = first + band % 2;
    const int r = band / 2;
    const int gy = (y % 16) / 2;
    for (int c = 0; c < 32; ++c)
      PutDoubledRow(line.data() + 16 * c, st.fonts.Glyph(slot, 32 * r + c).px[gy],
                    colours[inverse ? 1 : 0], bitsPerPixel);
    for (int k = y; k < std::min(y + 2, height); ++k)
      std::memcpy(canvas.Data() + static_cast<size_t>(k) * static_cast<size_t>(canvas.Width()),
                  line.data(), static_cast<size_t>(width) * sizeof(ui::Pixel));
  }
}

void DrawDualViewerWindow(App& app) {
  if (!app.st.DualViewerOpen()) return;
  ui::PixelCanvas& canvas = app.gui.BeginDrawing(app.st.dualViewer, dv::kCanvas);
  DrawDualViewer(canvas, app.st);
  app.gui.EndDrawing(app.st.dualViewer, dv::kCanvas);
}

void LoadDualFont(App& app) {
  AppState& st = app.st;
  const ui::FileAnswer answer =
      app.dialogs.OpenFile({kLoadTitle, st.fontNames[st.currentSlot].path, kDualFontPatterns, 0});
  st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  LoadDualFontFromFile(app, FirstSlot(st), answer.path);
}

LoadResult LoadDualFontFromFile(App& app, int first, const std::string& path) {
  if (first < 1 || first >= kSlots) return LoadResult::Unreadable;
  AppState& st = app.st;
  const auto bytes = ReadFileStart(path, InputReadSize(FileKind::DualFont));
  if (!bytes) return LoadResult::Unreadable;
  const Result<InputChange> change = DecodeInput(FileKind::DualFont, *bytes, {path, first});
  if (!change) {
    app.dialogs.Message("Error!", change.reason());
    return LoadResult::Refused;
  }
  (*change)(st);
  // Status field 1 keeps the name it shows until the next change of slot, even when the
  // current slot is one of the pair just renamed.
  RedrawAll(app);
  return LoadResult::Loaded;
}

std::string DualFontNameToSave(const std::string& name, int patternIndex) {
  return patternIndex != 0 ? name : WithEnding(name, ".fn2");
}

void SaveDualFont(App& app) {
  AppState& st = app.st;
  const ui::FileAnswer answer =
      app.dialogs.SaveFile({kSaveTitle, st.fontNames[st.currentSlot].path, kDualFontPatterns, 0});
  st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  const std::string path = DualFontNameToSave(answer.path, answer.patternIndex);
  const int first = FirstSlot(st);
  RawFont a{}, b{};
  PackFont(st.fonts, first, st.currentSlot, a);
  PackFont(st.fonts, first + 1, st.currentSlot, b);
  // Like every save of font data, this leaves the staging buffer holding the current slot.
  if (SaveOrReport(app.dialogs, path, EncodeDualFontFile(a, b)))
    PackFont(st.fonts, -1, st.currentSlot, st.rawFont);
}

}  // namespace gw
