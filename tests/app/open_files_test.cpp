/*
 * Drives OpenFiles directly, through drop events and through RunProgram, against a fake window and
 * scripted dialogs. Tests write small real files, open them in one call, then compare the
 * application state, the status line and the recorded messages with what was written. Fonts are
 * filled with one repeated byte, so the byte read back from a slot tells which file landed there.
 * Recorded messages pile up within a test, so a later check either clears them first or looks at
 * the last one only.
 */
#include "app/open_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "colour/colour_files.h"
#include "context/main_window.h"
#include "formats/dual_font_file.h"
#include "project/project_file.h"
#include "sets/set_files.h"
#include "started_app.h"
#include "view/view_editor.h"
#include "view/view_file.h"

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct OpenFilesTest : FileTestApp {
  // A font file whose every byte is `fill`.
  std::string Font(const std::string& name, std::uint8_t fill) {
    // The full raw font size is written, so such a file fails only for reasons a test sets up,
    // never for its length.
    Write(Path(name), Bytes(kRawFontSize, fill));
    return Path(name);
  }
  // Reads the slot back from the program's font store, so a comparison covers what was loaded and
  // not the file on disk.
  RawFont Packed(int slot) const {
    RawFont f{};
    PackFont(st.fonts, slot, st.currentSlot, f);
    return f;
  }
  static RawFont Filled(std::uint8_t fill) {
    // Needs no initial value, as fill() writes every byte before the font is returned.
    RawFont f;
    f.fill(fill);
    return f;
  }
  std::string Status(int field) const { return gui.StatusText(st.mainWindow, field); }
  // Goes through RouteEvent rather than OpenFiles, so the window id decides which kinds are taken
  // and which slot comes first.
  void Drop(ui::WindowId window, std::vector<std::string> paths) {
    ui::Event e{window, ui::EventKind::Drop};
    e.paths = std::move(paths);
    RouteEvent(app, e);
  }
};

// The endings are written in mixed case on purpose: ".Set", ".SETS", ".FNT" and ".VED" must be
// recognised like their lower-case forms.
TEST_F(OpenFilesTest, EachKindLoadsAsItsLoadCommandWould) {
  SetCells set{};
  set.fill(-1);
  set[0] = 0x41;
  Write(Path("level.Set"), EncodeSetFile(set));
  SetStore sets;
  sets.Set(2)[24] = 0x42;
  Write(Path("all.SETS"), EncodeAllSetsFile(sets));
  // A copy is changed and encoded, so the program's own registers can only get 184 by loading the
  // file.
  ColourRegisters colours = st.colours;
  colours[kPf1].value = 184;
  colours[kPf1].display = Rgb(1, 2, 3);
  Write(Path("pal.col"), EncodeColourFile(colours));
  ViewMap view;
  view.At(1, 0) = 65;
  Write(Path("map.VED"), EncodeViewFile(view));
  // Taken before the call, since earlier drawing has already raised the counter.
  const int drawn = gui.W(st.mainWindow, mw::kOverview).drawn;

  OpenFiles(app,
            {Font("one.fnt", 0x11), Font("Two.FNT", 0x22), Path("all.SETS"), Path("level.Set"),
             Path("pal.col"), Path("map.VED")},
            1);

  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(Packed(1), Filled(0x11));
  EXPECT_EQ(Packed(2), Filled(0x22));
  // Two fonts from slot 1 fill slots 1 and 2; the four other files use up no slot, so slot 3 is
  // still blank.
  EXPECT_EQ(Packed(3), RawFont{});
  EXPECT_EQ(st.fontNames[1].shortName, "one.fnt");
  EXPECT_EQ(st.fontNames[1].path, Path("one.fnt"));
  EXPECT_EQ(st.fontNames[2].shortName, "Two.FNT");
  EXPECT_EQ(Status(mw::kFontField), "Font: one.fnt");  // the current slot's name
  EXPECT_EQ(st.currentSlot, 1);
  EXPECT_EQ(st.sets.Set(1), set);  // the .set after the .sets: the current set is its
  // Shows that the .sets file was loaded too: set 2 comes from nowhere else.
  EXPECT_EQ(st.sets.Set(2)[24], 0x42);
  EXPECT_EQ(st.colours[kPf1].value, 184);
  EXPECT_EQ(st.slotColours[1][kPf1], Rgb(1, 2, 3));
  EXPECT_EQ(st.view.At(1, 0), 65);
  EXPECT_TRUE(st.ViewEditorOpen());  // to show the map just loaded
  EXPECT_GT(gui.W(st.mainWindow, mw::kOverview).drawn, drawn);
  EXPECT_EQ(st.clickSkip, 0);  // no dialog was shown, so no click is held back
  EXPECT_EQ(st.paintGuard, 0);
}

TEST_F(OpenFilesTest, ADualFontTakesSlotsOneAndTwoAndAProjectBecomesTheCurrentOne) {
  Write(Path("pair.fn2"), EncodeDualFontFile(Filled(0x33), Filled(0x44)));
  AppState saved;
  saved.fontNames[1].shortName = "hero.fnt";
  saved.currentSet = 7;
  saved.sets.Set(9)[3] = 5;
  Write(Path("game.PROJ"), EncodeProject(ProjectStoresOf(saved)));

  OpenFiles(app, {Path("pair.fn2")}, 1);
  EXPECT_EQ(Packed(1), Filled(0x33));
  EXPECT_EQ(Packed(2), Filled(0x44));
  // The second half gets a name but no path, unlike a font loaded from a .fnt file.
  EXPECT_EQ(st.fontNames[2].shortName, "Font_2.fnt");
  EXPECT_EQ(st.fontNames[2].path, "");

  // Moves away from slot 1, so that the check below proves that opening a project goes back to it.
  st.currentSlot = 4;
  OpenFiles(app, {Path("game.PROJ")}, 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(st.projectPath, Path("game.PROJ"));
  EXPECT_EQ(Status(mw::kProjectField), "Project: game.PROJ");
  EXPECT_EQ(st.currentSlot, 1);
  EXPECT_EQ(Status(mw::kFontField), "Font: hero.fnt");
  EXPECT_EQ(st.sets.Set(9)[3], 5);
}

TEST_F(OpenFilesTest, FilesThatCannotBeOpenedAreNamedAndTheOthersStillLoad) {
  // A folder with a font's ending gets past the check of the name and must fail when it is read.
  std::filesystem::create_directories(Path("folder.fnt"));
  Write(Path("wrong.set"), Bytes{'L', 'W', 'R', 'S', 1, 2, 3});
  // As long as a raw font, yet refused as a project: the ending picks the loader, not the size.
  Write(Path("wrong.proj"), Bytes(kRawFontSize, 0));
  // A copy by value, to show that the refused .set file left the current set alone.
  const SetCells set1 = st.sets.Set(1);

  OpenFiles(app,
            {Path("missing.fnt"), Path("folder.fnt"), Path("notes.txt"), Path("wrong.set"),
             Path("wrong.proj"), Font("good.fnt", 0x55)},
            1);

  const std::string kinds = "This is none of the program's files "
                            "(.fnt, .fn2, .set, .sets, .col, .ved, .proj)";
  // One message per failed file, in the order given. notes.txt was never written, yet its message
  // is about its kind, so the ending is judged before the file is looked for.
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Error!: Cannot open " + Path("missing.fnt") +
                                "\nNo such file or directory",
                            "Error!: Cannot open " + Path("folder.fnt") + "\nIs a directory",
                            "Error!: Cannot open " + Path("notes.txt") + "\n" + kinds,
                            "Error!: Cannot open " + Path("wrong.set") +
                                "\nThis file is not GWR set data!",
                            "Error!: Cannot open " + Path("wrong.proj") +
                                "\nThis file is not project GWR!",
                        }));
  EXPECT_EQ(st.sets.Set(1), set1);
  EXPECT_EQ(st.projectPath, "");
  // Each font named takes its place in the order given, loaded or not.
  EXPECT_EQ(Packed(1), kDefaultAtariFont);
  // Slots 1 and 2, meant for missing.fnt and folder.fnt, keep their names from startup.
  EXPECT_EQ(st.fontNames[1].shortName, "Default.fnt");
  EXPECT_EQ(st.fontNames[2].shortName, "Empty.fnt");
  EXPECT_EQ(Packed(3), Filled(0x55));
  EXPECT_EQ(st.fontNames[3].shortName, "good.fnt");

  // A file alone gets its load command's own message.
  dialogs.asked.clear();
  OpenFiles(app, {Path("wrong.set")}, 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error!: This file is not GWR set data!"});
}

TEST_F(OpenFilesTest, DropsOnTheMainWindowStartAtTheCurrentSlot) {
  Write(Path("pair.fn2"), EncodeDualFontFile(Filled(0x33), Filled(0x44)));
  st.currentSlot = 9;
  // From slot 9, a.fnt goes to 9 and b.fnt to 10, which leaves none for c.fnt and d.fnt. x.col
  // does not exist and fails for that reason alone.
  Drop(st.mainWindow, {Font("a.fnt", 1), Font("b.fnt", 2), Font("c.fnt", 3), Path("x.col"),
                        Font("d.fnt", 4)});
  EXPECT_EQ(Packed(9), Filled(1));
  EXPECT_EQ(Packed(10), Filled(2));
  EXPECT_EQ(Status(mw::kFontField), "Font: a.fnt");
  // The fonts left over are named in one box, after the others' messages.
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Error!: Cannot open " + Path("x.col") + "\nNo such file or directory",
                            "Error!: No font slot is left after slot 10 for: c.fnt, d.fnt",
                        }));

  Drop(st.mainWindow, {Path("pair.fn2")});  // into 9 and 10
  EXPECT_EQ(Packed(9), Filled(0x33));
  EXPECT_EQ(Packed(10), Filled(0x44));
  st.currentSlot = 10;  // no slot after it for the second font
  Drop(st.mainWindow, {Font("a.fnt", 1), Path("pair.fn2")});
  EXPECT_EQ(Packed(10), Filled(1));
  // Still the first half from the drop before: a pair that does not fit is refused whole, not
  // loaded in part.
  EXPECT_EQ(Packed(9), Filled(0x33));
  EXPECT_EQ(Messages().back(), "Error!: Cannot open " + Path("pair.fn2") +
                                   "\nA dual font needs two slots, and slot 10 is the last");
}

TEST_F(OpenFilesTest, TheViewEditorTakesViewFilesOnly) {
  ViewMap view;
  view.At(59, 39) = 254;
  Write(Path("map.ved"), EncodeViewFile(view));
  Write(Path("bad.ved"), Bytes(8, 0));
  OpenViewEditor(app);
  // Counted after the editor opens, so its first drawing is left out.
  const int drawn = gui.W(st.viewEditor, ve::kCanvas).drawn;
  Drop(st.viewEditor, {Font("a.fnt", 1), Path("map.ved"), Path("bad.ved")});
  EXPECT_EQ(st.view.At(59, 39), 254);
  // Exactly one redraw for three files: the two refused ones cause none.
  EXPECT_EQ(gui.W(st.viewEditor, ve::kCanvas).drawn - drawn, 1);
  // a.fnt is a valid font, refused only because of the window it was dropped on.
  EXPECT_EQ(Packed(1), kDefaultAtariFont);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Error!: Cannot open " + Path("a.fnt") +
                                "\nThe View Editor opens view files (.ved)",
                            "Error...: Cannot open " + Path("bad.ved") +
                                "\nThis file not View Editor data!",
                        }));
}

TEST_F(OpenFilesTest, WindowsListTheFilesTheyTakeByDragAndDrop) {
  EXPECT_EQ(MainWindowDesc().dropEndings,
            (std::vector<std::string>{".fnt", ".fn2", ".set", ".sets", ".col", ".ved", ".proj"}));
  EXPECT_EQ(ViewEditorDesc(st, {}).dropEndings, std::vector<std::string>{".ved"});
}

TEST(RunProgramFiles, OpensTheNamedFilesOnceTheWindowIsUp) {
  ui::FakeGui gui;
  ui::ScriptedDialogs dialogs;
  // A file that cannot be opened does not change the exit code; the user learns of it from the
  // dialog.
  EXPECT_EQ(RunProgram(gui, dialogs, NoProgramStarts(), {"/no/such/folder/x.col"}), 0);
  // An assertion that stops the test, because the lines below index the first dialog.
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].title, "Error!");
  // Even a file named alone has its path in the message when it cannot be opened, unlike one whose
  // content is refused.
  EXPECT_EQ(dialogs.asked[0].text,
            "Cannot open /no/such/folder/x.col\nNo such file or directory");
}

}  // namespace
}  // namespace gw
