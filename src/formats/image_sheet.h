#pragma once

#include <string>

#include "context/app_state.h"
#include "pictures/sheet_layout.h"
#include "ui/pixel_canvas.h"

namespace gw {

// The size label of the image export: "Image size: 256x64".
std::string SheetSizeText(int scaleIndex);

// Draws the sheet of the current font slot at the scale index, in the current display mode and
// display colours, with its top-left corner at (0, 0). What the sheet does not cover is black.
void DrawFontSheet(ui::PixelCanvas& canvas, const AppState& st, int scaleIndex);

// The picture the image export saves: the sheet drawn as above at exactly its size.
ui::PixelCanvas FontSheetPicture(const AppState& st, int scaleIndex);

}  // namespace gw
