/*
 * Runs the disk image and font finder windows from start to end with no screen: a file dialog
 * answer, then scripted events, then a check of the image on disk and of the program's state.
 * ScriptGui feeds its queue of steps to whichever modal window is running and keeps the last state
 * of a closed window. ScriptedDialogs supplies the chosen paths and the yes or no answers and
 * records what was asked. The queues have to be filled before the call under test, in the order in
 * which the windows use them. The last test works on a FontFinderView and a canvas directly.
 */
#include "font/disk_windows.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/open_files.h"
#include "app/program.h"
#include "formats/atari_dos.h"
#include "formats/atari_program.h"
#include "formats/colour_file.h"
#include "formats/dual_font_file.h"
#include "formats/font_file.h"
#include "formats/project_format.h"
#include "formats/set_file.h"
#include "formats/view_file.h"
#include "font/font_finder_window.h"
#include "stores/atari_palette.h"
#include "stores/display_mode.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"
#include "view/atari_run.h"

namespace gw {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using K = ui::EventKind;

// A toolkit whose modal windows take their events from a script, each step maybe preceded by
// what the user did to the window's widgets; a window whose steps run out is left.
struct ScriptGui : ui::FakeGui {
  struct Step {
    ui::Event e;
    std::function<void(ui::FakeGui&, ui::WindowId)> before;
  };
  // The queue belongs to the toolkit and not to a window, so steps left unused by one window go to
  // the next one.
  std::deque<Step> steps;
  std::vector<std::string> modalTitles;
  std::map<std::string, Window> closed;  // the last state of each window, by title

  void RunModal(ui::WindowId w, const ui::Handler& handler) override {
    modalTitles.push_back(Win(w).desc.title);
    while (!steps.empty() && IsOpen(w)) {
      // The step leaves the queue before its handler runs, so a modal window opened by that
      // handler goes on with the next step.
      Step s = steps.front();
      steps.pop_front();
      if (s.before) s.before(*this, w);
      // The scripts are written before the window exists, with 0 for its id, so the real id is
      // filled in here.
      s.e.window = w;
      if (handler(s.e) == ui::Reply::Close) return;
    }
  }
  void CloseWindow(ui::WindowId w) override {
    // The state is copied before the base class closes the window, since most checks look at the
    // widgets only afterwards. A second window of the same title replaces the first.
    if (IsOpen(w)) closed[Win(w).desc.title] = Win(w);
    FakeGui::CloseWindow(w);
  }
  void Press(int widget, std::function<void(ui::FakeGui&, ui::WindowId)> before = nullptr) {
    steps.push_back({{0, K::Widget, widget}, std::move(before)});
  }
  void Key(int menuId) { steps.push_back({{0, K::Menu, menuId}, nullptr}); }
};

struct DiskWindows : ::testing::Test {
  ScriptGui gui;
  ui::ScriptedDialogs dialogs;
  // App takes gui and dialogs, and st refers into app, so these members must be declared in this
  // order.
  App app{gui, dialogs};
  AppState& st = app.st;
  fs::path dir;

  void SetUp() override {
    Startup(app);
    dir = fs::temp_directory_path() /
          ("gw_disk_windows_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  void Answer(const std::string& path, int pattern = 0) { dialogs.files.push_back({path, pattern}); }
  static Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::string> Asked(const char* kind) const {
    std::vector<std::string> m;
    for (const auto& a : dialogs.asked)
      if (a.kind == kind) m.push_back(a.title + ": " + a.text);
    return m;
  }
  Bytes SlotFont() {
    RawFont raw{};
    PackFont(st.fonts, -1, st.currentSlot, raw);
    return Bytes(raw.begin(), raw.end());
  }
  // The name is captured by value because the step runs later, inside RunModal(), when the
  // argument is gone.
  static std::function<void(ui::FakeGui&, ui::WindowId)> Type(const std::string& name) {
    return [name](ui::FakeGui& g, ui::WindowId w) { g.SetText(w, dk::kName, name); };
  }
  static std::function<void(ui::FakeGui&, ui::WindowId)> Pick(int index) {
    return [index](ui::FakeGui& g, ui::WindowId w) { g.SetSelected(w, dk::kFiles, index); };
  }
  // An image with the files given, in order.
  void MakeImage(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& files,
                 DiskDensity density = DiskDensity::Single) {
    DiskImage image = BlankDosImage(density, ContainerForName(path));
    for (const auto& [name, bytes] : files) {
      // WriteDiskFile() gives back the changed image, which has to replace the old one before the
      // next file goes in. A failure leaves this helper before the image is written to disk.
      auto written = WriteDiskFile(image, name, bytes, false);
      ASSERT_TRUE(written) << written.reason();
      image = *written;
    }
    Write(path, image.bytes);
  }
};

// Different small seeds give different bytes at each position, so files made with them cannot be
// mistaken for each other.
Bytes Pattern(std::size_t size, int seed) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 37 + seed);
  return b;
}

TEST_F(DiskWindows, AFontSavedIntoANewImageIsReplacedOnlyAfterYes) {
  UnpackFont(st.fonts, st.currentSlot, DecodeFontFile(Pattern(1024, 1)));
  st.fontNames[st.currentSlot].shortName = "my font-2.fnt";
  const Bytes first = SlotFont();
  Answer(Path("new"));  // the first pattern adds .atr
  gui.Press(dk::kOk);
  SaveFontToDiskImage(app);
  ASSERT_EQ(gui.modalTitles, std::vector<std::string>{kDiskSaveTitle});
  // The suggested name is the short name made fit for Atari DOS: upper case, with the space and
  // the hyphen dropped.
  EXPECT_EQ(gui.closed[kDiskSaveTitle].widgets[dk::kName].text, "MYFONT2.FNT");
  EXPECT_EQ(gui.closed[kDiskSaveTitle].widgets[dk::kInfo].text,
            "new.atr: a new single-density disk, 707 free sectors");
  auto image = DecodeDiskImage(Read(Path("new.atr")));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->sectors, 720);
  EXPECT_EQ(*ReadDiskFile(*image, "MYFONT2.FNT"), first);
  EXPECT_TRUE(Asked("message").empty());

  // The same name again: No keeps the file there, Yes replaces it.
  UnpackFont(st.fonts, st.currentSlot, DecodeFontFile(Pattern(1024, 2)));
  const Bytes before = Read(Path("new.atr"));
  Answer(Path("new.atr"));
  dialogs.answers = {false};
  gui.Press(dk::kOk);
  SaveFontToDiskImage(app);
  EXPECT_EQ(Asked("question"), std::vector<std::string>{
                                   "Replace...: The disk image already holds MYFONT2.FNT. Replace it?"});
  EXPECT_EQ(Read(Path("new.atr")), before);
  // 1024 bytes at 125 data bytes a sector take 9 sectors, so 707 free sectors become 698.
  EXPECT_EQ(gui.closed[kDiskSaveTitle].widgets[dk::kInfo].text, "new.atr: 1 file, 698 free sectors");

  Answer(Path("new.atr"));
  dialogs.answers = {true};
  gui.Press(dk::kOk);
  SaveFontToDiskImage(app);
  image = DecodeDiskImage(Read(Path("new.atr")));
  EXPECT_EQ(ListDiskFiles(*image)->size(), 1u);
  EXPECT_EQ(*ReadDiskFile(*image, "MYFONT2.FNT"), SlotFont());
  EXPECT_NE(SlotFont(), first);

  // An .xfd name makes a headerless image.
  Answer(Path("plain.xfd"));
  gui.Press(dk::kOk);
  SaveFontToDiskImage(app);
  EXPECT_EQ(Read(Path("plain.xfd")).size(), 720u * 128);
}

// One window takes three steps: the refused name leaves it open, the list event copies the
// selected name into the name field, and the last OK saves.
TEST_F(DiskWindows, NamesAreCheckedAndAListedFileGivesItsName) {
  MakeImage(Path("d.atr"), {{"ONE.DAT", Pattern(10, 1)}, {"TWO.FNT", Pattern(20, 2)}});
  Answer(Path("d.atr"));
  gui.Press(dk::kOk, Type("1bad"));
  gui.Press(dk::kFiles, Pick(1));
  gui.Press(dk::kOk, [](ui::FakeGui& g, ui::WindowId w) {
    EXPECT_EQ(g.Text(w, dk::kName), "TWO.FNT");
    // The blank and the line end around the typed name are dropped and its letters made capital,
    // which gives NEW.FNT.
    g.SetText(w, dk::kName, " new.fnt\n");
  });
  SaveFontToDiskImage(app);
  EXPECT_EQ(Asked("message"),
            std::vector<std::string>{"Error!: \"1bad\" is not an Atari DOS file name: up to 8 "
                                     "letters and digits, the first a letter, then a dot and up "
                                     "to 3 more."});
  const auto image = DecodeDiskImage(Read(Path("d.atr")));
  const auto files = ListDiskFiles(*image);
  ASSERT_EQ(files->size(), 3u);
  EXPECT_EQ((*files)[2].name, "NEW.FNT");
  EXPECT_EQ(*ReadDiskFile(*image, "TWO.FNT"), Pattern(20, 2));
}

TEST_F(DiskWindows, AFullDiskOrDirectoryAndAnImageThatIsNoneAreRefusedUnchanged) {
  std::vector<std::pair<std::string, Bytes>> many;
  // 64 one-byte files use up the directory while only 64 of the 707 sectors are taken, so the
  // refusal can come only from the directory.
  for (int i = 0; i < 64; ++i) many.push_back({"F" + std::to_string(i), Bytes{1}});
  MakeImage(Path("many.atr"), many);
  // 707 * 125 - 100 is 88275 bytes, which needs 707 sectors with the last one partly filled, so
  // none is left free.
  MakeImage(Path("full.atr"), {{"BIG", Pattern(707 * 125 - 100, 3)}});
  Write(Path("none.atr"), Pattern(1000, 4));
  struct Case {
    const char* file;
    std::string message;
  };
  const Case cases[] = {
      {"many.atr", "Error!: Cannot save DEFAULT.FNT to " + Path("many.atr") +
                       "\nThe disk image's directory is full: it holds 64 files."},
      {"full.atr", "Error!: Cannot save DEFAULT.FNT to " + Path("full.atr") +
                       "\nThe disk image is full: DEFAULT.FNT needs 9 sectors, 0 are free."},
      {"none.atr", "Error!: Cannot open " + Path("none.atr") +
                       "\nThis is no Atari disk image: its size of 1000 bytes is not a whole "
                       "number of sectors"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    dialogs.asked.clear();
    const Bytes before = Read(Path(c.file));
    Answer(Path(c.file));
    gui.Press(dk::kOk);
    SaveFontToDiskImage(app);
    // An OK that a refusal left unused must not reach the next case's window.
    gui.steps.clear();
    EXPECT_EQ(Asked("message"), std::vector<std::string>{c.message});
    EXPECT_EQ(Read(Path(c.file)), before);
  }
}

TEST_F(DiskWindows, AFontIsOpenedFromTheListIntoTheCurrentSlot) {
  const Bytes font = Pattern(1024, 5);
  MakeImage(Path("fonts.atr"), {{"README", Pattern(300, 6)}, {"GAME.FNT", font}});
  st.currentSlot = 4;
  Answer(Path("fonts.atr"));
  gui.Press(dk::kOk, Pick(1));
  OpenFromDiskImage(app);
  EXPECT_EQ(gui.closed[kDiskOpenTitle].widgets[dk::kInfo].text, "fonts.atr: 2 files, 695 free sectors");
  EXPECT_EQ(gui.closed[kDiskOpenTitle].widgets[dk::kFiles].items,
            (std::vector<std::string>{"README   (3 sectors, 300 bytes)",
                                      "GAME.FNT   (9 sectors, 1024 bytes)"}));
  EXPECT_EQ(SlotFont(), font);
  EXPECT_EQ(st.fontNames[4].shortName, "GAME.FNT");
  // The path joins the image's folder and the file's name; the font itself exists only inside the
  // image.
  EXPECT_EQ(st.fontNames[4].path, Path("GAME.FNT"));
  EXPECT_TRUE(Asked("message").empty());

  // A file with a broken chain is refused and the list stays for another choice.
  DiskImage image = *DecodeDiskImage(Read(Path("fonts.atr")));
  // Byte 125 holds the file number in its upper six bits, so 7 << 2 names file 7 and leaves the
  // two low bits, part of the next sector's number, at zero.
  image.Sector(4)[125] = 7 << 2;  // README's first sector claims to be file 7's
  Write(Path("fonts.atr"), image.bytes);
  const Bytes slot = SlotFont();
  Answer(Path("fonts.atr"));
  gui.Press(dk::kOk, Pick(0));
  gui.Press(dk::kCancel);
  OpenFromDiskImage(app);
  EXPECT_EQ(Asked("message"),
            std::vector<std::string>{"Error!: Cannot open README of " + Path("fonts.atr") +
                                     "\nREADME: sector 4 belongs to file 7, not to file 0"});
  EXPECT_EQ(gui.closed[kDiskOpenTitle].widgets[dk::kFiles].items[0],
            "README   (3 sectors, broken)");
  EXPECT_EQ(SlotFont(), slot);
}

TEST_F(DiskWindows, EveryKindOfFileOpensFromAnImageAsItsLoadPutsIt) {
  // A second state, with a known value put into each store, is the source of the files, so each
  // check below can look for that one value.
  AppState other;
  other.sets.Set(other.currentSet)[3] = 42;
  other.colours[kPf0].value = 0x36;
  other.view.At(5, 6) = 77;
  UnpackFont(other.fonts, 1, DecodeFontFile(Pattern(1024, 9)));
  MakeImage(Path("all.atr"),
            {{"ONE.SET", EncodeSetFile(other.sets.Set(other.currentSet))},
             {"MY.COL", EncodeColourFile(other.colours)},
             {"MAP.VED", EncodeViewFile(other.view)},
             {"WORK.PRO", EncodeProject(ProjectStoresOf(other))},
             {"PAIR.FN2", EncodeDualFontFile(DecodeFontFile(Pattern(1024, 3)), DecodeFontFile(Pattern(1024, 4)))},
             {"BAD.COL", Pattern(10, 1)}},
            DiskDensity::Double);
  struct Case {
    int index;
    std::function<void(DiskWindows&)> check;
  };
  // One after the other in one program; the refused one first, while the colours are the
  // start-up ones.
  const Case cases[] = {
      {5,
       [&](DiskWindows& t) {
         EXPECT_EQ(t.Asked("message"), std::vector<std::string>{"Error!: This file is not GWR color data!"});
         EXPECT_EQ(t.st.colours[kPf0].value, AppState().colours[kPf0].value);
       }},
      {0, [&](DiskWindows& t) { EXPECT_EQ(t.st.sets.Set(t.st.currentSet)[3], 42); }},
      {1, [&](DiskWindows& t) { EXPECT_EQ(t.st.colours[kPf0].value, 0x36); }},
      {2,
       [&](DiskWindows& t) {
         EXPECT_EQ(t.st.view.At(5, 6), 77);
         EXPECT_TRUE(t.st.ViewEditorOpen());
       }},
      {3,
       [&](DiskWindows& t) {
         EXPECT_EQ(t.st.view.At(5, 6), 77);
         EXPECT_EQ(t.st.currentSlot, 1);
         EXPECT_EQ(t.SlotFont(), Pattern(1024, 9));
         EXPECT_EQ(t.st.projectPath, "");
       }},
      {4,
       [&](DiskWindows& t) {
         RawFont second{};
         PackFont(t.st.fonts, 3, 0, second);
         EXPECT_EQ(Bytes(second.begin(), second.end()), Pattern(1024, 4));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // The pair goes into the slots from 2 on, so its second font is looked for at 3.
    st.dualFirstSlot = 2;
    dialogs.asked.clear();
    Answer(Path("all.atr"));
    gui.Press(dk::kOk, Pick(c.index));
    OpenFromDiskImage(app);
    c.check(*this);
    if (c.index != 5) EXPECT_EQ(Asked("message"), std::vector<std::string>{});
  }
}

TEST_F(DiskWindows, TheFinderStepsTheWindowAndLoadsIt) {
  // The standard defines this generator's sequence, so a fixed seed gives the same bytes in each
  // run and the search meets the same data each time.
  std::mt19937 random(5);
  Bytes dump(65536);
  for (auto& b : dump) b = static_cast<std::uint8_t>(random());
  std::copy(kDefaultAtariFont.begin(), kDefaultAtariFont.end(), dump.begin() + 12345);
  Write(Path("dump.bin"), dump);

  // Right twice, Down, Up, Left: one byte on; Page Down and Page Up: back there.
  Answer(Path("dump.bin"));
  for (int key : {ff::kStepOn, ff::kStepOn, ff::kGlyphOn, ff::kGlyphBack, ff::kStepBack,
                  ff::kFontOn, ff::kFontBack, ff::kLoadKey})
    gui.Key(key);
  FindFontsInFile(app);
  ASSERT_EQ(gui.modalTitles, std::vector<std::string>{kFontFinderTitle});
  // The finder starts at the planted font, 12345, and the keys move it to 12346, which is 303A in
  // hexadecimal and so appears in the file name.
  const RawFont expected = FontWindow(dump, 12346);
  EXPECT_EQ(SlotFont(), Bytes(expected.begin(), expected.end()));
  EXPECT_EQ(st.fontNames[st.currentSlot].shortName, "dump_303A.fnt");
  EXPECT_EQ(st.fontNames[st.currentSlot].path, Path("dump_303A.fnt"));

  // Found as it is and loaded with the button; Escape leaves the slot alone.
  Answer(Path("dump.bin"));
  gui.Press(ff::kLoad);
  FindFontsInFile(app);
  EXPECT_EQ(SlotFont(), Bytes(kDefaultAtariFont.begin(), kDefaultAtariFont.end()));
  // The slot is emptied first, so that zeros at the end show that nothing was loaded.
  UnpackFont(st.fonts, st.currentSlot, RawFont{});
  Answer(Path("dump.bin"));
  gui.Key(ff::kStepOn);
  gui.Key(ff::kCloseKey);
  FindFontsInFile(app);
  EXPECT_EQ(SlotFont(), Bytes(1024, 0));
}

TEST_F(DiskWindows, TheFinderTakesAProgramOnADiskImageAtItsCharacterBase) {
  ViewMap view;
  const AtariProgram program = EncodeAtariProgram(kDefaultAtariFont, view, ExportRegion{0, 0, 40, 24},
                                                  ModeOf(DisplayMode::Font), ColourRegisters{});
  MakeImage(Path("game.atr"), {{"SHOW.XEX", *program}});
  Answer(Path("game.atr"));
  // The OK goes to the disk window and the load key to the finder after it. The program is the
  // only file in the image and needs no Pick().
  gui.Press(dk::kOk);
  gui.Key(ff::kLoadKey);
  FindFontsInFile(app);
  EXPECT_EQ(gui.modalTitles, (std::vector<std::string>{kDiskOpenTitle, kFontFinderTitle}));
  EXPECT_EQ(SlotFont(), Bytes(kDefaultAtariFont.begin(), kDefaultAtariFont.end()));
  // For a program the number in the name is an address, 2000 hexadecimal, where the dump above
  // gave an offset into the file.
  EXPECT_EQ(st.fontNames[st.currentSlot].shortName, "SHOW_2000.fnt");
}

TEST_F(DiskWindows, TheViewsAtariProgramIsSavedIntoAnImage) {
  st.view.At(0, 0) = 33;
  st.exportRegion = {0, 0, 10, 5};
  Answer(Path("programs.xfd"));
  gui.Press(dk::kOk);
  SaveAtariProgramToDiskImage(app);
  EXPECT_EQ(gui.closed[kDiskSaveTitle].widgets[dk::kName].text, "SCREEN.XEX");
  RawFont font{};
  PackFont(st.fonts, -1, st.currentSlot, font);
  // The expected program is encoded here from the same font, view, region, mode and colours, so
  // the saved file must match it byte for byte.
  const auto program = EncodeAtariProgram(font, st.view, st.exportRegion, ModeOf(st.displayMode),
                                          st.colours);
  ASSERT_TRUE(program);
  const auto image = DecodeDiskImage(Read(Path("programs.xfd")));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->container, DiskContainer::Xfd);
  EXPECT_EQ(*ReadDiskFile(*image, "SCREEN.XEX"), *program);
}

TEST(FontFinderWindow, StepsStayInsideTheFileAndTheSheetsAreDrawn) {
  Bytes file(3000, 0);
  std::copy(kDefaultAtariFont.begin(), kDefaultAtariFont.end(), file.begin() + 100);
  FontFinderView view = FontFinderViewOf(file);
  ASSERT_GE(view.shown.size(), 1u);
  EXPECT_EQ(view.shown[0].offset, 100u);
  // 100 - 1024 would lie before the file, so the window stops at 0, and its score is worked out
  // again for the new place.
  StepFontWindow(view, -1024);
  EXPECT_EQ(view.shown[0].offset, 0u);
  EXPECT_DOUBLE_EQ(view.shown[0].score, FontWindowScore(file, 0));
  // The last whole window starts at 3000 - 1024 = 1976; from there 1876 back is 100 again.
  StepFontWindow(view, 5000);
  EXPECT_EQ(view.shown[0].offset, 3000u - 1024);
  StepFontWindow(view, -(3000 - 1024 - 100));
  EXPECT_EQ(view.shown[0].offset, 100u);

  ui::PixelCanvas canvas(2 * kFontFinderCellWidth + 4, 3 * kFontFinderCellHeight + 4);
  DrawFontFinder(canvas, view);
  // The chosen window is framed; glyph 1 ('!') has its column 3 set in row 1, 2 x 2 pixels.
  const Colour frame = canvas.ReadPixel(3, 3);
  // This point is on the frame's lower right corner and the next one just inside it, so the frame
  // is an outline and no filled box.
  EXPECT_EQ(canvas.ReadPixel(kFontFinderCellWidth, kFontFinderCellHeight), frame);
  EXPECT_NE(canvas.ReadPixel(kFontFinderCellWidth - 2, kFontFinderCellHeight - 2), frame);
  // Top left of the first sheet's glyphs, (8, 18). Glyph 1 begins 8 font pixels to the right, so
  // its column 3 in row 1 is drawn at x = 8 + 11 * 2 = 30, y = 18 + 2 = 20.
  const int sx = 2 + 6, sy = 2 + 4 + 12;
  EXPECT_EQ(canvas.ReadPixel(sx + (8 + 3) * 2, sy + 1 * 2), AtariColour(0x9A));
  EXPECT_EQ(canvas.ReadPixel(sx + (8 + 0) * 2, sy + 1 * 2), AtariColour(0x94));
  EXPECT_EQ(FontFinderCellAt(view, sx, sy), 0);
  EXPECT_EQ(FontFinderCellAt(view, 3 * kFontFinderCellWidth, sy), -1);
}

}  // namespace
}  // namespace gw
