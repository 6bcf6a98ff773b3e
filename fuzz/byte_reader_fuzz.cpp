// The read cursor against a byte-by-byte model: values little-endian and zero past the end,
// the position never beyond the end, and Overran() set by the first read that wanted more.
//
// Input: one byte giving the length of the data, the data (copied, so that the address
// sanitizer sees a read past its end), then one byte per read: the low three bits choose the
// read, the high five a count for Bytes and Skip.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/byte_reader.h"
#include "fuzz_check.h"

namespace {

struct Model {
  const std::vector<std::uint8_t>& data;
  std::size_t position = 0;
  bool overran = false;

  std::uint8_t Next() {
    if (position < data.size()) return data[position++];
    overran = true;
    return 0;
  }
  std::uint64_t Little(int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value |= std::uint64_t{Next()} << (8 * i);
    return value;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t length = input[0] < size - 1 ? input[0] : size - 1;
  const std::vector<std::uint8_t> data(input + 1, input + 1 + length);
  gw::ByteReader reader(data);
  Model model{data};
  for (std::size_t i = 1 + length; i < size; ++i) {
    const std::size_t count = input[i] >> 3;
    switch (input[i] & 7) {
      case 0:
        GW_FUZZ_CHECK(reader.U8() == model.Little(1));
        break;
      case 1:
        GW_FUZZ_CHECK(reader.S8() == static_cast<std::int8_t>(model.Little(1)));
        break;
      case 2:
        GW_FUZZ_CHECK(reader.U16() == model.Little(2));
        break;
      case 3:
        GW_FUZZ_CHECK(reader.U32() == model.Little(4));
        break;
      case 4:
        GW_FUZZ_CHECK(reader.S32() == static_cast<std::int32_t>(model.Little(4)));
        break;
      case 5: {
        const std::vector<std::uint8_t> got = reader.Bytes(count);
        GW_FUZZ_CHECK(got.size() == count);
        for (std::uint8_t b : got) GW_FUZZ_CHECK(b == model.Next());
        break;
      }
      case 6:
        reader.Skip(count);
        for (std::size_t k = 0; k < count; ++k) model.Next();
        break;
      default:  // a count far past any input must not wrap the position around
        reader.Skip(SIZE_MAX - count);
        model.overran = true;
        model.position = data.size();
        break;
    }
    GW_FUZZ_CHECK(reader.Position() == model.position);
    GW_FUZZ_CHECK(reader.Remaining() == data.size() - model.position);
    GW_FUZZ_CHECK(reader.AtEnd() == (model.position == data.size()));
    GW_FUZZ_CHECK(reader.Overran() == model.overran);
  }
  return 0;
}
