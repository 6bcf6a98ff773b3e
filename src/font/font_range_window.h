#pragma once

#include <string>

#include "ui/gui.h"

namespace gw {

// Widgets of the "save range of glyphs" window.
namespace fr {
enum Widget { kFrom = 1, kToLabel, kTo, kSave };
}  // namespace fr

constexpr const char* kFontRangeTitle = "Save font range ...";
constexpr const char* kReversedRange = "The range FROM must be less than the range TO !";

// Entry n of the FROM and TO lists: "$" + hex + " (" + decimal + ")", so $0 (0) to $7F (127).
std::string RangeItemText(int glyph);

// The window at screen position (x, y): FROM and TO lists (filled after opening), the "TO"
// label between them and the "Save FNT" button. Fixed size, 300 x 50.
ui::WindowDesc FontRangeDesc(int x, int y);

}  // namespace gw
