/*
 * Writes and reads a list of tagged fields behind a magic number and a byte count. The encoder
 * builds the fields first, since their total size stands before them. The decoder returns all the
 * fields or nothing.
 */
#include "formats/gwx_block.h"

#include "files/byte_reader.h"
#include "files/byte_writer.h"

namespace gw {

std::vector<std::uint8_t> EncodeGwxBlock(const GwxFields& fields) {
  ByteWriter body;
  for (const GwxField& field : fields) {
    if (field.bytes.size() > kGwxFieldMax) continue;
    body.PutU8(field.tag);
    body.PutU16(static_cast<std::uint16_t>(field.bytes.size()));
    body.PutBytes(field.bytes);
  }
  // Also reached when every field was too long, so a block is never written empty.
  if (body.Data().empty()) return {};
  ByteWriter out;
  out.PutU32(kGwxMagic);
  out.PutU32(static_cast<std::uint32_t>(body.Data().size()));
  out.PutBytes(body.Data());
  return out.Take();
}

std::optional<GwxFields> DecodeGwxBlock(std::span<const std::uint8_t> bytes) {
  ByteReader head(bytes);
  if (bytes.size() < kGwxHeaderSize || head.U32() != kGwxMagic) return std::nullopt;
  const std::uint32_t count = head.U32();
  if (count > head.Remaining()) return std::nullopt;
  // This reader ends at the count, so a field cannot run on into bytes after the block.
  ByteReader in(bytes.subspan(kGwxHeaderSize, count));
  GwxFields fields;
  while (!in.AtEnd()) {
    if (in.Remaining() < kGwxFieldHeaderSize) return std::nullopt;
    GwxField field;
    field.tag = in.U8();
    const std::uint16_t length = in.U16();
    if (length > in.Remaining()) return std::nullopt;
    field.bytes = in.Bytes(length);
    fields.push_back(std::move(field));
  }
  return fields;
}

// The pointer is into the caller's list and lasts only while that list is unchanged.
const GwxField* FindGwxField(const GwxFields& fields, std::uint8_t tag) {
  for (const GwxField& field : fields)
    if (field.tag == tag) return &field;
  return nullptr;
}

}  // namespace gw
