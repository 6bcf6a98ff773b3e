#include "view/emulator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace gw {
namespace {

TEST(CommandWords, AProgramIsFoundInPathAsTheShellFindsIt) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gw_find_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "a");
  fs::create_directories(dir / "b");
  fs::create_directories(dir / "c" / "emu");           // a folder is not a program
  std::ofstream(dir / "a" / "emu") << "plain file\n";  // neither is a file that cannot run
  std::ofstream(dir / "b" / "emu") << "#!/bin/sh\n";
  fs::permissions(dir / "b" / "emu", fs::perms::owner_all);
  const std::string a = (dir / "a").string(), b = (dir / "b").string(), c = (dir / "c").string();
  EXPECT_EQ(FindProgram("emu", c + ":" + a + ":" + b), (dir / "b" / "emu").string());
  EXPECT_EQ(FindProgram("emu", c + ":" + a), "");
  EXPECT_EQ(FindProgram("emu", ""), "");
  EXPECT_EQ(FindProgram("./x/emu", a), "./x/emu");  // a path stands as it is
  EXPECT_EQ(FindProgram("", b), "");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gw
