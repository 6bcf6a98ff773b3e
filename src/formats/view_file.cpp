/*
 * Writes and reads the view map as a magic and fixed-size cells, with the screen mode in an
 * optional block behind them. The map and the mode are decoded by separate calls on the same
 * bytes.
 */
#include "formats/view_file.h"

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "formats/screen_mode_field.h"

namespace gw {

std::vector<std::uint8_t> EncodeViewFile(const ViewMap& view, ScreenMode screen) {
  ByteWriter out;
  out.PutU32(kViewFileMagic);
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x) out.PutU32(static_cast<std::uint32_t>(view.At(x, y)));
  return WithGwxBlock(out.Take(), ScreenModeFields(screen));
}

ScreenMode ViewFileScreenMode(std::span<const std::uint8_t> bytes) {
  // Without bytes after the cells there is no block, and subspan needs an offset within the data.
  if (bytes.size() <= kViewFileSize) return kAsDisplayMode;
  return ScreenModeOfBlock(bytes.subspan(kViewFileSize));
}

std::optional<ViewMap> DecodeViewFile(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  if (in.U32() != kViewFileMagic) return std::nullopt;
  ViewMap view;
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x) view.At(x, y) = ViewCellFromFile(in.S32());
  return view;
}

}  // namespace gw
