// Reading a disk image: any bytes are refused or taken, never a crash. Of an image taken, every
// sector lies inside the file; every listed file either reads back as long as the list says or
// is refused for the reason the list gives; and a file written into it reads back, while every
// other file reads as it did before.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "formats/atari_dos.h"
#include "formats/disk_image.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gw;
  const std::span<const std::uint8_t> bytes(data, size);
  const auto image = DecodeDiskImage(bytes);
  if (!image) return 0;
  GW_FUZZ_CHECK(image->bytes.size() == size);
  GW_FUZZ_CHECK(image->sectors >= 1 && image->sectors <= kMaxDiskSectors);
  const auto last = image->Sector(image->sectors);
  GW_FUZZ_CHECK(last.data() + last.size() <= image->bytes.data() + size);

  const auto files = ListDiskFiles(*image);
  if (!files) return 0;
  GW_FUZZ_CHECK(files->size() <= 64);
  std::map<std::string, std::vector<std::uint8_t>> before;
  for (const DiskFile& f : *files) {
    if (before.count(f.name)) continue;  // a second entry of a name is never the one read
    const auto read = ReadDiskFile(*image, f.name);
    GW_FUZZ_CHECK(static_cast<bool>(read) == (f.bytes >= 0));
    if (read) {
      GW_FUZZ_CHECK(static_cast<long long>(read->size()) == f.bytes);
      before[f.name] = *read;
    } else {
      GW_FUZZ_CHECK(read.reason() == f.problem);
      before[f.name] = {};
    }
  }
  (void)SummariseDisk(*image);

  std::vector<std::uint8_t> content(300);
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i * 13);
  const auto written = WriteDiskFile(*image, "FUZZ.DAT", content, true);
  if (!written) return 0;
  GW_FUZZ_CHECK(written->bytes.size() == size);
  const auto back = ReadDiskFile(*written, "FUZZ.DAT");
  GW_FUZZ_CHECK(back && *back == content);
  for (const auto& [name, was] : before) {
    if (name == "FUZZ.DAT") continue;
    const auto now = ReadDiskFile(*written, name);
    if (!was.empty() || now) GW_FUZZ_CHECK(now && *now == was);
  }
  return 0;
}
