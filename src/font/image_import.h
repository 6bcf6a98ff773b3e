#pragma once

#include "context/app.h"

namespace gw {

constexpr const char* kImportImageTitle = "Import image (.png, .bmp)";
constexpr const char* kImportImagePatterns = "Image (*.png;*.bmp)|*.png;*.bmp|All files (*.*)|*.*";

// Asks for a PNG or BMP picture laid out as the image export lays out a sheet, at any of its
// scales, and after a Yes to "Replace font N with the picture?" makes the current slot's font
// from it, read in the current display mode and colours. The slot's font is named after the
// picture ("sheet.png" gives "sheet.fnt"); no undo step is recorded, as for every font load. A
// picture that is no sheet gets an "Error!" box; a cancelled dialog, an unreadable file or a No
// change nothing. The caller redraws.
void ImportFontImage(App& app);

}  // namespace gw
