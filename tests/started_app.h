#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/program.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/recorded_starts.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {

// A started program without a display: the main window open, the first picture drawn, the
// dialogs answering from a script, other programs' starts recorded and not made.
struct StartedApp : ::testing::Test {
  ui::FakeGui gui;
  ui::ScriptedDialogs dialogs;
  ui::RecordedStarts starts;
  App app{gui, dialogs, starts};
  AppState& st = app.st;
  void SetUp() override { Startup(app); }
};

// A started program with a fresh folder of its own for the files a test saves and loads.
struct FileTestApp : StartedApp {
  using Bytes = std::vector<std::uint8_t>;
  std::filesystem::path dir;

  void SetUp() override {
    StartedApp::SetUp();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("gw_" + std::string(test->test_suite_name()) + "_" + std::to_string(::getpid()) + "_" +
           test->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // The next file dialog answers with this path and pattern.
  void Answer(const std::string& path, int pattern = 0) {
    dialogs.files.push_back({path, pattern});
  }
  static Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // The message boxes shown so far, as "title: text".
  std::vector<std::string> Messages() const {
    std::vector<std::string> m;
    for (const auto& a : dialogs.asked)
      if (a.kind == "message") m.push_back(a.title + ": " + a.text);
    return m;
  }
  // The questions asked so far, as "title: text".
  std::vector<std::string> Questions() const {
    std::vector<std::string> q;
    for (const auto& a : dialogs.asked)
      if (a.kind == "question") q.push_back(a.title + ": " + a.text);
    return q;
  }
};

}  // namespace gw
