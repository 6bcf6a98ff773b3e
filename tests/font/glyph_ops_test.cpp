/*
 * Runs the glyph operations on one glyph and compares its eight row bytes before and after. The
 * table tests call ApplyGlyphOperation on a bare AppState, where the result depends on the display
 * mode: FONT works on single bits, GFX on pairs of bits. The returned GlyphRedraw says what needs
 * repainting, and the last test follows that through GlyphOperation in a started App, counting
 * repaints on a fake toolkit. The clipboard is part of AppState, so a copy outlives a change of
 * slot, glyph or mode.
 */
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

// The edited glyph is number 40 of slot 2, so the tests read their results from Glyph(2, 40). The
// rest of the state stays as AppState builds it, with an empty clipboard.
AppState Editing(DisplayMode mode, const Rows& rows) {
  AppState st;
  st.currentSlot = 2;
  st.editedGlyph = 40;
  st.displayMode = mode;
  st.fonts.Glyph(2, 40) = FromRows(rows);
  return st;
}

// Rotate is a quarter turn clockwise: pixel (x, y) goes to (7 - y, x), so 0x80 in row 0 becomes
// 0x01 in row 0. In GFX mode the two bits of a pair keep their order: mirroring 0x1B, pairs 00 01
// 10 11, gives 11 10 01 00, which is 0xE4. A GFX shift right moves by two bits and wraps a whole
// pair: 0x81, pairs 10 00 00 01, becomes 01 10 00 00, or 0x60.
TEST(GlyphOperation, EachOperationInBothModes) {
  struct Case {
    const char* what;
    DisplayMode mode;
    GlyphOp op;
    // Rows left out of an initialiser are zero, so {} stands for an empty glyph.
    Rows before, after;
    // A case names its redraw only when it differs from All.
    GlyphRedraw redraw = GlyphRedraw::All;
  } cases[] = {
      {"left column becomes the top row",
       F,
       GlyphOp::Rotate,
       {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
       {0xFF, 0, 0, 0, 0, 0, 0, 0}},
      {"top row becomes the right column",
       F,
       GlyphOp::Rotate,
       {0xFF, 0, 0, 0, 0, 0, 0, 0},
       {1, 1, 1, 1, 1, 1, 1, 1}},
      {"left column read bottom up",
       F,
       GlyphOp::Rotate,
       {0x80, 0, 0, 0, 0, 0, 0, 0},
       {0x01, 0, 0, 0, 0, 0, 0, 0}},
      {"GFX rotate does nothing",
       G,
       GlyphOp::Rotate,
       {0x80, 0x80, 0, 0, 0, 0, 0, 0},
       {0x80, 0x80, 0, 0, 0, 0, 0, 0},
       GlyphRedraw::None},
      {"FONT mirror",
       F,
       GlyphOp::HMirror,
       {0xC0, 0x81, 0, 0, 0, 0, 0, 0x01},
       {0x03, 0x81, 0, 0, 0, 0, 0, 0x80}},
      {"GFX mirror keeps pairs whole",
       G,
       GlyphOp::HMirror,
       {0x42, 0x1B, 0, 0, 0, 0, 0, 0},
       {0x81, 0xE4, 0, 0, 0, 0, 0, 0}},
      {"vertical mirror", F, GlyphOp::VMirror, {1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1}},
      {"vertical mirror GFX",
       G,
       GlyphOp::VMirror,
       {1, 2, 3, 4, 5, 6, 7, 8},
       {8, 7, 6, 5, 4, 3, 2, 1}},
      {"inverse",
       F,
       GlyphOp::Inverse,
       {0x0F, 0, 0xFF, 0, 0, 0, 0, 0},
       {0xF0, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"GFX inverse: BAK-PF2, PF0-PF1",
       G,
       GlyphOp::Inverse,
       {0x1B, 0, 0, 0, 0, 0, 0, 0},
       {0xE4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"clear", G, GlyphOp::Clear, {0xFF, 1, 2, 3, 4, 5, 6, 7}, {}},
      {"shift right wraps",
       F,
       GlyphOp::ShiftRight,
       {0x81, 0x01, 0, 0, 0, 0, 0, 0},
       {0xC0, 0x80, 0, 0, 0, 0, 0, 0}},
      {"shift left wraps",
       F,
       GlyphOp::ShiftLeft,
       {0x81, 0x80, 0, 0, 0, 0, 0, 0},
       {0x03, 0x01, 0, 0, 0, 0, 0, 0}},
      {"GFX shift right by a pair",
       G,
       GlyphOp::ShiftRight,
       {0x81, 0, 0, 0, 0, 0, 0, 0},
       {0x60, 0, 0, 0, 0, 0, 0, 0}},
      {"GFX shift left by a pair",
       G,
       GlyphOp::ShiftLeft,
       {0x81, 0, 0, 0, 0, 0, 0, 0},
       {0x06, 0, 0, 0, 0, 0, 0, 0}},
      {"shift down wraps",
       F,
       GlyphOp::ShiftDown,
       {1, 2, 3, 4, 5, 6, 7, 8},
       {8, 1, 2, 3, 4, 5, 6, 7}},
      {"shift up wraps", G, GlyphOp::ShiftUp, {1, 2, 3, 4, 5, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8, 1}},
      {"paste before any copy clears", F, GlyphOp::Paste, {0xFF, 1, 2, 3, 4, 5, 6, 7}, {}},
      {"copy changes no glyph",
       G,
       GlyphOp::Copy,
       {0xFF, 1, 2, 3, 4, 5, 6, 7},
       {0xFF, 1, 2, 3, 4, 5, 6, 7},
       GlyphRedraw::Clipboard},
      {"no such operation",
       F,
       static_cast<GlyphOp>(12),
       {1, 2, 3, 4, 5, 6, 7, 8},
       {1, 2, 3, 4, 5, 6, 7, 8},
       GlyphRedraw::None},
  };
  for (const Case& k : cases) {
    // A new state for each case keeps the clipboard empty, which the paste case needs in order to
    // clear the glyph.
    AppState st = Editing(k.mode, k.before);
    EXPECT_EQ(ApplyGlyphOperation(st, k.op), k.redraw) << k.what;
    EXPECT_EQ(ToRows(st.fonts.Glyph(2, 40)), k.after) << k.what;
    // Glyph 41 starts blank, so a write that runs on into the next glyph shows here.
    EXPECT_EQ(ToRows(st.fonts.Glyph(2, 41)), Rows{}) << k.what << ": another glyph changed";
  }
}

// The counts are the periods of the operations: four quarter turns, two mirrors or inversions,
// eight shifts by one pixel. GFX shifts to the side take only four, because each moves two of the
// eight columns, while GFX shifts up and down still take eight.
TEST(GlyphOperation, RepeatsThatGiveTheGlyphBack) {
  struct Case {
    DisplayMode mode;
    GlyphOp op;
    int times;
  } cases[] = {
      {F, GlyphOp::Rotate, 4},     {F, GlyphOp::HMirror, 2},   {G, GlyphOp::HMirror, 2},
      {F, GlyphOp::VMirror, 2},    {F, GlyphOp::Inverse, 2},   {G, GlyphOp::Inverse, 2},
      {F, GlyphOp::ShiftRight, 8}, {F, GlyphOp::ShiftLeft, 8}, {G, GlyphOp::ShiftRight, 4},
      {G, GlyphOp::ShiftLeft, 4},  {F, GlyphOp::ShiftUp, 8},   {F, GlyphOp::ShiftDown, 8},
      {G, GlyphOp::ShiftUp, 8},    {G, GlyphOp::ShiftDown, 8},
  };
  // The letter alone is symmetric from left to right, so one FONT mirror would give it back and
  // fail the check for a changed glyph. The extra pixel in the last row prevents that.
  const Rows glyph = {0x00, 0x18, 0x3C, 0x66, 0x66, 0x7E, 0x66, 0x01};  // "A", one odd pixel
  for (const Case& k : cases) {
    AppState st = Editing(k.mode, glyph);
    for (int i = 1; i <= k.times; ++i) {
      ApplyGlyphOperation(st, k.op);
      // Checking the steps in between proves the period is exact. An operation that does nothing
      // would otherwise pass.
      if (i < k.times) {
        EXPECT_NE(ToRows(st.fonts.Glyph(2, 40)), glyph) << static_cast<int>(k.op) << " after " << i;
      }
    }
    EXPECT_EQ(ToRows(st.fonts.Glyph(2, 40)), glyph) << "operation " << static_cast<int>(k.op);
  }
}

TEST(GlyphOperation, CopyPasteAcrossSlotsAndModes) {
  AppState st = Editing(F, {0x1B, 0x80, 0, 0, 0, 0, 0, 0x01});
  EXPECT_EQ(ApplyGlyphOperation(st, GlyphOp::Copy), GlyphRedraw::Clipboard);
  st.currentSlot = 7;
  st.editedGlyph = 99;
  st.displayMode = G;  // the clipboard holds bits, not colours
  // The target starts with all its pixels set, so the zero rows expected below show that a paste
  // replaces the glyph and does not merge into it.
  st.fonts.Glyph(7, 99) = FromRows({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(ApplyGlyphOperation(st, GlyphOp::Paste), GlyphRedraw::All);
  EXPECT_EQ(ToRows(st.fonts.Glyph(7, 99)), (Rows{0x1B, 0x80, 0, 0, 0, 0, 0, 0x01}));
}

TEST(GlyphOperation, NoEditedGlyphDoesNothing) {
  AppState st = Editing(F, {1, 2, 3, 4, 5, 6, 7, 8});
  // The clipboard and glyph 40 hold different rows, so a stray copy or paste would show in one of
  // the two checks at the end.
  st.glyphClipboard = FromRows({9, 9, 9, 9, 9, 9, 9, 9});
  // -1 stands for no edited glyph; each operation must return before it uses the number as an
  // index.
  st.editedGlyph = -1;
  for (int op = 0; op <= 10; ++op)
    EXPECT_EQ(ApplyGlyphOperation(st, static_cast<GlyphOp>(op)), GlyphRedraw::None);
  EXPECT_EQ(ToRows(st.glyphClipboard), (Rows{9, 9, 9, 9, 9, 9, 9, 9}));
  EXPECT_EQ(ToRows(st.fonts.Glyph(2, 40)), (Rows{1, 2, 3, 4, 5, 6, 7, 8}));
}

// What GlyphOperation repaints, counted by the canvases' ends of drawing.
TEST(GlyphOperation, RepaintsEverythingOrOnlyTheSwatch) {
  ui::FakeGui gui;
  ui::ScriptedDialogs dialogs;
  App app(gui, dialogs);
  Startup(app);
  // Reads a running total, so the cases below compare the values before and after the operation
  // and don't depend on what was painted earlier.
  auto drawn = [&](int canvas) { return gui.W(app.st.mainWindow, canvas).drawn; };
  struct Case {
    DisplayMode mode;
    GlyphOp op;
    int editor, swatch;  // repaints of the glyph editor and the swatch
  } cases[] = {
      {F, GlyphOp::Copy, 0, 1},
      {G, GlyphOp::Rotate, 0, 0},
      {F, GlyphOp::Inverse, 1, 1},
      {G, GlyphOp::ShiftLeft, 1, 1},
  };
  for (const Case& k : cases) {
    app.st.displayMode = k.mode;
    const int editor = drawn(mw::kGlyphEditor), swatch = drawn(mw::kClipboardSwatch),
              overview = drawn(mw::kOverview);
    GlyphOperation(app, k.op);
    EXPECT_EQ(drawn(mw::kGlyphEditor) - editor, k.editor) << "operation " << static_cast<int>(k.op);
    // The overview must be repainted exactly as often as the editor, so it shares the editor's
    // expected count.
    EXPECT_EQ(drawn(mw::kOverview) - overview, k.editor) << "operation " << static_cast<int>(k.op);
    EXPECT_EQ(drawn(mw::kClipboardSwatch) - swatch, k.swatch)
        << "operation " << static_cast<int>(k.op);
  }
}

}  // namespace
}  // namespace gw
