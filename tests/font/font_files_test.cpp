/*
 * Checks loading and saving of 1024-byte font files and of glyph ranges, first as plain byte and
 * name functions, then through the running application with scripted dialogs. Tests queue file
 * answers and window events beforehand, since the dialogs and the modal range window consume them
 * inside the call under test. RangeGui redirects the queued events to the modal window once its id
 * is known and keeps a copy of the window as it closes. FontFiles starts the application for each
 * test and gives it a temporary folder of its own.
 */
#include "font/font_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <unistd.h>

#include "context/main_window.h"
#include "files/save_report.h"
#include "font/font_range_window.h"
#include "started_app.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using K = ui::EventKind;

// Bytes that differ from row to row and glyph to glyph, never all zero.
Bytes Pattern(std::size_t size) {
  // 37 is odd, so 256 consecutive bytes take each value once, and the sequence then repeats. Byte
  // 0 is 11, byte 1 is 48, and byte 7 is 270, cut to 14.
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return b;
}

RawFont Image(const Bytes& first) {
  // Starts from zeros and copies at most 1024 bytes, so a short input leaves the remaining rows
  // empty and a long one is cut off. This is the result expected of a load.
  RawFont f{};
  std::copy_n(first.begin(), std::min<std::size_t>(first.size(), kRawFontSize), f.begin());
  return f;
}

TEST(FontFileBytes, AnySizeLoadsIntoTheFirst1024Bytes) {
  struct Case {
    const char* name;
    std::size_t size;
  };
  const Case cases[] = {
      {"empty", 0}, {"512 bytes", 512}, {"one byte", 1}, {"whole", 1024}, {"longer", 1500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeFontFile(Pattern(c.size)), Image(Pattern(c.size)));
  }
  const RawFont font = Image(Pattern(1024));
  EXPECT_EQ(EncodeFontFile(font), Pattern(1024));
}

TEST(FontFileBytes, RangeIsTheRowsOfTheGlyphsFromTo) {
  const RawFont font = Image(Pattern(1024));
  const Bytes all = Pattern(1024);
  // A glyph is eight bytes and both ends are included: 0x20 * 8 = 0x100 up to (0x3F + 1) * 8 =
  // 0x200. A reversed range, as in the last check, gives no bytes.
  const Bytes block = EncodeFontRange(font, 0x20, 0x3F);
  EXPECT_EQ(block, Bytes(all.begin() + 0x100, all.begin() + 0x200));  // 256 bytes
  EXPECT_EQ(EncodeFontRange(font, 0x41, 0x41), Bytes(all.begin() + 0x208, all.begin() + 0x210));
  EXPECT_EQ(EncodeFontRange(font, 0, 127), all);
  EXPECT_EQ(EncodeFontRange(font, 0x7F, 0x7F), Bytes(all.end() - 8, all.end()));
  EXPECT_EQ(EncodeFontRange(font, 0x7F, 0), Bytes{});
}

TEST(FontFileBytes, SaveNameAndRangeListTexts) {
  struct Case {
    const char* typed;
    int pattern;
    const char* saved;
  };
  // Only the end of the name counts, in any case: b.fnt.bak still gets .fnt, and so does a bare
  // fnt, which has no dot. Pattern 1 leaves the name alone.
  const Case cases[] = {{"title", 0, "title.fnt"},
                        {"TITLE.FNT", 0, "TITLE.FNT"},
                        {"title.Fnt", 0, "title.Fnt"},
                        {"title", 1, "title"},
                        {"/a/b.fnt.bak", 0, "/a/b.fnt.bak.fnt"},
                        {"fnt", 0, "fnt.fnt"}};
  for (const Case& c : cases) EXPECT_EQ(FontFileNameToSave(c.typed, c.pattern), c.saved) << c.typed;
  EXPECT_EQ(RangeItemText(0), "$0 (0)");
  EXPECT_EQ(RangeItemText(0x41), "$41 (65)");
  EXPECT_EQ(RangeItemText(127), "$7F (127)");
}

// Events queued for this window go to the next modal window, whatever id it gets.
constexpr ui::WindowId kModal = -1;

// A toolkit that keeps what a test needs to see of the range window: its last state when it
// closes, and whether the main window was enabled while it ran. A "Save FNT" event carries in
// x and y the FROM and TO entries the user chose before pressing.
struct RangeGui : ui::FakeGui {
  std::map<ui::WindowId, Window> closed;
  std::vector<bool> mainEnabledWhileOpen;
  ui::WindowId main = 0;
  ui::WindowId modal = 0;  // the last modal window
  void CloseWindow(ui::WindowId w) override {
    // The copy must be made before the base class closes the window, because the tests look at its
    // widgets afterwards.
    if (IsOpen(w)) closed[w] = Win(w);
    FakeGui::CloseWindow(w);
  }
  void RunModal(ui::WindowId w, const ui::Handler& handler) override {
    // Events were queued before the window existed, so their placeholder id is replaced here,
    // before the base class starts to deliver them.
    modal = w;
    for (ui::Event& e : queue)
      if (e.window == kModal) e.window = w;
    mainEnabledWhileOpen.push_back(Win(main).enabled);
    // Sets both list selections just before the handler sees the press, so one queued event acts
    // as two choices and a click.
    FakeGui::RunModal(w, [&](const ui::Event& e) {
      if (e.kind == ui::EventKind::Widget && e.id == fr::kSave) {
        SetSelected(w, fr::kFrom, e.x);
        SetSelected(w, fr::kTo, e.y);
      }
      return handler(e);
    });
  }
};

struct FontFiles : ::testing::Test {
  // The order matters: members are built as declared, and app takes references to gui and dialogs,
  // while st refers into app.
  RangeGui gui;
  ui::ScriptedDialogs dialogs;
  App app{gui, dialogs};
  AppState& st = app.st;
  fs::path dir;

  void SetUp() override {
    Startup(app);
    // Known only after Startup has created the main window; RunModal needs it to record whether
    // that window was enabled.
    gui.main = st.mainWindow;
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders. Leftovers from an earlier run are removed before the folder is created.
    dir = fs::temp_directory_path() /
          ("gw_font_files_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  void Answer(const std::string& path, int pattern = 0) {
    // Answers are used in the order they were queued, one per file dialog. With none left, the
    // dialog counts as cancelled.
    dialogs.files.push_back({path, pattern});
  }
  static Bytes Read(const std::string& path) {
    // A file that cannot be opened reads as no bytes, so comparing with expected contents also
    // fails when nothing was written.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  RawFont Packed(int slot) const {
    RawFont f{};
    PackFont(st.fonts, slot, st.currentSlot, f);
    return f;
  }
  std::string FontField() const { return gui.StatusText(st.mainWindow, mw::kFontField); }
  ui::Reply Menu(int id) { return MainDispatch(app, {st.mainWindow, K::Menu, id, 0, 0, 0, 0}); }
  const ui::ScriptedDialogs::Asked& LastAsked() const { return dialogs.asked.back(); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> m;
    for (const auto& a : dialogs.asked)
      if (a.kind == "message") m.push_back(a.title + ": " + a.text);
    return m;
  }

  // Must be posted before the range window is opened, since the modal loop takes its events from
  // the queue. The glyph numbers travel in x and y.
  void PressSave(int from, int to) { gui.Post({kModal, K::Widget, fr::kSave, from, to, 0, 0}); }
  void CloseBox() { gui.Post({kModal, K::Close, 0, 0, 0, 0, 0}); }
  void ExpectMainWindowBack() const {
    // Confirms first that a modal window ran at all; otherwise the remaining checks could pass
    // without one having been opened.
    EXPECT_NE(gui.modal, 0);
    EXPECT_FALSE(gui.IsOpen(gui.modal));
    EXPECT_TRUE(gui.Win(st.mainWindow).enabled);
    EXPECT_EQ(gui.active, st.mainWindow);
    EXPECT_EQ(gui.modalDepth, 0);
    EXPECT_EQ(gui.modalRunsOfModelessWindows, 0);
  }
};

TEST_F(FontFiles, LoadNamesTheSlotAndOffersItsPathNextTime) {
  fs::create_directories(dir / "games");
  const std::string game = Path("games/game.fnt");
  Write(game, Pattern(1024));
  // Two steps from slot 1 reach slot 3, so a load that went to the first slot instead of the
  // current one would fail. Slots 1 and 4 are checked for being left alone.
  MainDispatch(app, {st.mainWindow, K::Menu, mw::kNextFontItem, 0, 0, 0, 0});
  MainDispatch(app, {st.mainWindow, K::Menu, mw::kNextFontItem, 0, 0, 0, 0});
  ASSERT_EQ(st.currentSlot, 3);
  const SlotColours coloursBefore = st.slotColours;
  const RawFont slot1 = Packed(1);

  Answer(game);
  Menu(mw::kLoadFont);
  const auto& asked = dialogs.asked.at(0);
  EXPECT_EQ(asked.kind, "open");
  EXPECT_EQ(asked.title, "Load font (.fnt)");
  EXPECT_EQ(asked.text, "Font (*.fnt)|*.fnt|All files (*.*)|*.*");
  EXPECT_EQ(asked.defaultFile, "");
  EXPECT_EQ(asked.patternIndex, 0);
  EXPECT_EQ(st.clickSkip, kFileDialogSkip);
  EXPECT_EQ(st.paintGuard, 15);

  EXPECT_EQ(Packed(3), Image(Pattern(1024)));
  EXPECT_EQ(Packed(1), slot1);
  EXPECT_EQ(Packed(4), RawFont{});
  EXPECT_EQ(st.fontNames[3].shortName, "game.fnt");
  EXPECT_EQ(st.fontNames[3].path, game);
  EXPECT_EQ(st.fontNames[4].shortName, "Empty.fnt");
  EXPECT_EQ(FontField(), "Font: game.fnt");
  EXPECT_EQ(st.slotColours.slot, coloursBefore.slot);
  EXPECT_TRUE(Messages().empty());

  // The path stored by the load is offered by both dialogs, and cancelling either keeps it.
  Menu(mw::kLoadFont);  // cancelled
  EXPECT_EQ(LastAsked().defaultFile, game);
  Menu(mw::kSaveFont);  // cancelled
  EXPECT_EQ(LastAsked().kind, "save");
  EXPECT_EQ(LastAsked().title, "Save font (.fnt)");
  EXPECT_EQ(LastAsked().defaultFile, game);
  EXPECT_EQ(st.fontNames[3].path, game);
  EXPECT_EQ(FontField(), "Font: game.fnt");
}

TEST_F(FontFiles, ShortAndLongFilesAreTakenAsTheyAre) {
  struct Case {
    const char* name;
    std::size_t size;
  };
  // The sizes run in this order on the same slot, so the empty file must clear what half.fnt
  // loaded, and the long one stops after 1024 bytes.
  const Case cases[] = {{"half.fnt", 512}, {"zero.fnt", 0}, {"long.fnt", 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(Path(c.name), Pattern(c.size));
    Answer(Path(c.name));
    LoadFontFile(app);
    EXPECT_EQ(Packed(1), Image(Pattern(c.size)));
    EXPECT_EQ(st.fontNames[1].shortName, c.name);
    EXPECT_EQ(FontField(), std::string("Font: ") + c.name);
  }
  // The 512-byte file: glyphs 0-63 from the file, 64-127 empty.
  Write(Path("half.fnt"), Bytes(512, 0xFF));
  Answer(Path("half.fnt"));
  LoadFontFile(app);
  EXPECT_EQ(st.fonts.Pixel(1, 63, 7, 7), 1);
  EXPECT_EQ(st.fonts.Glyph(1, 64), GlyphGrid{});
  EXPECT_EQ(st.fonts.Glyph(1, 127), GlyphGrid{});
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FontFiles, CancelledOrUnreadableLoadChangesNothing) {
  const RawFont before = Packed(1);
  // An empty path is a cancelled dialog; the others are a missing file and a folder. All of them
  // end silently but still start the click skip.
  const std::string answers[] = {"", Path("missing.fnt"), dir.string()};
  for (const std::string& a : answers) {
    SCOPED_TRACE(a);
    st.clickSkip = 0;
    Answer(a);
    Menu(mw::kLoadFont);
    EXPECT_EQ(st.clickSkip, kFileDialogSkip);
    EXPECT_EQ(Packed(1), before);
    EXPECT_EQ(st.fontNames[1].shortName, "Default.fnt");
    EXPECT_EQ(st.fontNames[1].path, "");
    EXPECT_EQ(FontField(), "Font: Default.fnt");
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FontFiles, SaveWritesTheCurrentSlotUnderTheRightName) {
  // Changes the glyph grid directly, so the save has to pack the slot afresh to include it.
  st.fonts.SetPixel(1, 0x41, 0, 0, 1);  // an edit the save must pick up
  const RawFont slot1 = Packed(1);
  struct Case {
    const char* typed;
    int pattern;
    const char* written;
  };
  const Case cases[] = {{"title", 0, "title.fnt"},
                        {"TITLE.FNT", 0, "TITLE.FNT"},
                        {"title.Fnt", 0, "title.Fnt"},
                        {"plain", 1, "plain"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    st.clickSkip = 0;
    Answer(Path(c.typed), c.pattern);
    Menu(mw::kSaveFont);
    EXPECT_EQ(st.clickSkip, kFileDialogSkip);
    EXPECT_EQ(Read(Path(c.written)), EncodeFontFile(slot1));
  }
  EXPECT_FALSE(fs::exists(Path("plain.fnt")));
  // Saving, unlike loading, leaves the slot's name and path as they were.
  EXPECT_EQ(st.fontNames[1].shortName, "Default.fnt");
  EXPECT_EQ(st.fontNames[1].path, "");
  EXPECT_EQ(FontField(), "Font: Default.fnt");

  // Round trip into another slot.
  MainDispatch(app, {st.mainWindow, K::Menu, mw::kNextFontItem, 0, 0, 0, 0});
  Answer(Path("title.fnt"));
  LoadFontFile(app);
  EXPECT_EQ(Packed(2), slot1);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FontFiles, FailedSaveIsReported) {
  const std::string target = Path("no/such/folder/title.fnt");
  // The name is typed without its ending but target has it, so the message must name the file that
  // was really tried.
  Answer(Path("no/such/folder/title"));
  Menu(mw::kSaveFont);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("Error!: ", 0), 0u);
  EXPECT_NE(Messages()[0].find(target), std::string::npos);
  EXPECT_EQ(st.clickSkip, kFileDialogSkip);
  EXPECT_EQ(st.fontNames[1].path, "");
}

TEST_F(FontFiles, RangeWindowOpensBesideTheMainWindowWithBothLists) {
  // Queued first because the menu call returns only after the window has closed; without an event
  // to close it the modal loop would have nothing to act on.
  CloseBox();
  Menu(mw::kSaveFontRange);
  // The window is gone by now, so its layout and lists are read from the copy kept by CloseWindow.
  const auto& w = gui.closed.at(gui.modal);
  EXPECT_EQ(w.desc.title, "Save font range ...");
  const ui::Point main = gui.WindowPosition(st.mainWindow);
  EXPECT_EQ(w.desc.x, main.x + 300);
  EXPECT_EQ(w.desc.y, main.y + 200);
  EXPECT_EQ(w.desc.width, 300);
  EXPECT_EQ(w.desc.height, 50);
  EXPECT_FALSE(w.desc.resizable);
  for (int list : {fr::kFrom, fr::kTo}) {
    const auto& items = w.widgets.at(list).items;
    ASSERT_EQ(items.size(), 128u);
    EXPECT_EQ(items.front(), "$0 (0)");
    EXPECT_EQ(items.back(), "$7F (127)");
  }
  EXPECT_EQ(w.widgets.at(fr::kFrom).selected, 0);
  EXPECT_EQ(w.widgets.at(fr::kTo).selected, 127);
  EXPECT_EQ(w.widgets.at(fr::kToLabel).desc.caption, "TO");
  EXPECT_EQ(w.widgets.at(fr::kSave).desc.caption, "Save FNT");
  EXPECT_EQ(gui.mainEnabledWhileOpen, std::vector<bool>{false});
  ExpectMainWindowBack();
  EXPECT_TRUE(dialogs.asked.empty());  // the close box saves nothing
  EXPECT_EQ(st.paintGuard, 15);
}

TEST_F(FontFiles, RangeFilesHoldTheRowsOfTheChosenGlyphs) {
  Write(Path("font.fnt"), Pattern(1024));
  Answer(Path("font.fnt"));
  LoadFontFile(app);
  st.clickSkip = 0;
  struct Case {
    int from, to;
    const char* name;
    std::size_t size;
  };
  // Both ends count, so 0x20 to 0x3F is 32 glyphs, or 256 bytes, and a single glyph is 8. The
  // names block and all have no ending, and none is added here, unlike in a whole-font save.
  const Case cases[] = {
      {0x20, 0x3F, "block", 256}, {0x41, 0x41, "one.bin", 8}, {0, 127, "all", 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(Path(c.name));
    PressSave(c.from, c.to);
    SaveFontRange(app);
    const Bytes file = Read(Path(c.name));  // under exactly the name given
    ASSERT_EQ(file.size(), c.size);
    EXPECT_EQ(file, EncodeFontRange(Image(Pattern(1024)), c.from, c.to));
    EXPECT_EQ(LastAsked().title, "Save font (.fnt)");
    EXPECT_EQ(LastAsked().defaultFile, "");
    EXPECT_EQ(LastAsked().text, "Font (*.fnt)|*.fnt|All files (*.*)|*.*");
    EXPECT_EQ(st.clickSkip, kFileDialogSkip);
    ExpectMainWindowBack();
  }
  EXPECT_FALSE(fs::exists(Path("block.fnt")));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FontFiles, RangeWindowWaitsAfterARefusalACancelOrAFailedSave) {
  // Pixel (0, 0) is the top bit of the glyph's first row, which is why the saved file is tested
  // for 0x80 in byte 0.
  st.fonts.SetPixel(1, 0x7F, 0, 0, 1);  // packed when Save FNT is pressed
  const std::string blocked = Path("no/such/folder/x.fnt");
  // The presses run in sequence within one modal window. The refused one opens no file dialog and
  // uses no answer, so the three answers go to the second, third and fourth press.
  PressSave(0x7F, 0x00);  // reversed: refused, no file dialog
  PressSave(0x7F, 0x7F);  // dialog cancelled
  Answer("");
  PressSave(0x7F, 0x7F);  // cannot be created
  Answer(blocked);
  gui.Post({st.mainWindow, K::Timer, kAnimTimer, 0, 0, 0, 0});  // dropped meanwhile
  PressSave(0x7F, 0x7F);                                        // written: the window closes
  Answer(Path("last"));
  PressSave(0, 0);  // never reached
  SaveFontRange(app);

  // One refusal message, a cancelled save, a failed save with its message, and the save that
  // succeeds make five entries.
  ASSERT_EQ(dialogs.asked.size(), 5u);
  EXPECT_EQ(dialogs.asked[0].kind, "message");
  EXPECT_EQ(dialogs.asked[0].title, "Error...");
  EXPECT_EQ(dialogs.asked[0].text, "The range FROM must be less than the range TO !");
  EXPECT_EQ(dialogs.asked[1].kind, "save");
  EXPECT_EQ(dialogs.asked[2].kind, "save");
  EXPECT_EQ(dialogs.asked[3].kind, "message");
  EXPECT_EQ(dialogs.asked[3].title, "Error!");
  EXPECT_NE(dialogs.asked[3].text.find(blocked), std::string::npos);
  EXPECT_EQ(dialogs.asked[4].kind, "save");
  EXPECT_EQ(Read(Path("last")), EncodeFontRange(Packed(1), 0x7F, 0x7F));
  EXPECT_EQ(Read(Path("last"))[0] & 0x80, 0x80);  // the edit made before pressing
  // The timer event was meant for the main window and is discarded while the range window is
  // modal. The last press stays in the queue, which shows that a successful save ended the loop.
  ASSERT_EQ(gui.dropped.size(), 1u);
  EXPECT_EQ(gui.dropped[0].kind, K::Timer);
  EXPECT_EQ(gui.queue.size(), 1u);
  ExpectMainWindowBack();
}

}  // namespace
}  // namespace gw
