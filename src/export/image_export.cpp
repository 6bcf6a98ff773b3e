#include "export/image_export.h"

#include <cstdint>
#include <string>
#include <vector>

#include "context/app_state.h"
#include "context/modal_window.h"
#include "context/routes.h"
#include "files/file_name.h"
#include "files/quoted_text.h"
#include "files/save_report.h"
#include "formats/bmp_writer.h"
#include "formats/image_sheet.h"
#include "formats/png_writer.h"
#include "stores/display_mode.h"

namespace gw {

namespace {

// What the two save buttons differ in.
struct ImageFormat {
  const char* title;
  const char* patterns;
  const char* ending;
  std::vector<std::uint8_t> (*encode)(const ui::PixelCanvas&);
};

constexpr ImageFormat kBmp{kSaveBmpTitle, kBmpPatterns, ".bmp", EncodeBmp};
constexpr ImageFormat kPng{kSavePngTitle, kPngPatterns, ".png", EncodePng};

enum class ImageAction { ChangeScale, SaveBmp, SavePng };

constexpr Route<ImageAction> kRoutes[] = {
    {RouteFrom::Widget, imgexp::kScale, ImageAction::ChangeScale},
    {RouteFrom::Widget, imgexp::kSaveBmp, ImageAction::SaveBmp},
    {RouteFrom::Widget, imgexp::kSavePng, ImageAction::SavePng},
};

}  // namespace

ui::WindowDesc ImageExportDesc(ui::Point at) {
  using K = ui::WidgetKind;
  const SheetSize first = SheetSizeAt(0);
  ui::WindowDesc d;
  d.modal = true;
  d.title = kImageExportTitle;
  d.x = at.x + 100;
  d.y = at.y + 100;
  d.width = 570;
  d.height = 330;
  ui::WidgetDesc scroll = ui::MakeWidget(K::ScrollArea, imgexp::kScroll, 10, 50, 550, 280, "");
  scroll.child = imgexp::kSheet;
  ui::WidgetDesc sheet =
      ui::MakeWidget(K::Canvas, imgexp::kSheet, 0, 0, first.width, first.height, "");
  sheet.canvasWidth = first.width;
  sheet.canvasHeight = first.height;
  d.widgets = {
      ui::MakeWidget(K::Text, imgexp::kScaleCaption, 20, 23, 70, 20, "Image scale:"),
      ui::MakeWidget(K::ComboBox, imgexp::kScale, 100, 20, 40, 20, ""),
      ui::MakeWidget(K::Text, imgexp::kSize, 260, 23, 130, 20, "Image size: "),
      ui::MakeWidget(K::Button, imgexp::kSaveBmp, 410, 20, 70, 20, "Save BMP"),
      ui::MakeWidget(K::Button, imgexp::kSavePng, 490, 20, 70, 20, "Save PNG"),
      scroll,
      sheet,
  };
  return d;
}

namespace {

// Sets the size label, sizes the preview and draws the sheet at the scale index.
void ShowScale(App& app, ui::WindowId win, int scaleIndex) {
  ui::Gui& gui = app.gui;
  const SheetSize size = SheetSizeAt(scaleIndex);
  gui.SetText(win, imgexp::kSize, SheetSizeText(scaleIndex));
  gui.SetGeometry(win, imgexp::kSheet, 0, 0, size.width, size.height);
  const AppState& st = app.st;
  DrawFontSheet(gui.BeginDrawing(win, imgexp::kSheet), st.fonts, st.currentSlot,
                ModeOf(st.displayMode), st.colours, scaleIndex);
  gui.EndDrawing(win, imgexp::kSheet);
}

// Asks for a name and saves the sheet at the scale index. False when the dialog was cancelled;
// a file that could not be written has been reported.
bool SaveSheet(App& app, int scaleIndex, const ImageFormat& format) {
  const ui::FileAnswer answer = app.dialogs.SaveFile({format.title, "", format.patterns, 0});
  if (answer.path.empty()) return false;
  const std::string path = ImageSaveName(answer.path, answer.patternIndex, format.ending);
  // The saved picture is drawn afresh at exactly the sheet's size; it is the preview's picture,
  // since nothing it shows can change while the window is open.
  const AppState& st = app.st;
  const std::vector<std::uint8_t> bytes = format.encode(
      FontSheetPicture(st.fonts, st.currentSlot, ModeOf(st.displayMode), st.colours, scaleIndex));
  if (bytes.empty()) {
    app.dialogs.Message("Error!",
                        "Cannot save " + Quoted(path) + "\nThe picture could not be encoded.");
    return true;
  }
  SaveOrReport(app.dialogs, path, bytes);
  return true;
}

}  // namespace

std::string ImageSaveName(const std::string& name, int patternIndex, const std::string& ending) {
  return patternIndex == 0 ? WithEnding(name, ending) : name;
}

void OpenImageExport(App& app) {
  ui::Gui& gui = app.gui;
  int scaleIndex = 0;
  auto fill = [&](ui::WindowId win) {
    for (const char* caption : {"x1", "x2", "x3", "x4"}) gui.AddItem(win, imgexp::kScale, caption);
    gui.SetSelected(win, imgexp::kScale, 0);
    ShowScale(app, win, scaleIndex);
  };
  auto handle = [&](ui::WindowId win, const ui::Event& e) {
    if (e.kind == ui::EventKind::Close) return ui::Reply::Close;
    const Route<ImageAction>* route = FindRoute(kRoutes, e);
    if (!route) return ui::Reply::Continue;
    switch (route->action) {
      case ImageAction::ChangeScale: {
        const int chosen = gui.Selected(win, imgexp::kScale);
        if (chosen < 0 || chosen >= kSheetScales) return ui::Reply::Continue;
        scaleIndex = chosen;
        ShowScale(app, win, scaleIndex);
        return ui::Reply::Continue;
      }
      // The window closes after a save, whether or not the file could be written.
      case ImageAction::SaveBmp:
        return SaveSheet(app, scaleIndex, kBmp) ? ui::Reply::Close : ui::Reply::Continue;
      case ImageAction::SavePng:
        return SaveSheet(app, scaleIndex, kPng) ? ui::Reply::Close : ui::Reply::Continue;
    }
    return ui::Reply::Continue;
  };
  RunModalWindow(app, ImageExportDesc(MainWindowPosition(app)), MainWhileModal::Disabled, fill,
                 handle);
}

std::vector<RouteId> ImageExportRouteIds() {
  return RouteIdsOf(kRoutes);
}

}  // namespace gw
