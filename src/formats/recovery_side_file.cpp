/*
 * Writes and reads the small file that ties a recovery copy to its project bytes. The encoder
 * forces values into the ranges the decoder accepts, while the decoder refuses the whole file at
 * the first value out of range instead of repairing it. Both walk the fields in the same order, so
 * a change to one needs the same change in the other.
 */
#include "formats/recovery_side_file.h"

#include <algorithm>
#include <optional>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "formats/screen_mode_field.h"

namespace gw {

namespace {

bool WritableText(const std::string& text) {
  return text.size() <= kRecoveryTextMax && text.find('\0') == std::string::npos;
}

void PutText(ByteWriter& out, const std::string& text) {
  // The conditional yields a temporary string, which the reference keeps alive to the end of the
  // function.
  const std::string& kept = WritableText(text) ? text : std::string();
  out.PutU16(static_cast<std::uint16_t>(kept.size()));
  out.PutBytes(std::span(reinterpret_cast<const std::uint8_t*>(kept.data()), kept.size()));
}

std::optional<std::string> Text(ByteReader& in) {
  const std::size_t size = in.U16();
  // The length is checked against what is left before the bytes are taken, so a false length
  // cannot ask for more than the file holds.
  if (size > kRecoveryTextMax || size > in.Remaining()) return std::nullopt;
  const std::vector<std::uint8_t> bytes = in.Bytes(size);
  std::string text(bytes.begin(), bytes.end());
  if (text.find('\0') != std::string::npos) return std::nullopt;
  return text;
}

std::uint8_t RegionByte(int value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0, kRecoveryRegionMax));
}

}  // namespace

std::vector<std::uint8_t> EncodeRecoverySide(const RecoverySide& side) {
  ByteWriter out;
  out.PutU32(kRecoverySideMagic);
  out.PutU8(kRecoverySideVersion);
  out.PutU8(side.projectCopy == 1 ? 1 : 0);
  out.PutU8(static_cast<std::uint8_t>(std::clamp(side.currentSlot, 1, kSlots)));
  out.PutU8(static_cast<std::uint8_t>(StoredNumber(side.displayMode)));
  const ExportRegion& r = side.exportRegion;
  for (int value : {r.startX, r.startY, r.width, r.height}) out.PutU8(RegionByte(value));
  out.PutU32(side.projectSize);
  // The hash goes out as two 32-bit halves, low half first.
  out.PutU32(static_cast<std::uint32_t>(side.projectHash));
  out.PutU32(static_cast<std::uint32_t>(side.projectHash >> 32));
  PutText(out, side.projectPath);
  for (int s = 1; s <= kSlots; ++s) PutText(out, side.fontPaths[s]);
  return WithGwxBlock(out.Take(), ScreenModeFields(side.screenMode));
}

std::optional<RecoverySide> DecodeRecoverySide(std::span<const std::uint8_t> bytes) {
  // The upper bound is 24 fixed bytes, eleven full texts of 2 + 4096 and a 12-byte block: 45114
  // bytes.
  if (bytes.size() < kRecoverySideFixedSize || bytes.size() > kRecoverySideMaxSize)
    return std::nullopt;
  ByteReader in(bytes);
  if (in.U32() != kRecoverySideMagic || in.U8() != kRecoverySideVersion) return std::nullopt;
  RecoverySide side;
  side.projectCopy = in.U8();
  side.currentSlot = in.U8();
  const std::optional<DisplayMode> mode = DisplayModeOfNumber(in.U8());
  if (side.projectCopy > 1 || side.currentSlot < 1 || side.currentSlot > kSlots || !mode)
    return std::nullopt;
  side.displayMode = *mode;
  ExportRegion& r = side.exportRegion;
  for (int* value : {&r.startX, &r.startY, &r.width, &r.height}) {
    *value = in.U8();
    if (*value > kRecoveryRegionMax) return std::nullopt;
  }
  side.projectSize = in.U32();
  // The low half is read in its own statement because the operands of | have no fixed order of
  // evaluation, and the halves could otherwise swap.
  const std::uint64_t low = in.U32();
  side.projectHash = low | std::uint64_t{in.U32()} << 32;
  std::optional<std::string> text = Text(in);
  if (!text) return std::nullopt;
  side.projectPath = std::move(*text);
  for (int s = 1; s <= kSlots; ++s) {
    text = Text(in);
    if (!text) return std::nullopt;
    side.fontPaths[s] = std::move(*text);
  }
  // Catches reads past the end that no value test noticed, such as a cut length field: eleven
  // empty texts alone need 22 bytes after the fixed 24.
  if (in.Overran()) return std::nullopt;
  if (!in.AtEnd()) {
    const std::span<const std::uint8_t> rest = bytes.subspan(bytes.size() - in.Remaining());
    const std::optional<GwxFields> fields = DecodeGwxBlock(rest);
    // Encoding the decoded fields again gives the block's own length; any difference from the rest
    // means extra bytes follow it, and the file is refused.
    if (!fields || EncodeGwxBlock(*fields).size() != rest.size()) return std::nullopt;
    side.screenMode = ScreenModeOfBlock(rest);
  }
  return side;
}

std::uint64_t RecoveryHash(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint8_t b : bytes) {
    // FNV-1a mixes the byte in before it multiplies; the unsigned product wraps modulo 2 to the
    // 64th. Other constants or another order would no longer match the hashes in side files
    // already written.
    hash ^= b;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace gw
