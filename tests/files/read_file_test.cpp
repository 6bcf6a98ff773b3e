/*
 * Checks ReadFileStart(), which returns at most the asked number of bytes from the start of a
 * file, or nullopt when the path is missing or is no regular file. An empty file gives an empty
 * vector, which is a different result from nullopt. Each test runs in a folder of its own that the
 * fixture makes and removes.
 */
#include "files/read_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace gw {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The values repeat only after 256 bytes, since 7 is odd, so bytes shifted by less than that show
// up in a comparison.
Bytes Pattern(std::size_t size) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return b;
}

class ReadFile : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("gw_read_file_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run with the same process id would otherwise bring old files
    // into the test.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  void Write(const std::string& name, const Bytes& bytes) const {
    std::ofstream out(Path(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
};

TEST_F(ReadFile, TakesTheStartOfAFileOrAllOfAShorterOne) {
  const Bytes content = Pattern(100000);  // more than one read's worth
  Write("font.fnt", content);
  Write("empty.fnt", {});
  struct Case {
    const char* name;
    std::size_t limit;
    Bytes expected;
  };
  const Case cases[] = {
      {"font.fnt", 1024, Bytes(content.begin(), content.begin() + 1024)},
      {"font.fnt", content.size(), content},
      {"font.fnt", 200000, content},
      {"font.fnt", 0, {}},
      {"empty.fnt", 1024, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " limit " + std::to_string(c.limit));
    EXPECT_EQ(ReadFileStart(Path(c.name), c.limit), c.expected);
  }
}

TEST_F(ReadFile, AHugeSparseFileIsReadOnlyAsFarAsAsked) {
  const Bytes head = Pattern(1024);
  Write("huge.fnt", head);
  // Growing the file leaves a hole that reads as zeros, so a limit of 3000 gives the 1024 written
  // bytes and then 1976 zeros.
  fs::resize_file(Path("huge.fnt"), (std::uintmax_t{1} << 31) + 1);  // costs no disk
  EXPECT_EQ(ReadFileStart(Path("huge.fnt"), 1024), head);
  Bytes zeroTail = head;
  zeroTail.resize(3000, 0);
  EXPECT_EQ(ReadFileStart(Path("huge.fnt"), 3000), zeroTail);
}

TEST_F(ReadFile, RefusesWhatIsNotAReadableRegularFile) {
  fs::create_directory(Path("folder"));
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);  // must not wait for a writer
  for (const char* name : {"missing", "folder", "pipe"})
    EXPECT_EQ(ReadFileStart(Path(name), 1024), std::nullopt) << name;
}

}  // namespace
}  // namespace gw
