#pragma once

#include <string>

#include "context/app.h"

namespace gw {

constexpr const char* kSaveScreenTitle = "Save screen picture (.png, .bmp)";
constexpr const char* kSaveScreenPatterns =
    "PNG Image (*.png)|*.png|BMP Image (*.bmp)|*.bmp|All files (*.*)|*.*";
constexpr const char* kImportScreenTitle = "Import screen picture (.png, .bmp)";
constexpr const char* kImportScreenPatterns = "Image (*.png;*.bmp)|*.png;*.bmp|All files (*.*)|*.*";
constexpr const char* kImportScreenQuestionTitle = "Import Screen Picture...";

// The name a screen picture is saved under: the name itself when it ends in .png or .bmp (in any
// case), which then chooses the kind, else the name with .png appended.
std::string ScreenPictureSaveName(const std::string& name);

// "Save Screen Picture...": the export region's cells as the view editor shows them, at scale
// 1, in the current mode, font and colours, saved as PNG or BMP by the name's ending. A region
// that is empty or does not fit the map is refused before the dialog; a failed write is
// reported. Nothing of the state changes.
void SaveScreenPicture(App& app);

// "Import Screen Picture...": a PNG or BMP read as a screen in the current display mode; after
// a Yes to "Replace font N, the view and the colours with the picture?" (which says that the
// view editor's undo takes back only the view) its glyphs replace the
// current slot's, its cells the view (from the top-left, every other cell empty) and its
// registers the colours, which become the slot's own too; the export region becomes the
// picture's cells from 0, 0 (at most 59 x 39), and the slot's font is named after the picture
// ("title.png" gives "title.fnt"); then everything is redrawn. A
// picture that is no screen is refused in an "Error!" box with the reason and no question; a
// cancelled dialog, an unreadable file or a No change nothing.
void ImportScreenPicture(App& app);

}  // namespace gw
