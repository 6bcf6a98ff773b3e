/*
 * Tests the source export window by queueing a whole user session before the window exists.
 * OpenSourceExport then runs the modal loop over that queue: a Step acts or checks between two
 * events, and the window's own handler reacts to presses, saves and closes. Once the window is
 * gone, its last state is read from the copy kept in `closed`, next to the dialogs asked and the
 * files written into a folder of the test's own. Events, steps and dialog answers must therefore
 * be queued before the call, with a Cancel or close event to end the session.
 */
#include "export/source_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include <unistd.h>

#include "app/program.h"
#include "context/main_window.h"
#include "formats/source_text.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {
namespace {

namespace fs = std::filesystem;
using K = ui::EventKind;
using Bytes = std::vector<std::uint8_t>;

// Keeps the last state of every window it closes, and runs a test's step when the modal loop
// takes an Other event whose id names it, before the window's handler sees that event: this
// is how a test acts as the user between events (types into the field, picks a list entry).
struct ExportGui : ui::FakeGui {
  std::map<ui::WindowId, Window> closed;
  // Keyed by the id of the Other event that triggers the step.
  std::map<int, std::function<void()>> steps;
  size_t stepsRun = 0;
  // The copy has to be taken before the base class closes the window; closing a window that is not
  // open records nothing.
  void CloseWindow(ui::WindowId w) override {
    if (IsOpen(w)) closed[w] = Win(w);
    FakeGui::CloseWindow(w);
  }
  // The step's event still goes on to the real handler, whose result is returned unchanged, so
  // steps do not alter how the loop ends.
  void RunModal(ui::WindowId w, const ui::Handler& handler) override {
    FakeGui::RunModal(w, [&](const ui::Event& e) {
      if (e.kind == K::Other && steps.count(e.id)) {
        steps.at(e.id)();
        ++stepsRun;
      }
      return handler(e);
    });
  }
};

struct SourceExport : ::testing::Test {
  ExportGui gui;
  ui::ScriptedDialogs dialogs;
  App app{gui, dialogs};
  AppState& st = app.st;
  ui::WindowId win = 0;  // the id the export window will get
  fs::path dir;
  // Counts up through a test and is never reset, so two steps cannot share an event id, even
  // across two openings of the window.
  int nextStep = 1;

  void SetUp() override {
    Startup(app);
    // Read after Startup, which sets the main window's id. It relies on ids being handed out in
    // sequence; a test that opens the window twice must add 1 itself.
    win = st.mainWindow + 1;
    // The process id and test name keep tests that run at the same time out of each other's files.
    dir = fs::temp_directory_path() /
          ("gw_source_export_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // A step that never ran takes its EXPECT with it, so without this count a window that closed
    // too early could pass unnoticed.
    EXPECT_EQ(gui.stepsRun, gui.steps.size()) << "the window closed before every step ran";
    fs::remove_all(dir);
  }

  // Queues an action of the test at this point of the window's event stream.
  void Step(std::function<void()> action) {
    // The action is stored under the same id the event carries, and only then does the counter
    // move: the first call fills steps[1], posts id 1 and leaves nextStep at 2.
    gui.steps[nextStep] = std::move(action);
    gui.Post({win, K::Other, nextStep++, 0, 0, 0, 0});
  }
  void Press(int widget) { gui.Post({win, K::Widget, widget, 0, 0, 0, 0}); }
  // Takes two events: the step changes the selection, which cannot be done while queueing because
  // the window is not open yet, and the press then tells the handler. A format of -1 clears the
  // selection.
  void Choose(int format) {
    Step([this, format] { gui.SetSelected(win, srcexport::kFormatList, format); });
    Press(srcexport::kFormatList);
  }
  // Posts no widget event, so the handler is not told of the edit and has to read the field itself
  // when it saves.
  void Type(const std::string& text) {
    Step([this, text] { gui.SetText(win, srcexport::kText, text); });
  }
  // Checks the field's text at this point of the event stream.
  void ExpectText(const std::string& text) {
    Step([this, text] { EXPECT_EQ(gui.Text(win, srcexport::kText), text); });
  }
  // The dialog's answer is queued together with the press that will use it, so answers and presses
  // stay in the same order. An empty name stands for a cancelled dialog.
  void Save(const std::string& name, int pattern = 0) {
    dialogs.files.push_back({name.empty() ? "" : Path(name), pattern});
    Press(srcexport::kSave);
  }
  void CloseBox() { gui.Post({win, K::Close, 0, 0, 0, 0, 0}); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // A file that cannot be opened gives empty bytes, so comparing with non-empty content also
  // proves that the file exists.
  static Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  static Bytes AsBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
  // The text of a format for the current font, lines joined as the field holds them.
  std::string Expected(int format) {
    RawFont font;
    PackFont(st.fonts, -1, st.currentSlot, font);
    std::string text;
    const std::string label = SourceLabel(st.fontNames[st.currentSlot].shortName, format);
    for (const std::string& line : SourceTextLines(font, format, label))
      text += (text.empty() ? "" : "\n") + line;
    return text;
  }
  // Throws if the window with the current id has not been closed yet.
  const ui::FakeGui::Window& Shown() const { return gui.closed.at(win); }
  std::string ShownText() const { return Shown().widgets.at(srcexport::kText).text; }
  void ExpectMainWindowBack() const {
    EXPECT_FALSE(gui.IsOpen(win));
    EXPECT_TRUE(gui.Win(st.mainWindow).enabled);
    EXPECT_EQ(gui.active, st.mainWindow);
    EXPECT_EQ(gui.modalDepth, 0);
    EXPECT_EQ(gui.modalRunsOfModelessWindows, 0);
  }
};

TEST_F(SourceExport, OpensBesideTheMainWindowWithTheAssemblerText) {
  // Runs inside the modal loop, the only time the main window should be disabled.
  Step([this] { EXPECT_FALSE(gui.Win(st.mainWindow).enabled); });
  CloseBox();
  OpenSourceExport(app);

  ASSERT_EQ(gui.closed.count(win), 1u);
  const ui::WindowDesc& d = Shown().desc;
  const ui::Point main = gui.WindowPosition(st.mainWindow);
  EXPECT_EQ(d.title, "Export font as...");
  EXPECT_EQ(d.x, main.x + 200);
  EXPECT_EQ(d.y, main.y + 10);
  EXPECT_EQ(d.width, 420);
  EXPECT_EQ(d.height, 580);
  EXPECT_FALSE(d.resizable);

  struct Expect {
    int id;
    ui::WidgetKind kind;
    int x, y, w, h;
    const char* caption;
  };
  const Expect widgets[] = {
      {srcexport::kLabel, ui::WidgetKind::Text, 10, 10, 60, 20, "Export as.."},
      {srcexport::kFormatList, ui::WidgetKind::ComboBox, 70, 10, 340, 20, ""},
      {srcexport::kText, ui::WidgetKind::TextEditor, 10, 40, 400, 500, ""},
      {srcexport::kSave, ui::WidgetKind::Button, 230, 550, 80, 20, "Save"},
      {srcexport::kCancel, ui::WidgetKind::Button, 340, 550, 70, 20, "Cancel"},
  };
  ASSERT_EQ(d.widgets.size(), std::size(widgets));
  for (size_t i = 0; i < std::size(widgets); ++i) {
    const ui::WidgetDesc& w = d.widgets[i];
    const Expect& e = widgets[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(w.id, e.id);
    EXPECT_EQ(w.kind, e.kind);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{w.x, w.y, w.width, w.height}), (std::array{e.x, e.y, e.w, e.h}));
    EXPECT_EQ(w.caption, e.caption);
    EXPECT_EQ(w.flags & ui::kReadOnly, 0u);  // the text stays editable
  }

  const auto& list = Shown().widgets.at(srcexport::kFormatList);
  EXPECT_EQ(
      list.items,
      (std::vector<std::string>{
          "Assembler: Byte in decimal", "Assembler: Byte in hexadecimal",
          "Action!: Byte in decimal", "Action!: Byte in hexadecimal", "Atari Basic",
          "MadPascal: Array byte in hexadecimal", "FastBasic", "cc65: C array in hexadecimal",
          "ca65: Byte in hexadecimal with a label", "MADS: dta in hexadecimal with a label"}));
  EXPECT_EQ(list.selected, 0);
  // The default font of slot 1, as the worked example shows it.
  const std::string text = ShownText();
  // The line end after "FONT" is at index 4, so searching from 5 finds the end of the second line
  // and the cut holds the first two lines.
  EXPECT_EQ(text.substr(0, text.find('\n', 5)), "FONT\n    .BYTE 0,0,0,0,0,0,0,0");
  EXPECT_EQ(text.substr(text.rfind('\n')), "\n    .BYTE 16,24,28,30,28,24,16,0");
  EXPECT_EQ(text, Expected(0));
  ExpectMainWindowBack();
}

TEST_F(SourceExport, EachListEventRegeneratesTheSelectedFormat) {
  // Slot 3 with a glyph painted while GFX mode shows it: the text comes from the bits alone.
  st.currentSlot = 3;
  st.displayMode = DisplayMode::Gfx;
  // Two opposite corners of glyph 5: the leftmost pixel of the top row is bit 7 (128) and the
  // rightmost of the bottom row is bit 0 (1), which gives the row 128,0,0,0,0,0,0,1 looked for
  // below.
  st.fonts.SetPixel(3, 5, 0, 0, 1);
  st.fonts.SetPixel(3, 5, 7, 7, 1);
  ExpectText(Expected(0));
  st.fontNames[3].shortName = "level 2.fnt";
  // All ten formats, out of list order and ending on 0, so each choice really changes the
  // selection.
  for (const int format : {4, 1, 8, 6, 2, 9, 5, 7, 3, 0}) {
    Choose(format);
    ExpectText(Expected(format));
  }
  Type("my edits");
  Choose(0);  // the same format again: the edits are replaced
  ExpectText(Expected(0));
  Choose(-1);  // nothing selected: an empty field
  ExpectText("");
  Press(srcexport::kCancel);
  // A copy to compare with afterwards: exporting must leave the glyphs of the slot untouched.
  const FontStore before = st.fonts;
  OpenSourceExport(app);

  EXPECT_EQ(Expected(6).substr(0, 35), "data font() byte = 0,0,0,0,0,0,0,0,");
  // The labelled targets take the slot's font name.
  EXPECT_EQ(Expected(7).substr(0, 36), "const unsigned char level_2[1024] = ");
  EXPECT_EQ(Expected(8).substr(0, 43), ".export level_2\n.segment \"RODATA\"\nlevel_2:\n");
  EXPECT_EQ(Expected(9).substr(0, 15), "level_2\n    dta");
  EXPECT_NE(Expected(0).find("    .BYTE 128,0,0,0,0,0,0,1"), std::string::npos);
  for (int g = 0; g < kGlyphs; ++g) EXPECT_EQ(st.fonts.Glyph(3, g), before.Glyph(3, g));
  EXPECT_EQ(st.displayMode, DisplayMode::Gfx);
  ExpectMainWindowBack();
}

TEST_F(SourceExport, SaveWritesTheFieldAsItIsAndStaysOpen) {
  Choose(4);
  Save("basic");
  // The literal is split because a hex escape takes in every hex digit that follows: the "d" of
  // "dited" would otherwise become part of \xA9.
  Type(
      "FONT\n\n  \xC3\xA9"
      "dited");
  Save("edited.txt");
  Step([this] { EXPECT_TRUE(gui.IsOpen(win)); });
  ExpectText(
      "FONT\n\n  \xC3\xA9"
      "dited");
  Save("edited.txt");  // again, over the first file, after a second edit
  Type("second");
  Save("edited.txt");
  Press(srcexport::kCancel);
  OpenSourceExport(app);

  std::string basic;
  // The field has line ends only between lines, but the file closes the last one with CR LF too.
  for (const std::string& line : SourceTextLines(st.rawFont, 4)) basic += line + "\r\n";
  EXPECT_EQ(Read(Path("basic.txt")), AsBytes(basic));
  EXPECT_EQ(basic.substr(0, 41), "10000 REM .oO DATA FONT Oo.\r\n10010 DATA 0");
  // Three saves went to this name; only the last text is left, with nothing of the longer first
  // one behind it.
  EXPECT_EQ(Read(Path("edited.txt")), AsBytes("second\r\n"));

  ASSERT_EQ(dialogs.asked.size(), 4u);
  for (const auto& asked : dialogs.asked) {
    EXPECT_EQ(asked.kind, "save");
    EXPECT_EQ(asked.title, "Save export font (.txt)");
    EXPECT_EQ(asked.text, "Text (*.txt)|*.txt|All files (*.*)|*.*");
    EXPECT_EQ(asked.defaultFile, "");
    EXPECT_EQ(asked.patternIndex, 0);
  }
  EXPECT_EQ(st.clickSkip, 0);
  ExpectMainWindowBack();
}

TEST_F(SourceExport, SavedNamesEndInTxtWhicheverPatternIsLeft) {
  struct Case {
    const char* typed;
    int pattern;
    const char* written;
  };
  // The ending is added unless the name already has it in any letter case, and the chosen pattern
  // makes no difference. "font.asm" keeps its own ending and gains a second, while "atxt" has no
  // dot before its last letters and so becomes "atxt.txt".
  const Case cases[] = {
      {"font", 0, "font.txt"},         {"font", 1, "font.txt"},     {"font.asm", 0, "font.asm.txt"},
      {"font.asm", 1, "font.asm.txt"}, {"font.Txt", 0, "font.Txt"}, {"B.TXT", 1, "B.TXT"},
      {"atxt", 0, "atxt.txt"},
  };
  for (const Case& c : cases) Save(c.typed, c.pattern);
  Press(srcexport::kCancel);
  OpenSourceExport(app);

  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(dir))
    files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  // Seven saves leave five files, since "font" and "font.asm" are each saved under both patterns.
  // The sort is by character code, which puts the capital B first.
  EXPECT_EQ(files, (std::vector<std::string>{"B.TXT", "atxt.txt", "font.Txt", "font.asm.txt",
                                             "font.txt"}));
  std::string text;
  for (const std::string& line : SourceTextLines(st.rawFont, 0)) text += line + "\r\n";
  for (const Case& c : cases) EXPECT_EQ(Read(Path(c.written)), AsBytes(text)) << c.written;
}

TEST_F(SourceExport, CancelledOrFailedSaveKeepsTheWindowAsItWas) {
  Type("kept");
  Save("");  // cancelled
  ExpectText("kept");
  // The folder "missing" is never made, so the write fails after the dialog has been answered.
  dialogs.files.push_back({(dir / "missing" / "font").string(), 0});
  Press(srcexport::kSave);
  Step([this] { EXPECT_TRUE(gui.IsOpen(win)); });
  ExpectText("kept");
  Save("font");  // the window still works
  CloseBox();
  OpenSourceExport(app);

  // The cancelled save asks once and shows no message, the failed one asks and then reports the
  // error, and the last save asks once more.
  ASSERT_EQ(dialogs.asked.size(), 4u);
  EXPECT_EQ(dialogs.asked[0].kind, "save");
  EXPECT_EQ(dialogs.asked[1].kind, "save");
  EXPECT_EQ(dialogs.asked[2].kind, "message");
  EXPECT_EQ(dialogs.asked[2].title, "Error!");
  // The message names the path with its added ending, the file that was really tried.
  EXPECT_NE(dialogs.asked[2].text.find((dir / "missing" / "font.txt").string()), std::string::npos);
  EXPECT_EQ(dialogs.asked[3].kind, "save");
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_EQ(Read(Path("font.txt")), AsBytes("kept\r\n"));
  ExpectMainWindowBack();
}

TEST_F(SourceExport, CloseBoxAndCancelEndTheLoopAndDropOtherWindowsEvents) {
  const ui::Event tick{st.mainWindow, K::Timer, kAnimTimer, 0, 0, 0, 0};
  const ui::Event press{st.mainWindow, K::Widget, mw::kExportSource, 0, 0, 0, 0};
  for (const bool useCancel : {true, false}) {
    SCOPED_TRACE(useCancel ? "Cancel" : "close box");
    // The first round leaves its last tick queued and its dropped events recorded; both would
    // upset the counts of the second round.
    gui.queue.clear();
    gui.dropped.clear();
    // These two come before any event of the export window, so the modal loop meets them first and
    // must discard them.
    gui.Post(tick);
    gui.Post(press);
    Choose(5);
    gui.Post({win, K::KeyDown, 0, 0, 0, 0, 'A'});  // ignored
    gui.Post({win, K::Widget, srcexport::kLabel, 0, 0, 0, 0});
    if (useCancel)
      Press(srcexport::kCancel);
    else
      CloseBox();
    gui.Post(tick);  // after the window: left for the main loop
    const int paintGuard = st.paintGuard;
    OpenSourceExport(app);

    // Still the text of format 5, so neither the key nor the press on the label changed anything.
    EXPECT_EQ(ShownText(), Expected(5));
    // The first tick and the press. The tick posted after the closing event is not among them,
    // because the loop ended before reaching it.
    EXPECT_EQ(gui.dropped.size(), 2u);
    ASSERT_EQ(gui.queue.size(), 1u);
    EXPECT_EQ(gui.queue.front().window, st.mainWindow);
    EXPECT_EQ(st.paintGuard, paintGuard);
    EXPECT_TRUE(dialogs.asked.empty());
    ExpectMainWindowBack();
    win += 1;  // the next opening makes a new window
  }
}

TEST_F(SourceExport, ReopeningStartsAgainAtTheFirstFormat) {
  Choose(6);
  CloseBox();
  OpenSourceExport(app);
  EXPECT_EQ(ShownText(), Expected(6));

  // Has to come before CloseBox, which addresses its event to `win`; Shown would otherwise also
  // return the first window's state again.
  win += 1;
  CloseBox();
  OpenSourceExport(app);
  EXPECT_EQ(Shown().widgets.at(srcexport::kFormatList).selected, 0);
  EXPECT_EQ(ShownText(), Expected(0));
}

}  // namespace
}  // namespace gw
