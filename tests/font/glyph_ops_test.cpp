#include "font/glyph_ops.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "context/main_window.h"
#include "glyph_test_util.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {
namespace {

using testing::FromRows;
using testing::Rows;
using testing::ToRows;
constexpr auto F = DisplayMode::Font;
constexpr auto G = DisplayMode::Gfx;

AppState Editing(DisplayMode mode, const Rows& rows) {
  AppState st;
  st.currentSlot = 2;
  st.editedGlyph = 40;
  st.displayMode = mode;
  st.fonts.Glyph(2, 40) = FromRows(rows);
  return st;
}

TEST(GlyphOperation, EachOperationInBothModes) {
  struct Case {
    const char* what;
    DisplayMode mode;
    int op;
    Rows before, after;
    GlyphRedraw redraw = GlyphRedraw::All;
  } cases[] = {
      {"left column becomes the top row",
       F,
       kRotateGlyph,
       {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
       {0xFF, 0, 0, 0, 0, 0, 0, 0}},
      {"top row becomes the right column",
       F,
       kRotateGlyph,
       {0xFF, 0, 0, 0, 0, 0, 0, 0},
       {1, 1, 1, 1, 1, 1, 1, 1}},
      {"left column read bottom up",
       F,
       kRotateGlyph,
       {0x80, 0, 0, 0, 0, 0, 0, 0},
       {0x01, 0, 0, 0, 0, 0, 0, 0}},
      {"GFX rotate does nothing",
       G,
       kRotateGlyph,
       {0x80, 0x80, 0, 0, 0, 0, 0, 0},
       {0x80, 0x80, 0, 0, 0, 0, 0, 0},
       GlyphRedraw::None},
      {"FONT mirror",
       F,
       kHMirrorGlyph,
       {0xC0, 0x81, 0, 0, 0, 0, 0, 0x01},
       {0x03, 0x81, 0, 0, 0, 0, 0, 0x80}},
      {"GFX mirror keeps pairs whole",
       G,
       kHMirrorGlyph,
       {0x42, 0x1B, 0, 0, 0, 0, 0, 0},
       {0x81, 0xE4, 0, 0, 0, 0, 0, 0}},
      {"vertical mirror", F, kVMirrorGlyph, {1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1}},
      {"vertical mirror GFX", G, kVMirrorGlyph, {1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1}},
      {"inverse",
       F,
       kInverseGlyph,
       {0x0F, 0, 0xFF, 0, 0, 0, 0, 0},
       {0xF0, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"GFX inverse: BAK-PF2, PF0-PF1",
       G,
       kInverseGlyph,
       {0x1B, 0, 0, 0, 0, 0, 0, 0},
       {0xE4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"clear", G, kClearGlyph, {0xFF, 1, 2, 3, 4, 5, 6, 7}, {}},
      {"shift right wraps",
       F,
       kShiftRightGlyph,
       {0x81, 0x01, 0, 0, 0, 0, 0, 0},
       {0xC0, 0x80, 0, 0, 0, 0, 0, 0}},
      {"shift left wraps",
       F,
       kShiftLeftGlyph,
       {0x81, 0x80, 0, 0, 0, 0, 0, 0},
       {0x03, 0x01, 0, 0, 0, 0, 0, 0}},
      {"GFX shift right by a pair",
       G,
       kShiftRightGlyph,
       {0x81, 0, 0, 0, 0, 0, 0, 0},
       {0x60, 0, 0, 0, 0, 0, 0, 0}},
      {"GFX shift left by a pair",
       G,
       kShiftLeftGlyph,
       {0x81, 0, 0, 0, 0, 0, 0, 0},
       {0x06, 0, 0, 0, 0, 0, 0, 0}},
      {"shift down wraps", F, kShiftDownGlyph, {1, 2, 3, 4, 5, 6, 7, 8}, {8, 1, 2, 3, 4, 5, 6, 7}},
      {"shift up wraps", G, kShiftUpGlyph, {1, 2, 3, 4, 5, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8, 1}},
      {"paste before any copy clears", F, kPasteGlyph, {0xFF, 1, 2, 3, 4, 5, 6, 7}, {}},
      {"copy changes no glyph",
       G,
       kCopyGlyph,
       {0xFF, 1, 2, 3, 4, 5, 6, 7},
       {0xFF, 1, 2, 3, 4, 5, 6, 7},
       GlyphRedraw::Clipboard},
      {"no such operation",
       F,
       12,
       {1, 2, 3, 4, 5, 6, 7, 8},
       {1, 2, 3, 4, 5, 6, 7, 8},
       GlyphRedraw::None},
  };
  for (const Case& k : cases) {
    AppState st = Editing(k.mode, k.before);
    EXPECT_EQ(ApplyGlyphOperation(st, k.op), k.redraw) << k.what;
    EXPECT_EQ(ToRows(st.fonts.Glyph(2, 40)), k.after) << k.what;
    EXPECT_EQ(ToRows(st.fonts.Glyph(2, 41)), Rows{}) << k.what << ": another glyph changed";
  }
}

TEST(GlyphOperation, RepeatsThatGiveTheGlyphBack) {
  struct Case {
    DisplayMode mode;
    int op, times;
  } cases[] = {
      {F, kRotateGlyph, 4},     {F, kHMirrorGlyph, 2},   {G, kHMirrorGlyph, 2},
      {F, kVMirrorGlyph, 2},    {F, kInverseGlyph, 2},   {G, kInverseGlyph, 2},
      {F, kShiftRightGlyph, 8}, {F, kShiftLeftGlyph, 8}, {G, kShiftRightGlyph, 4},
      {G, kShiftLeftGlyph, 4},  {F, kShiftUpGlyph, 8},   {F, kShiftDownGlyph, 8},
      {G, kShiftUpGlyph, 8},    {G, kShiftDownGlyph, 8},
  };
  const Rows glyph = {0x00, 0x18, 0x3C, 0x66, 0x66, 0x7E, 0x66, 0x01};  // "A", one odd pixel
  for (const Case& k : cases) {
    AppState st = Editing(k.mode, glyph);
    for (int i = 1; i <= k.times; ++i) {
      ApplyGlyphOperation(st, k.op);
      if (i < k.times) {
        EXPECT_NE(ToRows(st.fonts.Glyph(2, 40)), glyph) << k.op << " after " << i;
      }
    }
    EXPECT_EQ(ToRows(st.fonts.Glyph(2, 40)), glyph) << "operation " << k.op;
  }
}

TEST(GlyphOperation, CopyPasteAcrossSlotsAndModes) {
  AppState st = Editing(F, {0x1B, 0x80, 0, 0, 0, 0, 0, 0x01});
  EXPECT_EQ(ApplyGlyphOperation(st, kCopyGlyph), GlyphRedraw::Clipboard);
  st.currentSlot = 7;
  st.editedGlyph = 99;
  st.displayMode = G;  // the clipboard holds bits, not colours
  st.fonts.Glyph(7, 99) = FromRows({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(ApplyGlyphOperation(st, kPasteGlyph), GlyphRedraw::All);
  EXPECT_EQ(ToRows(st.fonts.Glyph(7, 99)), (Rows{0x1B, 0x80, 0, 0, 0, 0, 0, 0x01}));
}

TEST(GlyphOperation, NoEditedGlyphDoesNothing) {
  AppState st = Editing(F, {1, 2, 3, 4, 5, 6, 7, 8});
  st.glyphClipboard = FromRows({9, 9, 9, 9, 9, 9, 9, 9});
  st.editedGlyph = -1;
  for (int op = 1; op <= 11; ++op) EXPECT_EQ(ApplyGlyphOperation(st, op), GlyphRedraw::None);
  EXPECT_EQ(ToRows(st.glyphClipboard), (Rows{9, 9, 9, 9, 9, 9, 9, 9}));
  EXPECT_EQ(ToRows(st.fonts.Glyph(2, 40)), (Rows{1, 2, 3, 4, 5, 6, 7, 8}));
}

// What GlyphOperation repaints, counted by the canvases' ends of drawing.
TEST(GlyphOperation, RepaintsEverythingOrOnlyTheSwatch) {
  ui::FakeGui gui;
  ui::ScriptedDialogs dialogs;
  App app(gui, dialogs);
  Startup(app);
  auto drawn = [&](int canvas) { return gui.W(app.st.mainWindow, canvas).drawn; };
  struct Case {
    DisplayMode mode;
    int op;
    int editor, swatch;  // repaints of the glyph editor and the swatch
  } cases[] = {
      {F, kCopyGlyph, 0, 1},
      {G, kRotateGlyph, 0, 0},
      {F, kInverseGlyph, 1, 1},
      {G, kShiftLeftGlyph, 1, 1},
  };
  for (const Case& k : cases) {
    app.st.displayMode = k.mode;
    const int editor = drawn(mw::kGlyphEditor), swatch = drawn(mw::kClipboardSwatch),
              overview = drawn(mw::kOverview);
    GlyphOperation(app, k.op);
    EXPECT_EQ(drawn(mw::kGlyphEditor) - editor, k.editor) << "operation " << k.op;
    EXPECT_EQ(drawn(mw::kOverview) - overview, k.editor) << "operation " << k.op;
    EXPECT_EQ(drawn(mw::kClipboardSwatch) - swatch, k.swatch) << "operation " << k.op;
  }
}

}  // namespace
}  // namespace gw
