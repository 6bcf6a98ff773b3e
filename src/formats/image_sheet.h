#pragma once

#include <string>

#include "pictures/sheet_layout.h"
#include "stores/colour_registers.h"
#include "stores/display_mode.h"
#include "stores/font_store.h"
#include "ui/pixel_canvas.h"

namespace gw {

// The size label of the image export: "Image size: 256x64".
std::string SheetSizeText(int scaleIndex);

// Draws the sheet of a font slot (1-10) at the scale index, in the mode and the registers'
// display colours, with its top-left corner at (0, 0). What the sheet does not cover is black,
// and all of it when the slot is none.
void DrawFontSheet(ui::PixelCanvas& canvas, const FontStore& fonts, int slot, const AnticMode& mode,
                   const ColourRegisters& colours, int scaleIndex);

// The picture the image export saves: the sheet drawn as above at exactly its size.
ui::PixelCanvas FontSheetPicture(const FontStore& fonts, int slot, const AnticMode& mode,
                                 const ColourRegisters& colours, int scaleIndex);

}  // namespace gw
