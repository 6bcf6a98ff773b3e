#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "base/result.h"
#include "ui/pixel_canvas.h"

namespace gw {

// A decoded picture, its pixels opaque 0x00BBGGRR, or why the bytes are none.
using DecodedPicture = Result<ui::PixelCanvas>;

// Asked with the size a picture's header gives, before its pixels are decoded; a non-empty
// answer refuses the picture with that text. A caller that wants only a few sizes thus never
// has a large picture decoded.
using PictureSizeCheck = std::function<std::string(int width, int height)>;

// Pictures wider or higher than this, or of more pixels, are refused whatever the check says:
// a few bytes of PNG can claim a picture of gigabytes.
constexpr int kMaxPictureSide = 16384;
constexpr long long kMaxPicturePixels = 1LL << 24;

// A PNG (any colour type and bit depth; alpha and transparency are dropped, 16-bit channels cut
// to 8) or a BMP (uncompressed 24-bit, or 32-bit plain or with channel masks), told apart by
// their first bytes. Damaged input gives an error, never a crash.
// The kind of a picture this program does not read, known by its first bytes: "GIF", "JPEG" or
// "WebP"; nullptr for anything else.
const char* UnreadPictureKind(std::span<const std::uint8_t> bytes);

DecodedPicture DecodePicture(std::span<const std::uint8_t> bytes,
                             const PictureSizeCheck& check = {});
DecodedPicture DecodePng(std::span<const std::uint8_t> bytes, const PictureSizeCheck& check = {});
DecodedPicture DecodeBmp(std::span<const std::uint8_t> bytes, const PictureSizeCheck& check = {});

}  // namespace gw
