/*
 * Draws the export region as the Atari's screen would show it, in one modeless window. The
 * window's ID in AppState doubles as the open flag, 0 meaning closed: opening stores it before the
 * first draw, a redraw does nothing without it, and the Close event clears it so that the preview
 * can be opened again. Title and picture are worked out afresh from AppState at each redraw.
 */
#include "view/atari_preview.h"

#include <algorithm>

#include "formats/screen_picture.h"
#include "stores/display_mode.h"

namespace gw {

namespace {

constexpr Colour kBlack = Rgb(0, 0, 0);

// The part of the region the mode's screen shows.
ExportRegion Shown(const ExportRegion& r, const AnticMode& mode) {
  // Only the size is cut, the start stays: in a mode of 40 columns, a region 50 wide from column 5
  // shows columns 5 to 44.
  return {r.startX, r.startY, std::min(r.width, mode.columns),
          std::min(r.height, ScreenRows(mode))};
}

}  // namespace

std::string AtariPreviewTitle(const AppState& st) {
  const AnticMode& mode = ShownMode(st);
  const ExportRegion& r = st.exportRegion;
  std::string title = "Atari Preview: ANTIC " + std::to_string(mode.antic) + ", " +
                      std::to_string(r.width) + " x " + std::to_string(r.height);
  if (!IsValidRegion(r)) return title + " (the region does not fit the map)";
  if (r.width > mode.columns || r.height > ScreenRows(mode))
    title += " (the screen holds " + std::to_string(mode.columns) + " x " +
             std::to_string(ScreenRows(mode)) + ")";
  return title;
}

void DrawAtariPreview(ui::PixelCanvas& canvas, const AppState& st) {
  canvas.SetBlending(false);
  canvas.FillBox(0, 0, canvas.Width(), canvas.Height(), kBlack);
  const ExportRegion& r = st.exportRegion;
  // The canvas is already filled, so leaving here gives an all black preview. Slots count from 1.
  if (!IsValidRegion(r) || st.currentSlot < 1 || st.currentSlot > kSlots) return;
  const AnticMode& mode = ShownMode(st);
  const ui::PixelCanvas picture =
      DrawScreenPicture(ScreenOf(st), mode, Shown(r, mode), kPreviewScale, st.palette.Colours());
  // Picture and canvas may differ in width, so each row is copied by itself with its own stride,
  // and only where both have pixels. What a smaller picture does not reach stays black.
  const int width = std::min(picture.Width(), canvas.Width());
  for (int y = 0; y < std::min(picture.Height(), canvas.Height()); ++y)
    std::copy_n(picture.Data() + static_cast<std::size_t>(y) * picture.Width(), width,
                canvas.Data() + static_cast<std::size_t>(y) * canvas.Width());
}

void OpenAtariPreview(App& app, ui::Point at) {
  AppState& st = app.st;
  if (st.atariPreview != 0) return;
  ui::WindowDesc d;
  d.title = AtariPreviewTitle(st);
  d.x = at.x;
  d.y = at.y;
  d.width = kPreviewWidth;
  d.height = kPreviewHeight;
  d.minimiseButton = true;
  d.widgets = {
      ui::MakeWidget(ui::WidgetKind::Canvas, ap::kCanvas, 0, 0, kPreviewWidth, kPreviewHeight)};
  st.atariPreview = app.gui.OpenWindow(d);
  app.atariPreviewHandler = AtariPreviewEvent;
  DrawAtariPreviewWindow(app);
}

void DrawAtariPreviewWindow(App& app) {
  const AppState& st = app.st;
  if (st.atariPreview == 0) return;
  app.gui.SetWindowTitle(st.atariPreview, AtariPreviewTitle(st));
  ui::PixelCanvas& canvas = app.gui.BeginDrawing(st.atariPreview, ap::kCanvas);
  DrawAtariPreview(canvas, st);
  app.gui.EndDrawing(st.atariPreview, ap::kCanvas);
}

ui::Reply AtariPreviewEvent(App& app, const ui::Event& e) {
  if (e.kind == ui::EventKind::Close) {
    app.st.atariPreview = 0;
    return ui::Reply::Close;
  }
  return ui::Reply::Continue;
}

}  // namespace gw
