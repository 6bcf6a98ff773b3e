#include "formats/screen_mode_field.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "formats/file_input.h"
#include "formats/project_format.h"
#include "formats/recovery_side_file.h"
#include "formats/view_file.h"

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;

ViewMap SomeView() {
  ViewMap view;
  for (int x = 0; x < kViewColumns; ++x) view.At(x, 3) = x * 4;
  return view;
}

// A file of the default screen mode is the fixed form alone, byte for byte; each other mode
// adds one block of one field, which the file's reader gives back, in the .ved, the .proj and
// the recovery side file alike.
TEST(ScreenModeField, OnlyAModeOtherThanTheDefaultAddsTheBlock) {
  AppState st;
  st.view = SomeView();
  EXPECT_EQ(EncodeViewFile(st.view).size(), kViewFileSize);
  const Bytes plainProject = EncodeProject(ProjectStoresOf(st));
  ASSERT_GE(plainProject.size(), 2u);
  EXPECT_EQ(plainProject.back(), '\n');         // the last name's line break ends it
  EXPECT_EQ(EncodeRecoverySide({}).back(), 0);  // the last text's empty length
  for (const AnticMode& mode : kAnticModes) {
    SCOPED_TRACE(mode.antic);
    const ScreenMode screen{mode.antic};
    const Bytes block = {'G', 'W', 'X', '1', 4, 0,
                         0,   0,   1,   1,   0, static_cast<std::uint8_t>(mode.antic)};
    const Bytes ved = EncodeViewFile(st.view, screen);
    EXPECT_EQ(Bytes(ved.begin() + kViewFileSize, ved.end()), block);
    EXPECT_EQ(ViewFileScreenMode(ved), screen);
    EXPECT_EQ(DecodeViewFile(ved), st.view);

    st.screenMode = screen;
    const Bytes project = EncodeProject(ProjectStoresOf(st));
    EXPECT_EQ(Bytes(project.begin(), project.end() - 12), plainProject);
    EXPECT_EQ(Bytes(project.end() - 12, project.end()), block);
    const std::optional<Project> decoded = DecodeProject(project);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->screenMode, screen);
    AppState opened;
    ApplyProject(opened, *decoded);
    EXPECT_EQ(opened.screenMode, screen);
    EXPECT_EQ(opened.view, st.view);
    st.screenMode = kAsDisplayMode;

    RecoverySide side;
    side.screenMode = screen;
    side.projectPath = "/home/a/work.proj";
    const Bytes sideBytes = EncodeRecoverySide(side);
    EXPECT_EQ(Bytes(sideBytes.end() - 12, sideBytes.end()), block);
    EXPECT_EQ(DecodeRecoverySide(sideBytes), side);
  }
}

// A damaged block, or one that keeps no mode the program knows, leaves the default and the rest
// of the file loads; a reader of the view takes the file through the editor's own path.
TEST(ScreenModeField, ADamagedBlockIsIgnored) {
  const ViewMap view = SomeView();
  const Bytes fixed = EncodeViewFile(view);
  const struct {
    const char* what;
    Bytes block;
    int antic;
  } cases[] = {
      {"a whole block", {'G', 'W', 'X', '1', 4, 0, 0, 0, 1, 1, 0, 7}, 7},
      {"among other tags", {'G', 'W', 'X', '1', 9, 0, 0, 0, 9, 2, 0, 1, 2, 1, 1, 0, 5}, 5},
      {"no block", {}, 0},
      {"another magic", {'G', 'W', 'X', '2', 4, 0, 0, 0, 1, 1, 0, 7}, 0},
      {"cut short", {'G', 'W', 'X', '1', 4, 0, 0, 0, 1, 1, 0}, 0},
      {"a count past the fields", {'G', 'W', 'X', '1', 5, 0, 0, 0, 1, 1, 0, 7}, 0},
      {"a mode of no row", {'G', 'W', 'X', '1', 4, 0, 0, 0, 1, 1, 0, 3}, 0},
      {"mode 0 written out", {'G', 'W', 'X', '1', 4, 0, 0, 0, 1, 1, 0, 0}, 0},
      {"two bytes", {'G', 'W', 'X', '1', 5, 0, 0, 0, 1, 2, 0, 6, 6}, 0},
      {"a count of 4 GB", {'G', 'W', 'X', '1', 0xFF, 0xFF, 0xFF, 0xFF, 1, 1, 0, 6}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes ved = fixed;
    ved.insert(ved.end(), c.block.begin(), c.block.end());
    const Result<InputChange> change = DecodeInput(FileKind::View, ved, {"map.ved"});
    ASSERT_TRUE(change);
    AppState st;
    st.screenMode = ScreenMode{4};  // what the view had: the file's mode replaces it
    (*change)(st);
    EXPECT_EQ(st.view, view);
    EXPECT_EQ(st.screenMode.antic, c.antic);

    AppState work;
    work.view = view;
    Bytes project = EncodeProject(ProjectStoresOf(work));
    project.insert(project.end(), c.block.begin(), c.block.end());
    const std::optional<Project> decoded = DecodeProject(project);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->view, view);
    EXPECT_EQ(decoded->screenMode.antic, c.antic);
  }
  // The side file is the program's own: after its last text only one whole block will do.
  Bytes side = EncodeRecoverySide({});
  const Bytes side6 = EncodeRecoverySide({.screenMode = ScreenMode{6}});
  EXPECT_EQ(DecodeRecoverySide(side6)->screenMode, ScreenMode{6});
  EXPECT_FALSE(DecodeRecoverySide(Bytes(side6.begin(), side6.end() - 1)));
  side.insert(side.end(), {'G', 'W', 'X', '1', 5, 0, 0, 0, 1, 1, 0, 7});
  EXPECT_FALSE(DecodeRecoverySide(side));
}

}  // namespace
}  // namespace gw
