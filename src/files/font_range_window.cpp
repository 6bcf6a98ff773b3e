/*
 * Describes the small window for saving a range of glyphs, and gives the text of one glyph as its
 * lists show it. The description carries both combo boxes without items.
 */
#include "files/font_range_window.h"

#include "font/glyph_text.h"

namespace gw {

std::string RangeItemText(int glyph) {
  return "$" + StatusGlyphText(glyph);
}

ui::WindowDesc FontRangeDesc(int x, int y) {
  using K = ui::WidgetKind;
  auto widget = [](K kind, int id, int wx, int wy, int w, int h, const char* caption,
                   unsigned flags) {
    ui::WidgetDesc d;
    d.kind = kind;
    d.id = id;
    d.x = wx, d.y = wy, d.width = w, d.height = h;
    d.caption = caption;
    d.flags = flags;
    return d;
  };
  ui::WindowDesc d;
  d.title = kFontRangeTitle;
  d.x = x;
  d.y = y;
  d.width = 300;
  d.height = 50;
  // All on one row: the label spans x 80 to 120, just the gap between the first box (10 + 70) and
  // the second.
  d.widgets = {
      widget(K::ComboBox, fr::kFrom, 10, 10, 70, 20, "", 0),
      widget(K::Text, fr::kToLabel, 80, 10, 40, 20, "TO", ui::kCentred),
      widget(K::ComboBox, fr::kTo, 120, 10, 70, 20, "", 0),
      widget(K::Button, fr::kSave, 220, 10, 70, 20, "Save FNT", 0),
  };
  return d;
}

}  // namespace gw
