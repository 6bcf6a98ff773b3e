#pragma once

#include <cstdint>
#include <vector>

#include "stores/font_store.h"
#include "stores/view_map.h"

namespace gw {

// The non-empty cells of a valid region, row by row, one byte each: the cell's value (an
// inverse cell keeps its stored value, glyph + 127). Empty for an invalid region.
std::vector<std::uint8_t> EncodeViewChars(const ViewMap& view, const ExportRegion& region);

// The same cells as eight row bytes each from the font image: an inverse cell gives its
// glyph's rows with every bit inverted, as the editor shows it in FONT mode.
std::vector<std::uint8_t> EncodeViewBin(const ViewMap& view, const ExportRegion& region,
                                        const RawFont& font);

}  // namespace gw
