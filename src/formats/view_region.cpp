/*
 * Exports a rectangle of the view map as cell values or as glyph rows. Both encoders pass a
 * callback to ForRegionCells, which alone decides which cells count and in what order.
 */
#include "formats/view_region.h"

namespace gw {

namespace {

// The region's cells in export order, empty ones skipped.
template <typename Put>
void ForRegionCells(const ViewMap& view, const ExportRegion& r, Put put) {
  // Checked before any cell is read, as the loops trust the bounds.
  if (!IsValidRegion(r)) return;
  for (int y = r.startY; y < r.startY + r.height; ++y)
    for (int x = r.startX; x < r.startX + r.width; ++x)
      if (view.At(x, y) != kViewEmpty) put(view.At(x, y));
}

}  // namespace

std::vector<std::uint8_t> EncodeViewChars(const ViewMap& view, const ExportRegion& region) {
  std::vector<std::uint8_t> out;
  ForRegionCells(view, region, [&](int v) { out.push_back(static_cast<std::uint8_t>(v & 0xFF)); });
  return out;
}

std::vector<std::uint8_t> EncodeViewBin(const ViewMap& view, const ExportRegion& region,
                                        const RawFont& font) {
  std::vector<std::uint8_t> out;
  ForRegionCells(view, region, [&](int v) {
    // Keeps other values from indexing the font; such a cell adds no rows.
    if (!IsViewValue(v)) return;
    const int glyph = ViewGlyph(v);
    // XOR with 0xFF turns row 0x18 into 0xE7; with 0x00 it changes nothing.
    const std::uint8_t flip = IsInverseViewValue(v) ? 0xFF : 0x00;
    for (int row = 0; row < 8; ++row)
      out.push_back(static_cast<std::uint8_t>(font[8 * glyph + row] ^ flip));
  });
  return out;
}

}  // namespace gw
