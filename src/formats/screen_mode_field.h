#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/gwx_block.h"
#include "stores/display_mode.h"

namespace gw {

// Room kept past a file's fixed form for its optional block when the file is read.
constexpr std::size_t kGwxReadRoom = 64 * 1024;

// The fields that keep the view's screen mode in the optional block: tag 1, one byte, the ANTIC
// mode; none for "As the display mode", so that a file of the default has no field of it.
GwxFields ScreenModeFields(ScreenMode mode);

// The screen mode the optional block at the start of `bytes` keeps: as the display mode when
// there is no block, the block is damaged, it has no field of the tag, or the field is not one
// byte of a mode the program knows.
ScreenMode ScreenModeOfBlock(std::span<const std::uint8_t> bytes);

// `bytes` with the block of the fields after them, when there are any.
std::vector<std::uint8_t> WithGwxBlock(std::vector<std::uint8_t> bytes, const GwxFields& fields);

}  // namespace gw
