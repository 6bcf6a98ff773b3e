/*
 * Builds the modal window that picks a range of glyphs to save, and the text of its list entries.
 */
#include "font/font_range_window.h"

#include "font/glyph_text.h"

namespace gw {

// The hex has no leading zeros: glyph 10 gives "$A (10)".
std::string RangeItemText(int glyph) {
  return "$" + StatusGlyphText(glyph);
}

ui::WindowDesc FontRangeDesc(int x, int y) {
  using K = ui::WidgetKind;
  ui::WindowDesc d;
  d.modal = true;
  d.title = kFontRangeTitle;
  d.x = x;
  d.y = y;
  d.width = 300;
  d.height = 50;
  d.widgets = {
      ui::MakeWidget(K::ComboBox, fr::kFrom, 10, 10, 70, 20, "", 0),
      ui::MakeWidget(K::Text, fr::kToLabel, 80, 10, 40, 20, "TO", ui::kCentred),
      ui::MakeWidget(K::ComboBox, fr::kTo, 120, 10, 70, 20, "", 0),
      ui::MakeWidget(K::Button, fr::kSave, 220, 10, 70, 20, "Save FNT", 0),
  };
  return d;
}

}  // namespace gw
