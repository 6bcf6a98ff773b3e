#include "cli/convert.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include "app/open_files.h"
#include "app/program.h"
#include "colour/colour_files.h"
#include "colour/colour_panel.h"
#include "context/main_window.h"
#include "export/image_export.h"
#include "export/source_export.h"
#include "font/font_files.h"
#include "font/image_import.h"
#include "formats/atari_program.h"
#include "formats/colour_file.h"
#include "formats/file_input.h"
#include "formats/png_writer.h"
#include "formats/project_format.h"
#include "formats/screen_picture.h"
#include "formats/set_file.h"
#include "formats/source_text.h"
#include "formats/view_file.h"
#include "project/project_file.h"
#include "sets/set_files.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"
#include "view/atari_run.h"
#include "view/screen_picture_files.h"
#include "view/view_export.h"
#include "view/view_file.h"

namespace gw {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using K = ui::EventKind;

// Events posted to kModal go to the next window that opens; a list event first selects the
// next of `picks`, as the real list does before it reports the user's choice.
constexpr ui::WindowId kModal = -1;

struct PickGui : ui::FakeGui {
  std::deque<int> picks;
  ui::WindowId OpenWindow(const ui::WindowDesc& desc) override {
    const ui::WindowId w = FakeGui::OpenWindow(desc);
    for (ui::Event& e : queue)
      if (e.window == kModal) e.window = w;
    return w;
  }
  void RunModal(ui::WindowId w, const ui::Handler& handler) override {
    FakeGui::RunModal(w, [&](const ui::Event& e) {
      const bool list = e.id == srcexport::kFormatList || e.id == imgexp::kScale;
      if (e.kind == K::Widget && list && !picks.empty()) {
        SetSelected(w, e.id, picks.front());
        picks.pop_front();
      }
      return handler(e);
    });
  }
  // The items of the source export's list when it last closed.
  std::vector<std::string> sourceList;
  void CloseWindow(ui::WindowId w) override {
    if (Win(w).desc.title == kSourceExportTitle) sourceList = W(w, srcexport::kFormatList).items;
    FakeGui::CloseWindow(w);
  }
};

// The editor without a display, used as a user would: files come through its dialogs.
struct Editor {
  PickGui gui;
  ui::ScriptedDialogs dialogs;
  App app{gui, dialogs};
  Editor() { Startup(app); }

  void Answer(const fs::path& file) { dialogs.files.push_back({file.string(), 0}); }
  void Open(void (*load)(App&), const fs::path& file) {
    Answer(file);
    load(app);
  }
  void Post(int widget) { gui.Post({kModal, K::Widget, widget, 0, 0, 0, 0}); }
  void ToSlot(int slot) {
    while (app.st.currentSlot < slot)
      MainDispatch(app, {app.st.mainWindow, K::Widget, mw::kNextFont, 0, 0, 0, 0});
  }
  // "Export As...": picks the format, saves under `file`, closes the window.
  void SaveText(int format, const fs::path& file) {
    gui.picks.push_back(format);
    Post(srcexport::kFormatList);
    Answer(file);
    Post(srcexport::kSave);
    Post(srcexport::kCancel);
    OpenSourceExport(app);
  }
  // "Export to image": picks the scale and saves with the button, which closes the window.
  void SavePicture(int scale, int button, const fs::path& file) {
    gui.picks.push_back(scale - 1);
    Post(imgexp::kScale);
    Answer(file);
    Post(button);
    OpenImageExport(app);
  }
};

Bytes Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
void Write(const fs::path& p, const Bytes& bytes) {
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct Convert : ::testing::Test {
  fs::path dir;
  std::string out, err;

  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("gw_convert_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    MakeInputs();
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string P(const std::string& name) const { return (dir / name).string(); }

  // A font in which every byte value occurs, sets, a view, colours and a project whose slots
  // differ in font, name and colours.
  void MakeInputs() {
    RawFont font{};
    for (int i = 0; i < kRawFontSize; ++i) font[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    Write(dir / "level-1.fnt", Bytes(font.begin(), font.end()));

    SetStore sets;
    for (int n = 1; n <= kSets; ++n)
      for (int c = 0; c < kSetCells; ++c)
        sets.Set(n)[c] = (n * 3 + c * 5) % 9 == 0 ? -1 : (n + c) % 128;
    Write(dir / "all.sets", EncodeAllSetsFile(sets));
    Write(dir / "one.set", EncodeSetFile(sets.Set(9)));

    ViewMap view;
    for (int y = 0; y < kViewRows; ++y)
      for (int x = 0; x < kViewColumns; ++x)
        view.At(x, y) = (x + y) % 5 == 0 ? kViewEmpty : (x * 3 + y * 7) % 255;
    Write(dir / "map.ved", EncodeViewFile(view));

    ColourRegisters colours;
    for (int i = 1; i <= kRegisters; ++i) {
      colours[i].value = 16 * i + 2;
      colours[i].display = Rgb(40 * i, 255 - 30 * i, 17 * i);
    }
    Write(dir / "pal.col", EncodeColourFile(colours));

    AppState st;
    for (int s = 1; s <= kSlots; ++s) {
      RawFont f{};
      for (int i = 0; i < kRawFontSize; ++i) f[i] = static_cast<std::uint8_t>(i * s + 3 * s);
      UnpackFont(st.fonts, s, f);
      st.fontNames[s].shortName = "slot " + std::to_string(s) + ".fnt";
      for (int i = 1; i <= kRegisters; ++i) st.slotColours[s][i] = Rgb(20 * s, 10 * i, 200 - s);
    }
    st.sets = sets;
    st.view = view;
    Write(dir / "work.proj", EncodeProject(ProjectStoresOf(st)));
  }

  int Run(std::vector<std::string> args) {
    std::ostringstream o, e;
    const int status = cli::RunConvert(args, o, e);
    out = o.str();
    err = e.str();
    return status;
  }
  Bytes Converted(std::vector<std::string> args) {
    args.push_back("-o");
    args.push_back("-");
    EXPECT_EQ(Run(args), 0) << err;
    return Bytes(out.begin(), out.end());
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Every format from every kind of input it takes, beside what the editor saves after the user
// opens the same files and makes the same choices.
TEST_F(Convert, WritesWhatTheEditorSaves) {
  struct Case {
    std::vector<std::string> args;
    std::function<void(Editor&, const fs::path& saved)> editor;
  };
  const fs::path font = P("level-1.fnt");
  std::vector<Case> cases;
  const char* texts[] = {"asm",       "asm-hex",   "action", "action-hex", "basic",
                         "madpascal", "fastbasic", "cc65",   "ca65",       "mads"};
  for (int format = 0; format < kSourceFormats; ++format) {
    cases.push_back({{font, "-f", texts[format]}, [=, this](Editor& e, const fs::path& saved) {
                       e.Open(LoadFontFile, font);
                       e.SaveText(format, saved);
                     }});
  }
  // A project's slot: its font, its name as the label, its colours.
  cases.push_back(
      {{P("work.proj"), "--slot", "3", "-f", "ca65"}, [=, this](Editor& e, const fs::path& s) {
         e.Open(LoadProject, P("work.proj"));
         e.ToSlot(3);
         e.SaveText(8, s);
       }});
  cases.push_back(
      {{P("work.proj"), "--slot", "4", "-f", "fnt"}, [=, this](Editor& e, const fs::path& s) {
         e.Open(LoadProject, P("work.proj"));
         e.ToSlot(4);
         PackFont(e.app.st.fonts, -1, e.app.st.currentSlot, e.app.st.rawFont);
         e.Open(SaveFontFile, s);
       }});
  cases.push_back({{font, "-f", "fnt"}, [=, this](Editor& e, const fs::path& s) {
                     e.Open(LoadFontFile, font);
                     PackFont(e.app.st.fonts, -1, e.app.st.currentSlot, e.app.st.rawFont);
                     e.Open(SaveFontFile, s);
                   }});
  // Pictures at every scale, in both modes, with colours from the start, a file or a project.
  for (int scale = 1; scale <= 4; ++scale) {
    const bool gfx = scale % 2 == 0;
    std::vector<std::string> args = {font,
                                     "-f",
                                     scale < 3 ? "png" : "bmp",
                                     "--scale",
                                     std::to_string(scale),
                                     "--mode",
                                     gfx ? "gfx" : "font"};
    if (scale > 1)
      args.insert(args.end(), {"--colours", scale == 4 ? P("work.proj") : P("pal.col")});
    if (scale == 4) args.insert(args.end(), {"--slot", "6"});
    cases.push_back({args, [=, this](Editor& e, const fs::path& s) {
                       if (scale == 4) {
                         // The colours the editor shows on slot 6 of the project.
                         Editor shown;
                         shown.Open(LoadProject, P("work.proj"));
                         shown.ToSlot(6);
                         e.app.st.colours = shown.app.st.colours;
                       } else if (scale > 1) {
                         e.Open(LoadColourFile, P("pal.col"));
                       }
                       e.Open(LoadFontFile, font);
                       if (gfx) ChangeDisplayMode(e.app);
                       e.SavePicture(scale, scale < 3 ? imgexp::kSavePng : imgexp::kSaveBmp, s);
                     }});
  }
  cases.push_back({{P("work.proj"), "--slot", "2", "-f", "png", "--mode", "gfx"},
                   [=, this](Editor& e, const fs::path& s) {
                     e.Open(LoadProject, P("work.proj"));
                     e.ToSlot(2);
                     ChangeDisplayMode(e.app);
                     e.SavePicture(1, imgexp::kSavePng, s);
                   }});
  // A set's glyph rows, from all sets, one set or a project, with the font of a file or not.
  cases.push_back({{P("all.sets"), "--set", "7", "--font", font, "-f", "bin"},
                   [=, this](Editor& e, const fs::path& s) {
                     e.Answer(P("all.sets"));
                     LoadSetFile(e.app, SetFileKind::AllSets);
                     e.app.st.currentSet = 7;
                     e.Open(LoadFontFile, font);
                     e.Answer(s);
                     SaveSetFile(e.app, SetFileKind::SetBin);
                   }});
  cases.push_back({{P("one.set"), "-f", "bin"}, [=, this](Editor& e, const fs::path& s) {
                     e.Answer(P("one.set"));
                     LoadSetFile(e.app, SetFileKind::OneSet);
                     e.Answer(s);
                     SaveSetFile(e.app, SetFileKind::SetBin);
                   }});
  cases.push_back({{P("work.proj"), "--slot", "5", "--set", "4", "-f", "bin"},
                   [=, this](Editor& e, const fs::path& s) {
                     e.Open(LoadProject, P("work.proj"));
                     e.ToSlot(5);
                     e.app.st.currentSet = 4;
                     e.Answer(s);
                     SaveSetFile(e.app, SetFileKind::SetBin);
                   }});
  // A view region's codes and glyph rows, inverse cells included.
  const ExportRegion region{3, 2, 50, 30};
  cases.push_back({{P("map.ved"), "--region", "3,2,50,30", "--font", font, "-f", "char"},
                   [=, this](Editor& e, const fs::path& s) {
                     e.Open(LoadViewFile, P("map.ved"));
                     e.app.st.exportRegion = region;
                     e.Open(ExportViewChars, s);
                   }});
  cases.push_back({{P("map.ved"), "--region", "3,2,50,30", "--font", P("work.proj"), "--slot", "7",
                    "-f", "bin"},
                   [=, this](Editor& e, const fs::path& s) {
                     e.Open(LoadProject, P("work.proj"));
                     e.ToSlot(7);
                     e.Open(LoadViewFile, P("map.ved"));
                     e.app.st.exportRegion = region;
                     e.Open(ExportViewBin, s);
                   }});
  cases.push_back({{P("work.proj"), "--region", "0,0,59,39", "-f", "bin"},
                   [=, this](Editor& e, const fs::path& s) {
                     e.Open(LoadProject, P("work.proj"));
                     e.app.st.exportRegion = {0, 0, 59, 39};
                     e.Open(ExportViewBin, s);
                   }});
  // The Atari program of a region, in the font, colours and mode given, or of a project's view
  // in its slot's font and the whole screen's region.
  cases.push_back({{P("map.ved"), "--region", "3,2,40,24", "--font", font, "--colours",
                    P("pal.col"), "--mode", "gfx", "-f", "xex"},
                   [=, this](Editor& e, const fs::path& s) {
                     e.Open(LoadFontFile, font);
                     e.Open(LoadColourFile, P("pal.col"));
                     e.Open(LoadViewFile, P("map.ved"));
                     ChangeDisplayMode(e.app);
                     e.app.st.exportRegion = {3, 2, 40, 24};
                     e.Open(SaveAtariProgram, s);
                   }});
  cases.push_back(
      {{P("work.proj"), "--slot", "8", "-f", "xex"}, [=, this](Editor& e, const fs::path& s) {
         e.Open(LoadProject, P("work.proj"));
         e.ToSlot(8);
         e.app.st.exportRegion = {0, 0, 40, 24};
         e.Open(SaveAtariProgram, s);
       }});
  // Screen pictures of a view region, as "Save Screen Picture..." writes the export region.
  cases.push_back({{P("map.ved"), "--region", "3,2,50,30", "--font", font, "--colours",
                    P("pal.col"), "--mode", "gfx", "-f", "bmp"},
                   [=, this](Editor& e, const fs::path& s) {
                     e.Open(LoadFontFile, font);
                     e.Open(LoadViewFile, P("map.ved"));
                     e.Open(LoadColourFile, P("pal.col"));
                     ChangeDisplayMode(e.app);
                     e.app.st.exportRegion = region;
                     e.Open(SaveScreenPicture, s);
                   }});
  cases.push_back({{P("work.proj"), "--slot", "7", "--region", "0,0,59,39", "-f", "png"},
                   [=, this](Editor& e, const fs::path& s) {
                     e.Open(LoadProject, P("work.proj"));
                     e.ToSlot(7);
                     e.app.st.exportRegion = {0, 0, 59, 39};
                     e.Open(SaveScreenPicture, s);
                   }});
  // The view, colour and project files of a project.
  cases.push_back({{P("work.proj"), "-f", "ved"}, [=, this](Editor& e, const fs::path& s) {
                     e.Open(LoadProject, P("work.proj"));
                     e.Open(SaveViewFile, s);
                   }});
  cases.push_back(
      {{P("work.proj"), "--slot", "3", "-f", "col"}, [=, this](Editor& e, const fs::path& s) {
         e.Open(LoadProject, P("work.proj"));
         e.ToSlot(3);
         e.Open(SaveColourFile, s);
       }});
  cases.push_back({{P("work.proj"), "-f", "proj"}, [=, this](Editor& e, const fs::path& s) {
                     e.Open(LoadProject, P("work.proj"));
                     e.Answer(s);
                     SaveProject(e.app, ProjectSave::SaveAs);
                   }});

  int n = 0;
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += fs::path(a).filename().string() + " ";
    SCOPED_TRACE(shown);
    Editor editor;
    // The editor's own ending for the format, which its saves keep as it is.
    const std::string format = *(std::find(c.args.begin(), c.args.end(), "-f") + 1);
    const std::map<std::string, std::string> endings = {
        {"png", ".png"}, {"bmp", ".bmp"}, {"fnt", ".fnt"}, {"bin", ".bin"},  {"char", ".char"},
        {"xex", ".xex"}, {"ved", ".ved"}, {"col", ".col"}, {"proj", ".proj"}};
    const fs::path name = dir / ("editor" + std::to_string(++n) +
                                 (endings.count(format) ? endings.at(format) : ".txt"));
    c.editor(editor, name);
    for (const auto& a : editor.dialogs.asked) EXPECT_NE(a.kind, "message") << a.text;
    ASSERT_TRUE(fs::exists(name));
    const Bytes expected = Read(name);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(Converted(c.args), expected);
  }
}

// A picture of a sheet is read as "Import image..." reads it, in the mode and colours given:
// the font it shows, the same bytes as the editor saves after importing it, in every format.
// Each row of the source targets is a caption of the export window's list, in the table's order,
// and a format of the converter, which writes what the window saves for it under the row's
// ending, lists it in --help and takes a label where the row's tool reads one.
TEST_F(Convert, EachSourceTargetIsOneRowOfTheWindowAndTheConverter) {
  const fs::path font = P("level-1.fnt");
  Editor e;
  e.Open(LoadFontFile, font);
  Run({"--help"});
  const std::string help = out;
  std::vector<std::string> captions;
  for (int i = 0; i < kSourceFormats; ++i) {
    const SourceTarget& t = SourceTargets()[i];
    SCOPED_TRACE(t.name);
    captions.push_back(t.caption);
    const fs::path saved = dir / ("window-" + std::to_string(i) + ".txt");
    e.SaveText(i, saved);
    const Bytes window = Read(saved);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(Converted({font, "-f", t.name}), window);
    ASSERT_EQ(Run({font, "-f", t.name}), 0) << err;
    EXPECT_EQ(Read(dir / (std::string("level-1") + t.ending)), window);

    std::string line = std::string("  ") + t.name;
    line.resize(14, ' ');
    EXPECT_NE(help.find(line + t.help + " (font input, " + t.ending + ")\n"), std::string::npos);

    // Where the row takes a label, --name replaces the font's, unless the tool keeps the word.
    if (t.labelled) {
      EXPECT_EQ(Converted({font, "-f", t.name, "--name", "tiles"}),
                EncodeSourceText(SourceFieldText(e.app.st.rawFont, i, "tiles")));
      for (const std::string_view kept : t.keptWords)
        EXPECT_EQ(Run({font, "-f", t.name, "--name", std::string(kept)}), 2) << kept;
    } else {
      EXPECT_EQ(Run({font, "-f", t.name, "--name", "tiles"}), 2);
    }
  }
  EXPECT_EQ(e.gui.sourceList, captions);
}

TEST_F(Convert, ReadsAFontSheetAsTheEditorImportsIt) {
  const Bytes font = Read(dir / "level-1.fnt");
  struct Case {
    std::vector<std::string> sheet;  // how the picture is made
    std::vector<std::string> read;   // the reading options
    bool gfx;
    bool colours;
  };
  const Case cases[] = {
      {{"-f", "png"}, {}, false, false},
      {{"-f", "bmp", "--scale", "2", "--mode", "gfx", "--colours", P("pal.col")},
       {"--mode", "gfx", "--colours", P("pal.col")},
       true,
       true},
      {{"-f", "png", "--scale", "4", "--mode", "gfx"}, {"--mode", "gfx"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet[1] + " " + (c.gfx ? "gfx" : "font"));
    const std::string sheet = P("sheet." + c.sheet[1]);
    std::vector<std::string> make = {P("level-1.fnt"), "-o", sheet};
    make.insert(make.end(), c.sheet.begin(), c.sheet.end());
    ASSERT_EQ(Run(make), 0) << err;

    std::vector<std::string> read = {sheet, "-f", "fnt"};
    read.insert(read.end(), c.read.begin(), c.read.end());
    EXPECT_EQ(Converted(read), font);

    // The editor: colours, mode, "Import image..." with Yes, then "Save Font" and the
    // ca65 text, whose label is the picture's name the slot took.
    Editor e;
    if (c.colours) e.Open(LoadColourFile, P("pal.col"));
    if (c.gfx) ChangeDisplayMode(e.app);
    e.dialogs.answers = {true};
    e.Open(ImportFontImage, sheet);
    PackFont(e.app.st.fonts, -1, e.app.st.currentSlot, e.app.st.rawFont);
    e.Open(SaveFontFile, dir / "editor.fnt");
    e.SaveText(8, dir / "editor.txt");
    EXPECT_EQ(Read(dir / "editor.fnt"), font);
    read[2] = "ca65";
    EXPECT_EQ(Converted(read), Read(dir / "editor.txt"));
  }

  // A picture that is no sheet is named with what is wrong; the reading options belong to a
  // picture input only.
  ASSERT_EQ(Run({P("level-1.fnt"), "-f", "png", "-o", P("sheet.png")}), 0) << err;
  Write(dir / "short.bmp", Bytes{'B', 'M'});
  Write(dir / "wide.png", EncodePng(ui::PixelCanvas(300, 100)));
  Write(dir / "small.png", Read(dir / "map.ved"));
  const std::vector<std::string> before = Files();
  EXPECT_EQ(Run({P("short.bmp"), "-f", "fnt", "-o", "-"}), 1);
  EXPECT_EQ(err, "glyphwright-convert: " + P("short.bmp") + ": The BMP file is too short.\n");
  EXPECT_EQ(Run({P("wide.png"), "-f", "asm"}), 1);
  EXPECT_EQ(err, "glyphwright-convert: " + P("wide.png") +
                     ": The picture is 300x100 pixels; a font sheet is 256x64, 512x128, 768x192 "
                     "or 1024x256, or its upper half alone 256x32, 512x64, 768x96 or 1024x128.\n");
  EXPECT_EQ(Run({P("small.png"), "-f", "fnt", "-o", P("x.fnt")}), 1);
  EXPECT_EQ(
      err, "glyphwright-convert: " + P("small.png") + ": This file is not a PNG or BMP picture.\n");
  EXPECT_EQ(Run({P("sheet.png"), "-f", "fnt", "--scale", "2", "-o", "-"}), 2);
  EXPECT_NE(err.find("-f fnt does not take --scale"), std::string::npos) << err;
  EXPECT_EQ(Run({P("level-1.fnt"), "-f", "fnt", "--mode", "gfx", "-o", "-"}), 2);
  EXPECT_NE(err.find("-f fnt does not take --mode"), std::string::npos) << err;
  EXPECT_EQ(Run({P("sheet.png"), "-f", "bin", "-o", "-"}), 2);
  EXPECT_NE(err.find("-f bin does not take a picture as its input"), std::string::npos) << err;
  EXPECT_EQ(Files(), before);
}

// A picture read with --screen gives what the editor has after "Import Screen Picture..." of it,
// in both modes: the project, its font, view and colours, and the Atari program showing it;
// written again as a picture of its cells, it is the same picture.
TEST_F(Convert, ReadsAScreenPictureAsTheEditorImportsIt) {
  ViewMap view;
  for (int x = 0; x < 20; ++x) view.At(x, 0) = 33 + x % 13;  // letters of the Atari font
  for (int x = 0; x < 20; x += 3) view.At(x, 2) = 40 + x;
  ViewMap inverse = view;
  for (int x = 1; x < 20; x += 4) inverse.At(x, 3) = 33 + x + kViewInverseOffset;
  Write(dir / "title.ved", EncodeViewFile(inverse));
  Write(dir / "plain.ved", EncodeViewFile(view));
  struct Case {
    std::vector<std::string> make;
    std::vector<std::string> read;
    bool gfx;
  };
  const Case cases[] = {
      {{P("title.ved"), "--region", "0,0,20,4", "--scale", "2", "-f", "png"}, {}, false},
      {{P("plain.ved"), "--region", "0,0,20,4", "--mode", "gfx", "-f", "bmp"},
       {"--mode", "gfx"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gfx ? "gfx" : "font");
    const std::string picture = P(c.gfx ? "title.bmp" : "title.png");
    std::vector<std::string> make = c.make;
    make.insert(make.end(), {"-o", picture});
    ASSERT_EQ(Run(make), 0) << err;

    Editor e;
    if (c.gfx) ChangeDisplayMode(e.app);
    e.dialogs.answers = {true};
    e.Open(ImportScreenPicture, picture);
    ASSERT_EQ(e.dialogs.asked.size(), 2u);
    EXPECT_EQ(e.dialogs.asked[1].kind, "question");
    e.Answer(dir / "editor.proj");
    SaveProject(e.app, ProjectSave::SaveAs);
    PackFont(e.app.st.fonts, -1, e.app.st.currentSlot, e.app.st.rawFont);
    e.Open(SaveFontFile, dir / "editor.fnt");
    e.Open(SaveViewFile, dir / "editor.ved");
    e.Open(SaveColourFile, dir / "editor.col");
    // The Atari program of the screen at once: the import made the picture's cells the region.
    e.Open(SaveAtariProgram, dir / "editor.xex");
    for (const char* part : {"proj", "fnt", "ved", "col", "xex"}) {
      SCOPED_TRACE(part);
      std::vector<std::string> read = {picture, "--screen", "-f", part};
      read.insert(read.end(), c.read.begin(), c.read.end());
      EXPECT_EQ(Converted(read), Read(dir / ("editor." + std::string(part))));
    }
    std::vector<std::string> again = {picture,    "--screen", "--region",
                                      "0,0,20,4", "-f",       c.gfx ? "bmp" : "png"};
    again.insert(again.end(), c.read.begin(), c.read.end());
    if (!c.gfx) again.insert(again.end(), {"--scale", "2"});
    EXPECT_EQ(Converted(again), Read(picture));
  }

  // Without --screen a picture is a font sheet; a picture that is no screen is named with
  // what is wrong.
  EXPECT_EQ(Run({P("title.png"), "-f", "fnt", "-o", "-"}), 1);
  EXPECT_NE(err.find("a font sheet is"), std::string::npos) << err;
  EXPECT_EQ(Run({P("title.bmp"), "--screen", "-f", "fnt", "-o", "-"}), 1);
  EXPECT_EQ(err, "glyphwright-convert: " + P("title.bmp") +
                     ": The picture has 4 colours; a screen in FONT mode has at most 2.\n");
}

// --mode names any ANTIC mode of a screen picture or xex; without it a view or project keeps
// its own screen mode; a region larger than the mode's screen is refused, and a font sheet is
// drawn in font or gfx only.
TEST_F(Convert, ScreensInEveryAnticMode) {
  AppState st;
  st.view = DecodeViewFile(Read(dir / "map.ved")).value();
  st.colours = DecodeColourFile(Read(dir / "pal.col")).value();
  const Screen screen = ScreenOf(st);
  Write(dir / "title.ved", EncodeViewFile(st.view, ScreenMode{7}));
  const auto mode = [](int antic) -> const AnticMode& { return *AnticModeOfNumber(antic); };
  const auto xex = [&](int antic, ExportRegion region) {
    return *EncodeAtariProgram(screen.font, st.view, region, mode(antic), st.colours);
  };
  for (int antic : {2, 4, 5, 6, 7}) {
    SCOPED_TRACE(antic);
    const std::string word = "antic" + std::to_string(antic);
    EXPECT_EQ(Converted({P("map.ved"), "--colours", P("pal.col"), "--mode", word, "--region",
                         "1,2,20,9", "-f", "png", "--scale", "2"}),
              EncodeScreenPicture(screen, mode(antic), {1, 2, 20, 9}, 2, PictureKind::Png,
                                  BuiltInPalette()));
    // Without --region, xex shows the mode's whole screen from the map's corner.
    EXPECT_EQ(Converted({P("map.ved"), "--colours", P("pal.col"), "--mode", word, "-f", "xex"}),
              xex(antic, {0, 0, mode(antic).columns, ScreenRows(mode(antic))}));
  }
  // font and gfx are antic2 and antic4.
  EXPECT_EQ(Converted({P("map.ved"), "--mode", "gfx", "-f", "xex"}),
            Converted({P("map.ved"), "--mode", "antic4", "-f", "xex"}));
  // The view's own mode, unless --mode says another.
  EXPECT_EQ(Converted({P("title.ved"), "--colours", P("pal.col"), "-f", "xex"}),
            xex(7, {0, 0, 20, 12}));
  EXPECT_EQ(Converted({P("title.ved"), "--colours", P("pal.col"), "--mode", "font", "-f", "xex"}),
            xex(2, {0, 0, 40, 24}));
  EXPECT_EQ(Converted({P("title.ved"), "-f", "ved"}), Read(dir / "title.ved"));

  const struct {
    std::vector<std::string> args;
    int status;
    std::string error;
  } refusals[] = {
      {{P("map.ved"), "--mode", "antic6", "--region", "0,0,21,2", "-f", "xex"},
       1,
       "An Atari screen in ANTIC 6 holds 20 x 24 cells; the region is 21 x 2"},
      {{P("map.ved"), "--mode", "antic5", "--region", "0,0,40,13", "-f", "xex"},
       1,
       "An Atari screen in ANTIC 5 holds 40 x 12 cells; the region is 40 x 13"},
      {{P("title.ved"), "--region", "0,0,20,13", "-f", "xex"},
       1,
       "An Atari screen in ANTIC 7 holds 20 x 12 cells; the region is 20 x 13"},
      {{P("map.ved"), "--mode", "antic2", "--region", "0,0,41,2", "-f", "xex"},
       1,
       "An Atari screen holds 40 x 24 cells; the region is 41 x 2"},
      {{P("level-1.fnt"), "--mode", "antic6", "-f", "png"},
       1,
       "--mode antic6 is a mode of screens; a font sheet is drawn in font or gfx"},
      {{P("map.ved"), "--mode", "antic3", "-f", "xex"},
       2,
       "--mode takes font, gfx, antic2, antic4, antic5, antic6 or antic7, not \"antic3\""},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.error);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", "-"});
    EXPECT_EQ(Run(args), c.status);
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
    EXPECT_TRUE(out.empty());
  }
}

// A screen picture larger than the Atari's makes no program without --region, with the size of
// the picture, instead of one that leaves its last row or column out; with --region the region
// is shown.
TEST_F(Convert, AnAtariProgramOfAScreenPictureLargerThanTheScreenIsRefused) {
  ViewMap view;
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 41; ++x) view.At(x, y) = 33 + (x + y) % 13;
  Write(dir / "title.ved", EncodeViewFile(view));
  const struct {
    const char* region;
    const char* refused;  // nullptr: written
  } cases[] = {
      {"0,0,40,25", "40 x 25"},
      {"0,0,41,2", "41 x 2"},
      {"0,0,40,24", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.region);
    ASSERT_EQ(Run({P("title.ved"), "--region", c.region, "-f", "png", "-o", P("title.png")}), 0)
        << err;
    const std::vector<std::string> before = Files();
    if (c.refused) {
      EXPECT_EQ(Run({P("title.png"), "--screen", "-f", "xex"}), 1);
      EXPECT_EQ(err, std::string("glyphwright-convert: An Atari screen holds 40 x 24 cells; the "
                                 "picture is ") +
                         c.refused + "\n");
      EXPECT_EQ(Files(), before);
      EXPECT_EQ(Run({P("title.png"), "--screen", "--region", "0,0,40,24", "-f", "xex"}), 0) << err;
    } else {
      EXPECT_EQ(Run({P("title.png"), "--screen", "-f", "xex"}), 0) << err;
    }
    EXPECT_TRUE(fs::exists(dir / "title.xex"));
    fs::remove(dir / "title.xex");
  }
}

// A picture given to a format that needs what only a screen holds is pointed to --screen; a
// file that is no picture is not. A project of a picture names its font after the picture.
TEST_F(Convert, APictureIsPointedToScreenAndNamesItsFont) {
  ASSERT_EQ(Run({P("level-1.fnt"), "-f", "png", "-o", P("title.png")}), 0) << err;
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{P("title.png"), "-f", "xex"},
       "-f xex does not take a picture as its input (read it as "
       "a screen with --screen)"},
      {{P("title.png"), "-f", "ved"},
       "-f ved does not take a picture as its input (read it as "
       "a screen with --screen)"},
      {{P("title.png"), "-f", "char", "--region", "0,0,4,4"},
       "-f char does not take a picture as its input (read it as a screen with --screen)"},
      {{P("title.png"), "-f", "bin", "--region", "0,0,4,4"},
       "-f bin does not take a picture as its input (read it as a screen with --screen)"},
      {{P("title.png"), "-f", "proj"},
       "-f proj does not take a picture as its input (read it "
       "as a screen with --screen)"},
      {{P("level-1.fnt"), "-f", "xex"}, "-f xex does not take a font as its input\n"},
  };
  for (const auto& [args, what] : cases) {
    SCOPED_TRACE(what);
    EXPECT_EQ(Run(args), 2);
    EXPECT_EQ(err.rfind("glyphwright-convert: " + what, 0), 0u) << err;
  }

  // A screen's project, and the label of a sheet's text, are named after the picture.
  ASSERT_EQ(Run({P("map.ved"), "--region", "0,0,8,2", "-f", "png", "-o", P("screen.png")}), 0);
  const auto project = DecodeProject(Converted({P("screen.png"), "--screen", "-f", "proj"}));
  ASSERT_TRUE(project);
  AppState st;
  ApplyProject(st, *project);
  EXPECT_EQ(st.fontNames[1].shortName, "screen.fnt");
  const Bytes text = Converted({P("title.png"), "-f", "ca65"});
  EXPECT_NE(std::string(text.begin(), text.end()).find(".export title"), std::string::npos);
}

// A picture of a kind the converter does not read, given where a font is read, is refused by
// its first bytes, whatever its ending, instead of being written as glyphs.
TEST_F(Convert, RefusesOtherPicturesAsFonts) {
  Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 16, 0, 16, 0};
  gif.resize(1024, 0);
  Write(dir / "title.fnt", gif);
  Write(dir / "photo.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0});
  Write(dir / "art.dat", Bytes{'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8'});
  const std::vector<std::string> before = Files();
  const struct {
    std::vector<std::string> args;
    std::string file;
    const char* kind;
  } cases[] = {
      {{P("title.fnt"), "-f", "asm"}, "title.fnt", "GIF"},
      {{P("photo.jpg"), "-f", "fnt", "-o", P("x.fnt")}, "photo.jpg", "JPEG"},
      {{P("all.sets"), "-f", "bin", "--font", P("art.dat")}, "art.dat", "WebP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(Run(c.args), 1);
    EXPECT_EQ(err, "glyphwright-convert: " + P(c.file) + ": this file is a " + c.kind +
                       " picture, not a font; pictures are read as PNG or BMP\n");
    EXPECT_EQ(Files(), before);
  }
}

TEST_F(Convert, WritesBesideTheInputOrWhereToldAtomically) {
  const Bytes text = Converted({P("level-1.fnt"), "-f", "asm"});
  ASSERT_EQ(Run({P("level-1.fnt"), "-f", "asm"}), 0) << err;
  EXPECT_EQ(Read(dir / "level-1.asm"), text);  // the input's name with the format's ending
  EXPECT_EQ(Run({P("all.sets"), "-f", "bin", "--set", "2"}), 0) << err;
  EXPECT_TRUE(fs::exists(dir / "all.bin"));
  // -o replaces an existing file whole and keeps its mode.
  Write(dir / "old.c", Bytes(5000, 'x'));
  fs::permissions(dir / "old.c", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Run({"-f", "cc65", "-o", P("old.c"), "--name", "title", P("level-1.fnt")}), 0) << err;
  const Bytes c = Read(dir / "old.c");
  const std::string head = "const unsigned char title[1024] = {\r\n";
  EXPECT_EQ(std::string(c.begin(), c.begin() + head.size()), head);
  EXPECT_EQ(fs::status(dir / "old.c").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Files(),
            (std::vector<std::string>{"all.bin", "all.sets", "level-1.asm", "level-1.fnt",
                                      "map.ved", "old.c", "one.set", "pal.col", "work.proj"}));
  EXPECT_TRUE(err.empty());
}

// A file that cannot be used: exit status 1, one line naming it, nothing written.
TEST_F(Convert, AnInputThatCannotBeUsedIsNamedAndNothingIsWritten) {
  Write(dir / "bad.proj", Bytes(30000, 0));
  Write(dir / "bad.sets", Bytes{'G', 'W', 'R', 'S', 1, 2, 3});  // a .set, named as all sets
  Write(dir / "bad.ved", Bytes(100, 0));
  Write(dir / "bad.col", Bytes(34, 0));
  fs::create_directory(dir / "folder.fnt");
  struct Case {
    std::vector<std::string> args;
    std::string file;
    std::string what;
  };
  const Case cases[] = {
      {{P("missing.fnt"), "-f", "asm"}, "missing.fnt", "No such file or directory"},
      {{P("folder.fnt"), "-f", "asm", "-o", P("x")}, "folder.fnt", "Is a directory"},
      {{P("bad.proj"), "-f", "fnt"}, "bad.proj", "This file is not project GWR!"},
      {{P("bad.sets"), "-f", "bin"}, "bad.sets", "This file is not GWR sets data!"},
      {{P("bad.ved"), "-f", "char", "--region", "0,0,4,4"},
       "bad.ved",
       "This file not View Editor data!"},
      {{P("level-1.fnt"), "-f", "png", "--colours", P("bad.col")},
       "bad.col",
       "This file is not GWR color data!"},
      {{P("all.sets"), "-f", "bin", "--font", P("bad.proj")},
       "bad.proj",
       "This file is not project GWR!"},
      {{P("level-1.fnt"), "-f", "asm", "-o", P("no/such/folder/x.asm")},
       "no/such/folder/x.asm",
       "cannot be written: No such file or directory"},
  };
  const std::vector<std::string> before = Files();
  std::ostream closed(nullptr);  // a standard output that takes nothing
  std::ostringstream e;
  const std::vector<std::string> toStdout = {P("level-1.fnt"), "-f", "asm", "-o", "-"};
  EXPECT_EQ(cli::RunConvert(toStdout, closed, e), 1);
  EXPECT_EQ(e.str(), "glyphwright-convert: standard output: cannot be written\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(Run(c.args), 1);
    EXPECT_EQ(err, "glyphwright-convert: " + P(c.file) + ": " + c.what + "\n");
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(Files(), before);
  }
}

// A file the converter cannot use is refused in the editor's words: what the editor says of
// the same file when it opens it from the command line or imports it, after the file's name.
TEST_F(Convert, RefusesAFileInTheEditorsWords) {
  Write(dir / "bad.set", Bytes(10, 0));
  Write(dir / "bad.sets", Bytes{'G', 'W', 'R', 'S', 1, 2, 3});
  Write(dir / "bad.col", Bytes(34, 0));
  Write(dir / "bad.ved", Bytes(100, 0));
  Write(dir / "bad.proj", Bytes(30000, 0));
  Write(dir / "wide.png", EncodePng(ui::PixelCanvas(300, 100)));
  ui::PixelCanvas colourful(8, 8);
  for (int x = 0; x < 3; ++x) colourful.Plot(x, 0, Rgb(80 * x, 0, 0));
  Write(dir / "colourful.png", EncodePng(colourful));
  fs::create_directory(dir / "folder.col");
  const auto opened = [&](const std::string& file) {
    return [this, file](Editor& e) { OpenFiles(e.app, {P(file)}, 1); };
  };
  const auto imported = [&](void (*import)(App&), const std::string& file) {
    return [this, import, file](Editor& e) { e.Open(import, P(file)); };
  };
  struct Case {
    std::string file;
    std::vector<std::string> args;
    std::function<void(Editor&)> editor;
  };
  const Case cases[] = {
      {"bad.set", {"-f", "bin"}, opened("bad.set")},
      {"bad.sets", {"-f", "bin"}, opened("bad.sets")},
      {"bad.ved", {"-f", "char", "--region", "0,0,4,4"}, opened("bad.ved")},
      {"bad.proj", {"-f", "fnt"}, opened("bad.proj")},
      {"wide.png", {"-f", "fnt"}, imported(ImportFontImage, "wide.png")},
      {"colourful.png", {"--screen", "-f", "fnt"}, imported(ImportScreenPicture, "colourful.png")},
  };
  const auto check = [&](const std::string& file, std::vector<std::string> args,
                         const std::function<void(Editor&)>& editor) {
    SCOPED_TRACE(file);
    Editor e;
    editor(e);
    ASSERT_FALSE(e.dialogs.asked.empty());
    std::string said = e.dialogs.asked.back().text;
    // An import, or a file the editor could not read at all, names the file on its own line.
    for (const char* start : {"Cannot import ", "Cannot open "})
      if (said.rfind(start + P(file) + "\n", 0) == 0) said.erase(0, said.find('\n') + 1);
    EXPECT_EQ(Run(args), 1);
    EXPECT_EQ(err, "glyphwright-convert: " + P(file) + ": " + said + "\n");
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), P(c.file));
    check(c.file, args, c.editor);
  }
  // Colours, also of a folder: the reason the editor gives in the system's words.
  for (const char* file : {"bad.col", "folder.col"})
    check(file, {P("level-1.fnt"), "-f", "png", "--colours", P(file)}, opened(file));
}

// A region larger than the Atari's screen: exit status 1 and the reason, nothing written.
TEST_F(Convert, AnAtariProgramOfARegionLargerThanTheScreenIsRefused) {
  const std::vector<std::string> before = Files();
  const std::pair<std::string, std::string> cases[] = {{"0,0,41,3", "41 x 3"},
                                                       {"2,1,40,25", "40 x 25"}};
  for (const auto& [region, size] : cases) {
    EXPECT_EQ(Run({P("map.ved"), "-f", "xex", "--region", region}), 1);
    EXPECT_EQ(err, "glyphwright-convert: An Atari screen holds 40 x 24 cells; the region is " +
                       size + "\n");
    EXPECT_EQ(Files(), before);
  }
}

// A command line that does not make sense: exit status 2, the usage, nothing written.
TEST_F(Convert, AUsageErrorPrintsTheUsage) {
  const std::string fnt = P("level-1.fnt");
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "no input file"},
      {{fnt}, "no format: give one with -f"},
      {{fnt, "-f", "gif"}, "unknown format \"gif\""},
      {{fnt, "-f"}, "-f needs a value"},
      {{fnt, "-f", "asm", "--colour", "x"}, "unknown option --colour"},
      {{fnt, P("map.ved"), "-f", "asm"}, "one input only"},
      {{fnt, "-f", "png", "--scale", "5"}, "--scale takes 1, 2, 3 or 4"},
      {{fnt, "-f", "png", "--scale", "2", "--scale=3"}, "--scale is given twice"},
      {{fnt, "-f", "png", "--mode", "hires"},
       "--mode takes font, gfx, antic2, antic4, antic5, antic6 or antic7, not \"hires\""},
      {{fnt, "-f", "ca65", "--name", "2nd"}, "--name \"2nd\" is not a label"},
      {{fnt, "-f", "cc65", "--name", "int"}, "--name int is a word cc65 keeps for itself"},
      {{fnt, "-f", "ca65", "--name", "X"}, "--name X is a word ca65 keeps for itself"},
      {{fnt, "-f", "asm", "--name", "x"}, "-f asm does not take --name"},
      {{fnt, "-f", "asm", "--slot", "2"}, "-f asm does not take --slot without a project"},
      {{fnt, "-f", "fnt"}, "level-1.fnt: is an input; name another output with -o"},
      {{P("all.sets"), "-f", "bin", "--font", P("level-1.fnt"), "-o", fnt}, "is an input"},
      {{fnt, "-f", "bin"}, "-f bin does not take a font as its input"},
      {{P("all.sets"), "-f", "bin", "--set", "0"}, "--set takes a set number 1-100"},
      {{P("work.proj"), "-f", "fnt", "--slot", "11"}, "--slot takes a font slot 1-10"},
      {{P("map.ved"), "-f", "char"}, "-f char needs --region X,Y,W,H"},
      {{P("map.ved"), "-f", "char", "--region", "10,0,50,4"}, "does not fit the map"},
      {{P("map.ved"), "-f", "char", "--region", "1,2,3"}, "--region takes X,Y,W,H"},
      {{P("map.ved"), "-f", "char", "--region", "0,0,4,4", "--scale", "2"},
       "-f char does not take --scale"},
      {{P("pal.col"), "-f", "asm"}, "-f asm does not take colours as its input"},
      {{P("map.ved"), "-f", "xex", "--region", "20,0,40,24"}, "does not fit the map"},
      {{P("map.ved"), "-f", "xex", "--scale", "2"}, "-f xex does not take --scale"},
      {{fnt, "-f", "fnt", "--screen", "-o", P("x.fnt")}, "-f fnt does not take --screen"},
      {{P("map.ved"), "-f", "png", "--screen", "--screen"}, "--screen is given twice"},
      {{P("map.ved"), "-f", "ved", "--region", "0,0,4,4"}, "-f ved does not take --region"},
  };
  const std::vector<std::string> before = Files();
  for (const auto& [args, what] : cases) {
    SCOPED_TRACE(what);
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err.find("glyphwright-convert: "), std::string::npos) << err;
    EXPECT_NE(err.find(what), std::string::npos) << err;
    EXPECT_NE(err.find("\nusage: glyphwright-convert INPUT -f FORMAT"), std::string::npos) << err;
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(Files(), before);
  }
}

TEST_F(Convert, HelpListsEveryFormatAndOptionAndVersionTheRelease) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_EQ(out, cli::HelpText());
  EXPECT_TRUE(err.empty());
  for (const char* word :
       {"asm ",   "asm-hex",   "action ",  "action-hex", "basic",    "madpascal", "fastbasic",
        "cc65",   "ca65",      "mads",     "png",        "bmp",      "fnt",       "bin",
        "char",   "xex",       "ved",      "col",        "proj",     "--screen",  "--format",
        "  pal ", "--palette", "--output", "--name",     "--scale",  "--mode",    "--colours",
        "--set",  "--region",  "--font",   "--slot",     "--version"})
    EXPECT_NE(out.find(word), std::string::npos) << word;
  // The formats in the export window's order.
  EXPECT_LT(out.find("  fastbasic"), out.find("  cc65"));
  EXPECT_LT(out.find("  asm "), out.find("  asm-hex"));
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(out.rfind("glyphwright-convert ", 0), 0u);
  EXPECT_EQ(out.back(), '\n');
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

// --palette: pictures drawn and read in it, a project keeping it as tag 3, a file read whole or
// refused with its name, and refused by formats that have no colours to show.
TEST_F(Convert, PaletteShowsAndReadsTheColoursInIt) {
  // A yellow-on-blue title in PAL colours, drawn by the test.
  ui::PixelCanvas title(16, 8, PalPalette().Of(0x86));
  title.FillBox(2, 2, 3, 3, PalPalette().Of(0x1A));
  title.FillBox(10, 1, 4, 6, PalPalette().Of(0x1A));
  Write(dir / "title.png", EncodePng(title));
  const Bytes colours = Converted({P("title.png"), "--screen", "--palette", "pal", "-f", "col"});
  ASSERT_EQ(colours.size(), kColourFileSize);
  EXPECT_EQ(colours[4 + kBak - 1], 0x86);
  EXPECT_EQ(colours[4 + kLum - 1], 0x0A);  // the ink's luminance, LUM's hue kept
  EXPECT_EQ(err, "glyphwright-convert: " + P("title.png") + ": " + kInkHueNote + "\n");
  // The ink goes out in the paper's hue.
  const Bytes again = Converted(
      {P("title.png"), "--screen", "--palette", "pal", "--region", "0,0,2,1", "-f", "png"});
  ui::PixelCanvas expected = title;
  expected.FillBox(2, 2, 3, 3, PalPalette().Of(0x8A));
  expected.FillBox(10, 1, 4, 6, PalPalette().Of(0x8A));
  EXPECT_EQ(again, EncodePng(expected));

  // A project in NTSC keeps it; the project's own palette comes with it unless one is named.
  const Bytes ntsc = Converted({P("work.proj"), "--palette", "ntsc", "-f", "proj"});
  const auto project = DecodeProject(ntsc);
  ASSERT_TRUE(project && project->palette);
  EXPECT_EQ(project->palette->kind, PaletteKind::Ntsc);
  EXPECT_EQ(project->display[kPf2], NtscPalette().Of(0x86));  // slot 1's, the start colours
  // Slot 2's PF2 is a colour of no palette: it shows its nearest value.
  ASSERT_TRUE(project->slotColours);
  EXPECT_EQ((*project->slotColours)[2][kPf2],
            NtscPalette().Of(BuiltInPalette().Nearest(Rgb(40, 10 * kPf2, 198))));
  Write(dir / "ntsc.proj", ntsc);
  EXPECT_EQ(Converted({P("ntsc.proj"), "-f", "proj"}), ntsc);
  const Bytes back = Converted({P("ntsc.proj"), "--palette", "builtin", "-f", "proj"});
  EXPECT_FALSE(DecodeProject(back)->palette);

  // A palette file: 772 bytes read, 767 refused naming the file, a missing one named.
  Bytes file(772, 0);
  for (int v = 0; v < 256; ++v) file[3 * v] = static_cast<std::uint8_t>(v);
  Write(dir / "red.act", file);
  ColourRegisters builtIn;
  for (int i = 1; i <= kRegisters; ++i) builtIn[i] = {16 * i + 2, BuiltInPalette().Of(16 * i + 2)};
  Write(dir / "builtin.col", EncodeColourFile(builtIn));
  const Bytes red = Converted({P("builtin.col"), "--palette", P("red.act"), "-f", "col"});
  EXPECT_EQ((Bytes{red.begin() + 10, red.begin() + 14}),
            (Bytes{static_cast<std::uint8_t>(0x12), 0, 0, 0}));  // LUM $12 in the file's colours
  Write(dir / "short.pal", Bytes(767, 0));
  EXPECT_EQ(Run({P("pal.col"), "--palette", P("short.pal"), "-f", "col", "-o", "-"}), 1);
  EXPECT_EQ(err,
            "glyphwright-convert: " + P("short.pal") + ": " + PaletteFileSizeRefusal(767) + "\n");
  EXPECT_EQ(Run({P("pal.col"), "--palette", P("none.pal"), "-f", "col", "-o", "-"}), 1);
  EXPECT_NE(err.find(P("none.pal") + ": "), std::string::npos) << err;
  EXPECT_EQ(Run({P("level-1.fnt"), "--palette", "pal", "-f", "fnt", "-o", "-"}), 2);
  EXPECT_NE(err.find("does not take --palette"), std::string::npos) << err;
  EXPECT_EQ(Run({P("level-1.fnt"), "--palette=", "-f", "png", "-o", "-"}), 2);

  // -f pal writes the palette itself: the one named, else a project's own.
  EXPECT_EQ(Converted({P("pal.col"), "--palette", "pal", "-f", "pal"}),
            EncodePaletteFile(PalPalette()));
  EXPECT_EQ(Converted({P("ntsc.proj"), "-f", "pal"}), EncodePaletteFile(NtscPalette()));
  EXPECT_EQ(Converted({P("pal.col"), "--palette", P("red.act"), "-f", "pal"}),
            Bytes(file.begin(), file.begin() + 768));
}

}  // namespace
}  // namespace gw
