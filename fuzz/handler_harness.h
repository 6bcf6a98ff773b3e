#pragma once

// Running the load and save handlers as the menus do, with scripted file dialogs: the input is
// written to a file the open dialog answers, and a save goes to a second file, read back
// afterwards. Both lie in a folder of this process's own, in memory (/dev/shm) where the system
// has one: on a disk file system the writes and the save's flush cost more than the handler.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "app/program.h"
#include "context/app_state.h"
#include "fuzz_check.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw::fuzz {

// True when the two objects hold the same bytes: for stores of plain numbers, whose every byte
// is part of their value.
template <typename T>
bool SameBytes(const T& a, const T& b) {
  static_assert(std::has_unique_object_representations_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

inline void WriteFileOrAbort(const std::string& path, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  GW_FUZZ_CHECK(fd >= 0);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    GW_FUZZ_CHECK(n > 0);
    done += static_cast<std::size_t>(n);
  }
  GW_FUZZ_CHECK(::close(fd) == 0);
}

// The whole file, or nullopt when there is none.
inline std::optional<std::vector<std::uint8_t>> ReadFileOrNothing(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    GW_FUZZ_CHECK(n > 0);
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

// Gives every store and selection a value of its own, different in every slot, set and cell, so
// that a stray write shows. The current slot and set are neither the first nor the last.
inline void MakeDistinct(AppState& st) {
  for (int slot = 1; slot <= kSlots; ++slot) {
    RawFont raw;
    for (int i = 0; i < kRawFontSize; ++i) raw[i] = static_cast<std::uint8_t>(i * 7 + slot * 31);
    UnpackFont(st.fonts, slot, raw);
    for (int i = 1; i <= kRegisters; ++i) st.slotColours[slot][i] = Rgb(slot, i, slot * i);
    st.fontNames[slot].shortName = "font " + std::to_string(slot) + ".fnt";
    st.fontNames[slot].path = "/fonts/font " + std::to_string(slot) + ".fnt";
  }
  for (int i = 0; i < kRawFontSize; ++i) st.rawFont[i] = static_cast<std::uint8_t>(255 - i);
  for (int n = 1; n <= kSets; ++n)
    for (int i = 0; i < kSetCells; ++i) st.sets.Set(n)[i] = (n * kSetCells + i) % 129 - 1;
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x) st.view.At(x, y) = (y * kViewColumns + x) % 256 - 1;
  for (int i = 1; i <= kRegisters; ++i) {
    st.colours[i].value = 40 * i + 1;
    st.colours[i].display = Rgb(100 + i, 50 + i, i);
  }
  st.currentSlot = 7;
  st.currentSet = 42;
  st.projectPath = "/projects/before.proj";
}

// Everything a file loads, and the selections a load may move, are as `expected` has them.
inline void CheckSameState(const AppState& now, const AppState& expected) {
  GW_FUZZ_CHECK(SameBytes(now.fonts, expected.fonts));
  GW_FUZZ_CHECK(now.rawFont == expected.rawFont);
  GW_FUZZ_CHECK(SameBytes(now.sets, expected.sets));
  GW_FUZZ_CHECK(SameBytes(now.view, expected.view));
  GW_FUZZ_CHECK(SameBytes(now.colours, expected.colours));
  GW_FUZZ_CHECK(SameBytes(now.slotColours, expected.slotColours));
  for (int slot = 1; slot <= kSlots; ++slot) {
    GW_FUZZ_CHECK(now.fontNames[slot].shortName == expected.fontNames[slot].shortName);
    GW_FUZZ_CHECK(now.fontNames[slot].path == expected.fontNames[slot].path);
  }
  GW_FUZZ_CHECK(now.projectPath == expected.projectPath);
  GW_FUZZ_CHECK(now.currentSlot == expected.currentSlot);
  GW_FUZZ_CHECK(now.currentSet == expected.currentSet);
}

class HandlerHarness {
 public:
  // `ending` names the input file (".fnt"), and the saved file, so that no save appends one.
  explicit HandlerHarness(const std::string& ending) {
    std::string pattern = (Scratch() / "glyphwright-fuzz-XXXXXX").string();
    GW_FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
    folder = pattern;
    input = folder + "/input" + ending;
    output = folder + "/saved" + ending;
    Startup(app);
    MakeDistinct(app.st);
    start = app.st;
    shownAtStart = gui.Win(app.st.mainWindow);
  }
  ~HandlerHarness() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  HandlerHarness(const HandlerHarness&) = delete;
  HandlerHarness& operator=(const HandlerHarness&) = delete;

  // Every run starts from the same state, with the input in its file, and the main window
  // shows again the texts and colours it had after start-up, so that what a run shows is its
  // own doing.
  void Begin(std::span<const std::uint8_t> bytes) {
    app.st = start;
    ui::FakeGui::Window& main = gui.Win(app.st.mainWindow);
    main.status = shownAtStart.status;
    for (auto& [number, widget] : main.widgets) {
      const ui::FakeGui::Widget& before = shownAtStart.widgets.at(number);
      widget.text = before.text;
      widget.background = before.background;
    }
    WriteFileOrAbort(input, bytes);
  }

  // Runs a load handler, its open dialog answering the input file, with no clicks to skip.
  // The dialog comes first; gives back what was asked after it (a refusal's message), no more
  // than one box.
  std::vector<ui::ScriptedDialogs::Asked> Load(const std::function<void(App&)>& handler) {
    return WithDialog("open", input, handler);
  }

  // Runs a save handler, its save dialog answering the output file, and gives back the bytes
  // it saved. A save of the state a load left never fails or asks anything more.
  std::vector<std::uint8_t> Save(const std::function<void(App&)>& handler) {
    std::filesystem::remove(output);
    GW_FUZZ_CHECK(WithDialog("save", output, handler).empty());
    auto saved = ReadFileOrNothing(output);
    GW_FUZZ_CHECK(saved.has_value());
    return std::move(*saved);
  }

  ui::FakeGui gui;
  ui::ScriptedDialogs dialogs;
  App app{gui, dialogs};
  AppState start;  // after start-up and MakeDistinct
  std::string folder;
  std::string input;
  std::string output;

 private:
  ui::FakeGui::Window shownAtStart;

  static std::filesystem::path Scratch() {
    const std::filesystem::path shm = "/dev/shm";
    if (::access(shm.c_str(), W_OK | X_OK) == 0) return shm;
    return std::filesystem::temp_directory_path();
  }

  std::vector<ui::ScriptedDialogs::Asked> WithDialog(const char* kind, const std::string& path,
                                                     const std::function<void(App&)>& handler) {
    app.st.clickSkip = 0;
    dialogs.asked.clear();
    dialogs.files.push_back({path, 0});
    handler(app);
    GW_FUZZ_CHECK(dialogs.files.empty());
    GW_FUZZ_CHECK(!dialogs.asked.empty() && dialogs.asked[0].kind == kind);
    GW_FUZZ_CHECK(dialogs.asked.size() <= 2);
    return {dialogs.asked.begin() + 1, dialogs.asked.end()};
  }
};

// A refusal as the user sees it: one message box.
inline void CheckRefused(const std::vector<ui::ScriptedDialogs::Asked>& after,
                         const std::string& title, const std::string& text) {
  GW_FUZZ_CHECK(after.size() == 1);
  GW_FUZZ_CHECK(after[0].kind == "message" && after[0].title == title && after[0].text == text);
}

}  // namespace gw::fuzz
