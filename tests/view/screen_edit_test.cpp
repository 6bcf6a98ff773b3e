#include "view/screen_edit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formats/screen_picture.h"
#include "formats/view_file.h"
#include "stores/display_mode.h"
#include "view/view_drawing.h"
#include "view/view_editor.h"
#include "view/view_test_app.h"

namespace gw {
namespace {

using K = ui::EventKind;

// The view editor open, the mouse's events and keys as the toolkit reports them.
struct ScreenEdit : testing::ViewApp {
  void SetUp() override {
    ViewApp::SetUp();
    PressViewEditorButton();
    ASSERT_TRUE(st.ViewEditorOpen());
  }
  void On(int x, int y, int buttons, int modifiers = 0, K kind = K::MouseMove) {
    ui::Event e{Editor(), kind, ve::kCanvas, 16 * x + 8, 16 * y + 8, buttons};
    e.modifiers = modifiers;
    RouteEvent(app, e);
  }
  void Click(int x, int y, int buttons = ui::kLeftButton, int modifiers = 0) {
    On(x, y, buttons, modifiers, K::MousePress);
    On(x, y, 0, modifiers, K::MouseRelease);
  }
  // A drag from one cell to another along a row or a column, the buttons let go at the end.
  void Drag(int x0, int y0, int x1, int y1, int buttons, int modifiers = 0) {
    On(x0, y0, buttons, modifiers, K::MousePress);
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 1; i <= steps; ++i)
      On(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, buttons, modifiers);
    On(x1, y1, 0, modifiers, K::MouseRelease);
  }
  void Key(int key, int modifiers = 0, char32_t text = 0) {
    ui::Event e{Editor(), K::KeyDown};
    e.key = key;
    e.modifiers = modifiers;
    e.text = text;
    RouteEvent(app, e);
    RouteEvent(app, {Editor(), K::KeyUp, 0, 0, 0, 0, key});
  }
  // Each character as its key types it: letters report their capital as the key code.
  void Type(const std::u32string& text) {
    for (char32_t c : text) {
      const int key = c >= U'a' && c <= U'z' ? static_cast<int>(c - 32) : static_cast<int>(c);
      Key(key, c >= U'A' && c <= U'Z' ? ui::kShiftKey : 0, c);
    }
  }
  void Undo() { EditorMenu(ve::kUndoItem); }
  void Redo() { EditorMenu(ve::kRedoItem); }
  bool MenuOn(int id) const { return gui.Win(Editor()).MenuEnabled(id); }
  std::vector<int> Row(int x, int y, int count) const {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(st.view.At(x + i, y));
    return v;
  }
};

// A program of its own for each case of a table.
struct FreshEdit : ScreenEdit {
  void TestBody() override {}
};

// Every kind of change of the map, made as the user makes it, is one step: undo gives back the
// map before it, redo the map after it, and undo again the map before.
TEST(ScreenEditSteps, EveryKindOfChangeIsOneStepOfUndoAndRedo) {
  const struct {
    const char* what;
    std::function<void(ScreenEdit&)> change;
  } cases[] = {
      {"a click", [](ScreenEdit& t) { t.Click(4, 4); }},
      {"a right click", [](ScreenEdit& t) { t.Click(1, 1, ui::kRightButton); }},
      {"a middle drag", [](ScreenEdit& t) { t.Drag(2, 6, 9, 6, ui::kMiddleButton); }},
      {"a whole drag", [](ScreenEdit& t) { t.Drag(0, 10, 30, 10, ui::kLeftButton); }},
      {"a set stamp",
       [](ScreenEdit& t) {
         t.st.sets.Set(t.st.currentSet)[0] = 7;
         t.st.sets.Set(t.st.currentSet)[6] = 8;
         t.EditorWidget(ve::kSetDrawBox);
         t.Click(20, 20);
       }},
      {"Fill char", [](ScreenEdit& t) { t.EditorMenu(ve::kFillItem); }},
      {"Clear", [](ScreenEdit& t) { t.EditorMenu(ve::kClearItem); }},
      {"the Clear button", [](ScreenEdit& t) { t.EditorWidget(ve::kClearButton); }},
      {"Load View...",
       [](ScreenEdit& t) {
         ViewMap m;
         m.Fill(3);
         t.Write(t.Path("a.ved"), EncodeViewFile(m));
         t.Answer(t.Path("a.ved"));
         t.EditorMenu(ve::kLoadItem);
       }},
      {"a dropped view file",
       [](ScreenEdit& t) {
         ViewMap m;
         m.At(5, 5) = 9;
         t.Write(t.Path("b.ved"), EncodeViewFile(m));
         RouteEvent(t.app, {t.Editor(), K::Drop, 0, 0, 0, 0, 0, {t.Path("b.ved")}});
       }},
      {"a screen picture import",
       [](ScreenEdit& t) {
         Screen screen;
         for (int x = 0; x < 4; ++x) screen.view.At(x, 0) = x;
         t.Write(t.Path("s.png"),
                 EncodeScreenPicture(screen, ModeOf(DisplayMode::Font), {0, 0, 4, 1}, 1,
                                     PictureKind::Png, BuiltInPalette()));
         t.Answer(t.Path("s.png"));
         t.dialogs.answers = {true};
         t.EditorMenu(ve::kImportScreenItem);
       }},
      {"a paste",
       [](ScreenEdit& t) {
         t.Drag(0, 0, 2, 1, ui::kLeftButton, ui::kShiftKey);
         t.Key('C', ui::kCtrlKey);
         t.On(30, 30, 0);
         t.Key('V', ui::kCtrlKey);
       }},
      {"a cut",
       [](ScreenEdit& t) {
         t.Drag(0, 0, 3, 3, ui::kLeftButton, ui::kShiftKey);
         t.Key('X', ui::kCtrlKey);
       }},
      {"Delete of a rectangle",
       [](ScreenEdit& t) {
         t.Drag(1, 0, 2, 2, ui::kLeftButton, ui::kShiftKey);
         t.Key(ui::key::kDelete);
       }},
      {"typed text",
       [](ScreenEdit& t) {
         t.On(5, 7, 0);
         t.EditorMenu(ve::kTypeTextItem);
         t.Type(U"Hi there");
         t.Key(ui::key::kReturn);
         t.Type(U"2nd");
         t.Key(ui::key::kEscape);
       }},
  };
  for (const auto& c : cases) {
    FreshEdit t;
    t.SetUp();
    AppState& st = t.st;
    for (int x = 0; x < 6; ++x) st.view.At(x, 0) = 40 + x;
    st.view.At(1, 1) = 50;
    st.view.At(2, 2) = 51;
    const ViewMap before = st.view;
    c.change(t);
    const ViewMap after = st.view;
    EXPECT_TRUE(t.Messages().empty()) << c.what;
    EXPECT_NE(after, before) << c.what;
    EXPECT_TRUE(t.MenuOn(ve::kUndoItem)) << c.what;
    EXPECT_FALSE(t.MenuOn(ve::kRedoItem)) << c.what;
    t.Undo();
    EXPECT_EQ(st.view, before) << c.what;
    EXPECT_TRUE(t.MenuOn(ve::kRedoItem)) << c.what;
    t.Redo();
    EXPECT_EQ(st.view, after) << c.what;
    t.Undo();
    EXPECT_EQ(st.view, before) << c.what;
    t.TearDown();
  }
}

TEST_F(ScreenEdit, UndoMenuItemsAreGreyedWithNothingToDoAndKeysReachThem) {
  EXPECT_FALSE(MenuOn(ve::kUndoItem));
  EXPECT_FALSE(MenuOn(ve::kRedoItem));
  EXPECT_FALSE(MenuOn(ve::kRegionItem));
  Click(3, 3);
  EXPECT_TRUE(MenuOn(ve::kUndoItem));
  // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z are shortcuts of the window: they raise the menu items.
  for (const ui::Shortcut& s : gui.Win(Editor()).desc.shortcuts)
    if (s.keys == "Ctrl+Z") EditorMenu(s.menuId);
  EXPECT_EQ(st.view.At(3, 3), kViewEmpty);
  EXPECT_FALSE(MenuOn(ve::kUndoItem));
  EXPECT_TRUE(MenuOn(ve::kRedoItem));
  Undo();  // nothing left: nothing happens
  EXPECT_EQ(st.view, ViewMap());
  for (const ui::Shortcut& s : gui.Win(Editor()).desc.shortcuts)
    if (s.keys == "Ctrl+Shift+Z") EditorMenu(s.menuId);
  EXPECT_EQ(st.view.At(3, 3), st.selectedGlyph);
  // A new change empties the redo steps.
  Undo();
  Click(4, 4);
  EXPECT_FALSE(MenuOn(ve::kRedoItem));
  Redo();
  EXPECT_EQ(st.view.At(3, 3), kViewEmpty);
  EXPECT_EQ(st.view.At(4, 4), st.selectedGlyph);
}

// The view's undo is its own: it leaves the glyphs alone, and the glyph undo leaves the map.
TEST_F(ScreenEdit, SeparateFromTheGlyphUndo) {
  Click(3, 3);
  const int glyphLevels = st.undoCount;
  const GlyphGrid glyph = st.fonts.Glyph(st.currentSlot, st.editedGlyph);
  Undo();
  EXPECT_EQ(st.undoCount, glyphLevels);
  EXPECT_EQ(st.fonts.Glyph(st.currentSlot, st.editedGlyph), glyph);
  Redo();
  RouteEvent(app, {st.mainWindow, K::Menu, mw::kUndoItem});
  EXPECT_EQ(st.view.At(3, 3), st.selectedGlyph);
}

// An import takes the font and the colours too; undo in the view takes back the map only, as
// its question says.
TEST_F(ScreenEdit, UndoOfAnImportTakesBackTheMapOnly) {
  Screen screen;
  screen.font[8 * 2] = 0xFF;
  screen.view.At(0, 0) = 2;
  Write(Path("s.png"), EncodeScreenPicture(screen, ModeOf(DisplayMode::Font), {0, 0, 1, 1}, 1,
                                           PictureKind::Png, BuiltInPalette()));
  Answer(Path("s.png"));
  dialogs.answers = {true};
  const GlyphGrid glyph1 = st.fonts.Glyph(st.currentSlot, 1);
  EditorMenu(ve::kImportScreenItem);
  const int code = st.view.At(0, 0);
  ASSERT_TRUE(IsGlyphCode(code));
  ASSERT_EQ(Questions().size(), 1u);
  EXPECT_NE(Questions()[0].find("Undo in the View Editor takes back only the view"),
            std::string::npos);
  const GlyphGrid imported = st.fonts.Glyph(st.currentSlot, 1);
  ASSERT_NE(imported, glyph1) << "the picture's font came in";
  Undo();
  EXPECT_EQ(st.view, ViewMap());
  EXPECT_EQ(st.fonts.Glyph(st.currentSlot, 1), imported);
}

// A change made elsewhere (a project loaded, a restore) is a step of its own, never mixed into
// the next one.
TEST_F(ScreenEdit, AChangeFromOutsideIsItsOwnStep) {
  Click(1, 1);
  st.view.Fill(9);  // as a project load does
  RedrawAll(app);
  EXPECT_TRUE(MenuOn(ve::kUndoItem));
  Click(2, 2);
  Undo();
  EXPECT_EQ(st.view.At(2, 2), 9);
  EXPECT_EQ(st.view.At(5, 5), 9);
  Undo();
  EXPECT_EQ(st.view.At(5, 5), kViewEmpty);
  EXPECT_EQ(st.view.At(1, 1), st.selectedGlyph);
}

TEST_F(ScreenEdit, AShiftDragFramesARectangleAndPaintsNothing) {
  Drag(8, 3, 5, 6, ui::kLeftButton, ui::kShiftKey);
  EXPECT_EQ(st.view, ViewMap());
  ASSERT_TRUE(st.viewEdit.selection);
  EXPECT_EQ(*st.viewEdit.selection, (MapRect{5, 3, 4, 4}));
  EXPECT_TRUE(MenuOn(ve::kRegionItem));
  EXPECT_EQ(gui.Win(Editor()).title, "View Editor  (X: 5, Y: 6)");
  Key(ui::key::kEscape);
  EXPECT_FALSE(st.viewEdit.selection);
  EXPECT_FALSE(MenuOn(ve::kRegionItem));
  Click(5, 3);  // a click without Shift paints as ever
  EXPECT_EQ(st.view.At(5, 3), st.selectedGlyph);
}

TEST_F(ScreenEdit, CopyCutAndPasteAtTheMouse) {
  for (int x = 0; x < 3; ++x) st.view.At(10 + x, 10) = x;
  st.view.At(11, 11) = 5;
  Drag(10, 10, 12, 11, ui::kLeftButton, ui::kShiftKey);
  const int steps = st.viewHistory.UndoSteps();
  Key('C', ui::kCtrlKey);
  EXPECT_EQ(st.viewHistory.UndoSteps(), steps) << "a copy changes no cell";
  // Onto itself, one cell down and right: the copy is what was there before.
  On(11, 11, 0);
  Key('V', ui::kCtrlKey);
  EXPECT_EQ(Row(10, 10, 4), (std::vector<int>{0, 1, 2, -1}));
  EXPECT_EQ(Row(10, 11, 4), (std::vector<int>{-1, 0, 1, 2}));
  EXPECT_EQ(Row(10, 12, 4), (std::vector<int>{-1, -1, 5, -1}));
  EXPECT_EQ(*st.viewEdit.selection, (MapRect{11, 11, 3, 2})) << "the pasted cells are framed";
  // At the bottom-right corner only the cell that fits.
  On(59, 39, 0);
  Key('V', ui::kCtrlKey);
  EXPECT_EQ(st.view.At(59, 39), 0);
  // Cut empties the frame.
  Drag(10, 10, 11, 10, ui::kLeftButton, ui::kShiftKey);
  Key('X', ui::kCtrlKey);
  EXPECT_EQ(Row(10, 10, 3), (std::vector<int>{-1, -1, 2}));
  On(0, 0, 0);
  Key('V', ui::kCtrlKey);
  EXPECT_EQ(Row(0, 0, 2), (std::vector<int>{0, 1}));
  Undo();
  EXPECT_EQ(Row(0, 0, 2), (std::vector<int>{-1, -1}));
}

// Empty cells of the copy empty the cells under them; with Alt held they keep them, as the set
// stamp does.
TEST_F(ScreenEdit, AltPasteKeepsTheCellsUnderEmptyOnes) {
  st.view.At(0, 0) = 1;
  Drag(0, 0, 1, 0, ui::kLeftButton, ui::kShiftKey);  // glyph 1 and an empty cell
  Key('C', ui::kCtrlKey);
  for (int x = 20; x < 24; ++x) st.view.At(x, 5) = 9;
  On(20, 5, 0);
  Key('V', ui::kCtrlKey | ui::kAltKey);
  EXPECT_EQ(Row(20, 5, 2), (std::vector<int>{1, 9}));
  On(22, 5, 0);
  Key('V', ui::kCtrlKey);
  EXPECT_EQ(Row(22, 5, 2), (std::vector<int>{1, -1}));
}

TEST_F(ScreenEdit, RegionFromSelectionAsFarAsTheRulesAllow) {
  OpenViewExport(app, {});
  Drag(50, 30, 59, 39, ui::kLeftButton, ui::kShiftKey);
  EditorMenu(ve::kRegionItem);
  EXPECT_EQ(st.exportRegion, (ExportRegion{50, 30, 9, 9}));
  EXPECT_EQ(gui.Text(Export(), vx::kWidthField), "9");
  EXPECT_EQ(gui.Selected(Export(), vx::kStartYUpDown), 30);
  EXPECT_TRUE(Messages().empty());
  // A frame in the last column only cannot be a region: said, and nothing changes.
  Drag(59, 2, 59, 5, ui::kLeftButton, ui::kShiftKey);
  EditorMenu(ve::kRegionItem);
  EXPECT_EQ(st.exportRegion, (ExportRegion{50, 30, 9, 9}));
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(ScreenEdit, TypingPutsScreenCodesAndIsOneStepARun) {
  On(2, 5, 0);
  Key('T');
  ASSERT_TRUE(st.viewEdit.typing);
  EXPECT_EQ(gui.Win(Editor()).focused, ve::kCanvas);
  EXPECT_EQ(gui.Win(Editor()).title, "View Editor  (X: 2, Y: 5)  Typing");
  Type(U"HELLO, Atari 800!");
  EXPECT_EQ(Row(2, 5, 17), (std::vector<int>{0x28, 0x25, 0x2C, 0x2C, 0x2F, 0x0C, 0x00, 0x21,
                                              0x74, 0x61, 0x72, 0x69, 0x00, 0x18, 0x10, 0x10,
                                              0x01}));
  Key('I', ui::kCtrlKey);
  EXPECT_EQ(gui.Win(Editor()).title, "View Editor  (X: 19, Y: 5)  Typing inverse");
  Type(U"ok");
  Key('I', ui::kCtrlKey);
  Type(U"T");  // T types while typing runs
  EXPECT_EQ(Row(19, 5, 3), (std::vector<int>{0x6F + 127, 0x6B + 127, 0x34}));
  Key(ui::key::kReturn);
  Type(U"A");
  EXPECT_EQ(st.view.At(2, 6), 0x21);
  Key(ui::key::kBackspace);
  EXPECT_EQ(st.view.At(2, 6), kViewEmpty);
  Key(ui::key::kUp);
  Key(ui::key::kLeft);
  Type(U"_");
  EXPECT_EQ(st.view.At(1, 5), 0x3F);
  Key(ui::key::kEscape);
  EXPECT_FALSE(st.viewEdit.typing);
  EXPECT_EQ(gui.Win(Editor()).title, "View Editor  (X: 2, Y: 5)");
  Undo();
  EXPECT_EQ(st.view, ViewMap()) << "the whole run is one step";
  Redo();
  EXPECT_EQ(st.view.At(1, 5), 0x3F);
}

// In ANTIC 6 and 7 the keys type in the colour of the range of the glyph chosen in the
// overview; in the other modes the glyphs as they are.
TEST_F(ScreenEdit, InModes6And7TypingKeepsTheColourOfTheChosenGlyphsRange) {
  st.selectedGlyph = 0x48;
  for (int antic : {6, 7, 5}) {
    st.screenMode = ScreenMode{antic};
    On(0, antic, 0);
    EditorMenu(ve::kTypeTextItem);
    Type(U"Ok");
    Key(ui::key::kEscape);
  }
  EXPECT_EQ(Row(0, 6, 2), (std::vector<int>{0x6F, 0x6B}));
  EXPECT_EQ(Row(0, 7, 2), (std::vector<int>{0x6F, 0x6B}));
  EXPECT_EQ(Row(0, 5, 2), (std::vector<int>{0x2F, 0x6B}));
}

// A click ends typing and paints nothing until its buttons are let go; Ctrl and Alt keys type
// nothing.
TEST_F(ScreenEdit, AClickEndsTyping) {
  On(0, 0, 0);
  EditorMenu(ve::kTypeTextItem);
  Type(U"A");
  Key('A', ui::kAltKey, U'a');
  Key('B', ui::kCtrlKey, 0);
  EXPECT_EQ(Row(0, 0, 3), (std::vector<int>{0x21, -1, -1}));
  On(5, 5, ui::kLeftButton, 0, K::MousePress);
  On(6, 5, ui::kLeftButton);
  EXPECT_FALSE(st.viewEdit.typing);
  EXPECT_EQ(Row(5, 5, 2), (std::vector<int>{-1, -1}));
  On(6, 5, 0, 0, K::MouseRelease);
  Click(7, 5);
  EXPECT_EQ(st.view.At(7, 5), st.selectedGlyph);
  Undo();
  Undo();
  EXPECT_EQ(st.view, ViewMap()) << "typing and the click: two steps";
}

// Undo while typing takes back the run typed so far; closing the editor ends typing as a step.
TEST_F(ScreenEdit, UndoAndClosingEndTyping) {
  On(0, 0, 0);
  EditorMenu(ve::kTypeTextItem);
  Type(U"AB");
  EXPECT_TRUE(MenuOn(ve::kUndoItem));
  Undo();
  EXPECT_FALSE(st.viewEdit.typing);
  EXPECT_EQ(st.view, ViewMap());
  EditorMenu(ve::kTypeTextItem);
  Type(U"C");
  EditorMenu(ve::kExitItem);
  EXPECT_FALSE(st.ViewEditorOpen());
  PressViewEditorButton();
  EXPECT_FALSE(st.viewEdit.typing);
  EXPECT_FALSE(st.viewEdit.selection);
  Undo();
  EXPECT_EQ(st.view, ViewMap());
}

// The frame (yellow and black dashes inside the cells) and the cursor (a bar under the cell,
// cyan, or magenta for inverse typing) lie over the map, not in it.
TEST_F(ScreenEdit, TheFrameAndTheCursorAreDrawnOverTheView) {
  Drag(1, 1, 2, 1, ui::kLeftButton, ui::kShiftKey);
  const ui::PixelCanvas& c = ViewCanvas();
  const Colour yellow = Rgb(255, 220, 0), black = Rgb(0, 0, 0);
  EXPECT_EQ(c.ReadPixel(16, 16), yellow);
  EXPECT_EQ(c.ReadPixel(20, 16), black);
  EXPECT_EQ(c.ReadPixel(24, 16), yellow);
  EXPECT_EQ(c.ReadPixel(47, 20), black);   // the right edge, inside the last cell
  EXPECT_EQ(c.ReadPixel(47, 24), yellow);
  EXPECT_EQ(c.ReadPixel(24, 31), yellow);  // the bottom edge
  EXPECT_EQ(c.ReadPixel(24, 24), black);   // inside
  EXPECT_EQ(c.ReadPixel(48, 16), black);   // the next cell
  On(4, 4, 0);
  EditorMenu(ve::kTypeTextItem);
  const Colour cyan = Rgb(0, 255, 255);
  EXPECT_EQ(c.ReadPixel(64 + 8, 64 + 15), cyan);
  EXPECT_EQ(c.ReadPixel(64 + 8, 64 + 13), cyan);
  EXPECT_EQ(c.ReadPixel(64, 64), cyan);
  EXPECT_EQ(c.ReadPixel(64 + 8, 64 + 8), black);
  Key('I', ui::kCtrlKey);
  EXPECT_EQ(c.ReadPixel(64 + 8, 64 + 15), Rgb(255, 0, 255));
  Key(ui::key::kEscape);
  Key(ui::key::kEscape);
  EXPECT_EQ(c.ReadPixel(64 + 8, 64 + 15), black);
  EXPECT_EQ(c.ReadPixel(16, 16), black);
}

}  // namespace
}  // namespace gw
