/*
 * Carries the view's screen mode to and from the optional block that ends a file, falling back to
 * the default for whatever cannot be read.
 */
#include "formats/screen_mode_field.h"

#include <optional>

namespace gw {

GwxFields ScreenModeFields(ScreenMode mode) {
  if (mode == kAsDisplayMode) return {};
  return {{kGwxScreenMode, {static_cast<std::uint8_t>(mode.antic)}}};
}

ScreenMode ScreenModeOfBlock(std::span<const std::uint8_t> bytes) {
  const std::optional<GwxFields> fields = DecodeGwxBlock(bytes);
  if (!fields) return kAsDisplayMode;
  const GwxField* field = FindGwxField(*fields, kGwxScreenMode);
  if (field == nullptr || field->bytes.size() != 1) return kAsDisplayMode;
  return ScreenModeOfNumber(field->bytes[0]).value_or(kAsDisplayMode);
}

// The vector is taken by value, so a caller can move its finished bytes in and have them extended.
std::vector<std::uint8_t> WithGwxBlock(std::vector<std::uint8_t> bytes, const GwxFields& fields) {
  const std::vector<std::uint8_t> block = EncodeGwxBlock(fields);
  bytes.insert(bytes.end(), block.begin(), block.end());
  return bytes;
}

}  // namespace gw
