// Reading the optional block of fields: any bytes are a block or none, never a crash; a block
// read is written back to the very bytes it was read from, so that nothing of it is dropped or
// read twice, and none is read from bytes without the magic.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/gwx_block.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gw;
  const std::span<const std::uint8_t> bytes(data, size);
  const auto fields = DecodeGwxBlock(bytes);
  if (!fields) return 0;
  GW_FUZZ_CHECK(size >= kGwxHeaderSize);
  GW_FUZZ_CHECK(data[0] == 'G' && data[1] == 'W' && data[2] == 'X' && data[3] == '1');
  const std::size_t count = data[4] | data[5] << 8 | data[6] << 16 | std::size_t{data[7]} << 24;
  GW_FUZZ_CHECK(kGwxHeaderSize + count <= size);
  const std::vector<std::uint8_t> again = EncodeGwxBlock(*fields);
  if (fields->empty()) {
    GW_FUZZ_CHECK(count == 0 && again.empty());
    return 0;
  }
  for (const GwxField& field : *fields) GW_FUZZ_CHECK(field.bytes.size() <= kGwxFieldMax);
  GW_FUZZ_CHECK(std::equal(again.begin(), again.end(), data, data + kGwxHeaderSize + count));
  return 0;
}
