/*
 * Pins the project format in two stages. The byte tests encode an AppState, slice, cut or patch
 * the result at fixed offsets and decode it again. The ProjectFiles tests drive a started
 * application with queued dialog answers and files in a test folder, then compare state, status
 * bar and dialogs. Round trips are judged by encoding the state again and comparing bytes, so
 * whatever the file holds takes part.
 */
#include "project/project_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <unistd.h>

#include "context/main_window.h"
#include "context/palette_change.h"
#include "files/save_report.h"
#include "started_app.h"

namespace gw {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const Bytes kMagic = {0x46, 0x50, 0x52, 0x4A};  // "FPRJ"
// Magic 4, fonts 10 * 1024, sets 100 * 25, register values 6, their colours 6 * 4 and view 60 * 40
// * 4 bytes add up to 22374.
constexpr std::size_t kOldest = 22374;
// Ten slots of six 4-byte colours, 240 bytes, come on top; the font names start here.
constexpr std::size_t kMiddle = 22614;

// The caller must keep at + count within b.size().
Bytes Slice(const Bytes& b, std::size_t at, std::size_t count) {
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(at),
               b.begin() + static_cast<std::ptrdiff_t>(at + count));
}
// The shifts work on the value, so the machine's byte order does not matter: 0x80123456 gives 56
// 34 12 80.
Bytes Le32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}
Bytes Text(const std::string& s) {
  return Bytes(s.begin(), s.end());
}
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Overwrites in place, so the size, and with it the form of the project, stays the same; at + 4
// must not exceed b.size().
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  const Bytes le = Le32(v);
  std::copy(le.begin(), le.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

// Entry 0 is left out because slots count from 1. The mark after each name keeps empty ones
// visible: ten empty names give ten marks.
std::string Names(const std::array<std::string, kSlots + 1>& names) {
  std::string all;
  for (int s = 1; s <= kSlots; ++s) all += names[s] + "|";
  return all;
}

TEST(ProjectFileBytes, AFreshProgramSavesEveryBlockAtItsOffset) {
  const AppState st;
  const Bytes b = EncodeProject(ProjectStoresOf(st));
  // Default.fnt with its line end is 13 bytes and the nine others 11 each, so the names take 112
  // bytes and the file 22726.
  std::string names = "Default.fnt\r\n";
  for (int s = 2; s <= kSlots; ++s) names += "Empty.fnt\r\n";
  ASSERT_EQ(b.size(), kMiddle + names.size());

  EXPECT_EQ(Slice(b, 0, 4), kMagic);
  EXPECT_EQ(Slice(b, 4, 1024), Bytes(kDefaultAtariFont.begin(), kDefaultAtariFont.end()));
  EXPECT_EQ(Slice(b, 1028, 9 * 1024), Bytes(9 * 1024, 0));
  EXPECT_EQ(Slice(b, 10244, 2500), Bytes(2500, 0xFF));
  // One byte per register, LUM first; the colours after it keep that order as red, green, blue, 0.
  EXPECT_EQ(Slice(b, 12744, 6), (Bytes{14, 0, 24, 184, 134, 68}));
  const Bytes display = {238, 238, 238, 0, 0,  0,   0,   0, 194, 119, 31,  0,
                         71,  183, 27,  0, 44, 119, 207, 0, 149, 20,  123, 0};
  EXPECT_EQ(Slice(b, 12750, 24), display);
  EXPECT_EQ(Slice(b, 12774, 9600), Bytes(9600, 0xFF));
  for (int s = 0; s < kSlots; ++s) EXPECT_EQ(Slice(b, 22374 + 24 * s, 24), display) << s + 1;
  EXPECT_EQ(Slice(b, kMiddle, names.size()), Text(names));
}

TEST(ProjectFileBytes, MarkersLandWhereTheLayoutPutsThem) {
  AppState st;
  st.fonts.SetPixel(3, 0, 0, 0, 1);     // leftmost pixel of glyph 0, row 0, slot 3
  st.fonts.SetPixel(10, 127, 7, 7, 1);  // last byte of slot 10
  st.sets.Set(1)[0] = 0;
  st.sets.Set(100)[24] = 0x7F;
  st.colours[kPf3].value = 0xFE;
  st.colours[kPf1].value = 184;
  st.view.At(1, 0) = 65;
  // Cells are stored row by row, so this is number 39 * 60 + 59 = 2399, at byte 12774 + 4 * 2399 =
  // 22370.
  st.view.At(59, 39) = 254;
  st.slotColours[10][kPf3] = Rgb(1, 2, 3);
  st.fontNames[2].shortName = "Zażółć.fnt";
  st.fontNames[3].shortName = "";
  st.fontNames[4].shortName = "two\nlines\r.fnt";  // a line break would shift the names after it
  // The current slot's entry is saved as the colours on screen, even before it was stored.
  st.currentSlot = 2;
  // Lands in two places: the colour block at 12750 and slot 2's entry at 22374 + 24.
  st.colours[kLum].display = Rgb(9, 8, 7);

  const Bytes b = EncodeProject(ProjectStoresOf(st));
  // The leftmost pixel is the top bit of its row byte, hence 0x80, and the rightmost 0x01. Glyph
  // 127, row 7 is byte 127 * 8 + 7 = 1023 of its slot.
  EXPECT_EQ(b[4 + 2 * 1024], 0x80);
  EXPECT_EQ(b[4 + 9 * 1024 + 1023], 0x01);
  EXPECT_EQ(b[10244], 0x00);
  EXPECT_EQ(b[10244 + 2499], 0x7F);
  EXPECT_EQ(b[10245], 0xFF);
  EXPECT_EQ(b[12744 + 3], 184);
  EXPECT_EQ(b[12749], 0xFE);
  EXPECT_EQ(Slice(b, 12750, 4), (Bytes{9, 8, 7, 0}));
  EXPECT_EQ(Slice(b, 12774 + 4, 4), (Bytes{0x41, 0, 0, 0}));
  EXPECT_EQ(Slice(b, 22370, 4), (Bytes{0xFE, 0, 0, 0}));
  // Slot 10 is entry 9 and PF3 its sixth colour: 22374 + 216 + 20 = 22610, the last four bytes
  // before the names.
  EXPECT_EQ(Slice(b, 22374 + 24 * 9 + 20, 4), (Bytes{1, 2, 3, 0}));
  EXPECT_EQ(Slice(b, 22374 + 24 * 1, 4), (Bytes{9, 8, 7, 0}));  // slot 2, LUM
  EXPECT_EQ(Slice(b, 22374, 4), (Bytes{238, 238, 238, 0}));     // slot 1 as it was
  // An empty name still writes its line end, or the names behind it would move up one slot.
  std::string names = "Default.fnt\r\nZażółć.fnt\r\n\r\ntwolines.fnt\r\n";
  for (int s = 5; s <= kSlots; ++s) names += "Empty.fnt\r\n";
  EXPECT_EQ(Slice(b, kMiddle, b.size() - kMiddle), Text(names));
}

TEST(ProjectFileBytes, NotAProjectFile) {
  const AppState st;
  Bytes font(kDefaultAtariFont.begin(), kDefaultAtariFont.end());
  Bytes swapped = EncodeProject(ProjectStoresOf(st));
  std::swap(swapped[0], swapped[3]);
  // None of these begins with the four magic bytes in order. The swapped one is right in size and
  // in everything after them, and is refused all the same.
  const Bytes inputs[] = {{}, {0x46, 0x50, 0x52}, font, Text("LWRS"), Text("fprj"), swapped};
  for (const Bytes& in : inputs) EXPECT_FALSE(DecodeProject(in)) << in.size() << " bytes";
}

TEST(ProjectFileBytes, TheThreeFormsAreToldApartBySize) {
  AppState st;
  st.fontNames[5].shortName = "five.fnt";
  st.slotColours[4][kBak] = Rgb(4, 4, 4);
  st.colours[kPf0].value = 0x0F;
  const Bytes full = EncodeProject(ProjectStoresOf(st));

  // The optional parts come back unset rather than filled with defaults, which lets an open leave
  // the current slot colours and names in place.
  const auto oldest = DecodeProject(Slice(full, 0, kOldest));
  ASSERT_TRUE(oldest);
  EXPECT_FALSE(oldest->slotColours);
  EXPECT_FALSE(oldest->names);
  EXPECT_EQ(oldest->values[kPf0], 0x0F);
  EXPECT_EQ(oldest->display[kPf2], Rgb(44, 119, 207));
  EXPECT_EQ(oldest->fonts[1], kDefaultAtariFont);
  EXPECT_EQ(oldest->view.At(0, 0), -1);
  EXPECT_EQ(oldest->sets.Set(100)[24], -1);

  // Exactly the fixed part: the form before the names, which leaves them as they are.
  const auto middle = DecodeProject(Slice(full, 0, kMiddle));
  ASSERT_TRUE(middle && middle->slotColours);
  EXPECT_EQ((*middle->slotColours)[4][kBak], Rgb(4, 4, 4));
  EXPECT_EQ((*middle->slotColours)[10][kPf3], Rgb(149, 20, 123));
  EXPECT_FALSE(middle->names);

  const auto whole = DecodeProject(full);
  ASSERT_TRUE(whole && whole->slotColours && whole->names);
  EXPECT_EQ((*whole->names)[1], "Default.fnt");
  EXPECT_EQ((*whole->names)[5], "five.fnt");
  EXPECT_EQ((*whole->names)[10], "Empty.fnt");
}

TEST(ProjectFileBytes, ShortFilesReadZerosWhereTheyEnd) {
  // Four bytes are enough to be accepted. The missing fixed part reads as 0, not as the -1 of an
  // empty cell, while the slot colours stay unset.
  const auto magicOnly = DecodeProject(kMagic);
  ASSERT_TRUE(magicOnly);
  EXPECT_EQ(magicOnly->fonts[1], RawFont{});
  EXPECT_EQ(magicOnly->sets.Set(1)[0], 0);  // glyph 0, not empty
  EXPECT_EQ(magicOnly->values[kLum], 0);
  EXPECT_EQ(magicOnly->view.At(59, 39), 0);
  EXPECT_FALSE(magicOnly->slotColours);

  // Cut inside the slot colours: they are read, the missing ones as black.
  Bytes cut = Slice(EncodeProject(ProjectStoresOf(AppState{})), 0, kOldest + 26);
  const auto partial = DecodeProject(cut);
  ASSERT_TRUE(partial && partial->slotColours);
  // The 26 bytes past the oldest form are slot 1's full entry of 24 and two bytes of slot 2.
  EXPECT_EQ((*partial->slotColours)[1][kPf3], Rgb(149, 20, 123));
  EXPECT_EQ((*partial->slotColours)[2][kLum], Rgb(238, 238, 0));  // two bytes of it are there
  EXPECT_EQ((*partial->slotColours)[10][kLum], 0u);
  EXPECT_FALSE(partial->names);
}

TEST(ProjectFileBytes, DamagedBytesBecomeValuesTheStoresMayHold) {
  Bytes b = EncodeProject(ProjectStoresOf(AppState{}));
  // A set cell holds a glyph code up to 0x7F; 0x80 and 0xFE turn into -1, the empty cell.
  b[10244] = 0x80;
  b[10245] = 0xFE;
  b[10246] = 0x7F;
  b[12744] = 0xFF;               // a register value is any byte
  // Stored as 00 FF 00 FF: red 0, green 255, blue 0 and the dropped byte, which leaves 0x0000FF00.
  Put32(b, 12750, 0xFF00FF00u);  // an opacity byte is dropped
  Put32(b, 22374, 0x80123456u);
  // Pairs of a column in row 0 and its raw value. Here 0, 128 and 254 are kept, while 255 and the
  // values that are negative or huge as signed numbers become -1. The view thus takes codes above
  // 0x7F, which the sets refuse.
  const std::pair<std::size_t, std::uint32_t> cells[] = {
      {0, 255}, {1, 0xFFFFFFFEu}, {2, 0x80000000u}, {3, 0x7FFFFFFFu}, {4, 254}, {5, 128}, {6, 0}};
  for (const auto& [x, v] : cells) Put32(b, 12774 + 4 * x, v);

  const auto p = DecodeProject(b);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->sets.Set(1)[0], -1);
  EXPECT_EQ(p->sets.Set(1)[1], -1);
  EXPECT_EQ(p->sets.Set(1)[2], 0x7F);
  EXPECT_EQ(p->values[kLum], 255);
  EXPECT_EQ(p->display[kLum], 0x0000FF00u);
  EXPECT_EQ((*p->slotColours)[1][kLum], 0x00123456u);
  const int expected[] = {-1, -1, -1, -1, 254, 128, 0};
  for (int x = 0; x < 7; ++x) EXPECT_EQ(p->view.At(x, 0), expected[x]) << "column " << x;
}

// CR directly followed by LF is one line end, so two such pairs in a row enclose one empty name.
// Slots without a line get an empty name.
TEST(ProjectFileBytes, NameLines) {
  const std::string longName(300, 'a');
  struct Case {
    const char* what;
    std::string text;
    std::string names;  // slots 1-10, each followed by |
  };
  // A single byte after the fixed part makes the names present, though empty, whereas no byte
  // leaves them unset. In the bad UTF-8 case the lone C3 is dropped but the ( after it stays.
  const Case cases[] = {
      {"CR LF, lone CR and lone LF each end a line", "a\r\nb\rc\nd\r\n\r\ne\r\n",
       "a|b|c|d||e|||||"},
      {"the last line needs no line end", "a\r\nb", "a|b|||||||||"},
      {"one byte of names", "\r", "||||||||||"},
      {"lines after the tenth are ignored", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n",
       "1|2|3|4|5|6|7|8|9|10|"},
      {"control characters, a NUL and bad UTF-8 are dropped",
       std::string("a\tb\x01\x7F") + '\0' + "c\xC3\x28\xFF\xC0\xAF\r\n\xC2\x85x\xE2\x82\xAC\r\n",
       "abc(|x€|||||||||"},
      {"a long name is cut", longName + "\r\nnext\r\n",
       std::string(kMaxFontNameBytes, 'a') + "|next|||||||||"},
      // Ten names of the longest kept length fill the names part exactly; reading stops there.
      {"nothing is read past ten lines of the longest names",
       [&] {
         // Eight lines of 300 bytes plus CR LF take 8 * 302 = 2416 bytes. The limit counts bytes
         // in the file, not the cut names, so the ninth line runs into it and the tenth is not
         // reached.
         std::string t;
         for (int s = 1; s <= 8; ++s) t += longName + "\r\n";
         return t + std::string(200, 'b') + "\r\nlast\r\n";
       }(),
       [] {
         std::string n;
         for (int s = 1; s <= 8; ++s) n += std::string(kMaxFontNameBytes, 'a') + "|";
         return n + std::string(kProjectMaxSize - kMiddle - 8 * 302, 'b') + "||";
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto p = DecodeProject(
        Concat(Slice(EncodeProject(ProjectStoresOf(AppState{})), 0, kMiddle), Text(c.text)));
    ASSERT_TRUE(p && p->names);
    EXPECT_EQ(Names(*p->names), c.names);
  }
}

TEST(ProjectFileBytes, SaneFontNames) {
  // One byte over the limit. A plain cut would keep half of the é, so the whole character goes.
  const std::string many = std::string(kMaxFontNameBytes - 1, 'x') + "é";  // é is two bytes
  // Some literals are split because a hex escape takes in the hex digits that follow: written
  // together, the a would become part of the last escape.
  const std::pair<std::string, std::string> cases[] = {
      {"Default.fnt", "Default.fnt"},
      {"Zażółć gęślą.fnt", "Zażółć gęślą.fnt"},
      {"\xF0\x9F\x98\x80.fnt", "\xF0\x9F\x98\x80.fnt"},  // four-byte sequence
      {"a\r\nb", "ab"},
      {"\xE0\x80\xAF"
       "a",
       "a"},  // overlong
      {"\xED\xA0\x80"
       "a",
       "a"},  // surrogate
      {"\xF4\x90\x80\x80"
       "a",
       "a"},  // past U+10FFFF
      {"\xE2\x82"
       "a",
       "a"},  // cut short
      {"\xC2\x9B"
       "a",
       "a"},                                            // C1 control
      {many, std::string(kMaxFontNameBytes - 1, 'x')},  // not cut inside a character
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(SaneFontName(in), out) << in;
}

struct ProjectFiles : FileTestApp {
  std::string Status(int field) const { return gui.StatusText(st.mainWindow, field); }
  // Reads the painted canvas rather than the state, so a swatch that was not redrawn shows up.
  Colour Swatch(int widget) const { return gui.W(st.mainWindow, widget).canvas.ReadPixel(5, 5); }
  ui::Reply Menu(int item) { return MainDispatch(app, {st.mainWindow, ui::EventKind::Menu, item}); }
  // A state unlike the start one in every block the project holds.
  void Scribble() {
    st.fonts.SetPixel(7, 65, 3, 4, 1);
    st.sets.Set(42)[12] = 0x7F;
    st.sets.Set(42)[13] = 0;
    st.colours[kPf1].value = 184;
    st.colours[kPf2].value = 0x87;
    st.colours[kBak].display = Rgb(1, 2, 3);
    st.view.At(30, 20) = 200;
    st.slotColours[6][kPf0] = Rgb(6, 6, 6);
    st.fontNames[1].shortName = "Čeština.fnt";
    st.fontNames[9].shortName = "";
  }
};

TEST_F(ProjectFiles, SaveAsksOnceThenWritesTheSameFileWithoutADialog) {
  EXPECT_EQ(Status(mw::kProjectField), "Project: ");
  Answer(Path("work"));
  Menu(mw::kSaveProject);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].kind, "save");
  EXPECT_EQ(dialogs.asked[0].title, "Save project (.proj)");
  EXPECT_EQ(dialogs.asked[0].defaultFile, "default.proj");
  EXPECT_EQ(dialogs.asked[0].text, "Project (*.proj)|*.proj|All files (*.*)|*.*");
  EXPECT_EQ(dialogs.asked[0].patternIndex, 0);
  EXPECT_EQ(st.projectPath, Path("work.proj"));
  EXPECT_EQ(Status(mw::kProjectField), "Project: work.proj");
  EXPECT_EQ(Read(Path("work.proj")), EncodeProject(ProjectStoresOf(st)));
  EXPECT_EQ(st.paintGuard, 15);

  // The state changes before the second save, so a file left unwritten would differ. The dialog
  // count below stays at one because the path is now known.
  Scribble();
  Menu(mw::kSaveProject);  // F5 raises the same menu item
  EXPECT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(Read(Path("work.proj")), EncodeProject(ProjectStoresOf(st)));

  // Pattern index 1 selects All files. The name already has the ending, in capitals, and is kept
  // as typed.
  Answer(Path("other.PROJ"), 1);
  Menu(mw::kSaveProjectAs);
  ASSERT_EQ(dialogs.asked.size(), 2u);
  EXPECT_EQ(dialogs.asked[1].defaultFile, Path("work.proj"));
  EXPECT_EQ(st.projectPath, Path("other.PROJ"));
  EXPECT_EQ(Status(mw::kProjectField), "Project: other.PROJ");
  EXPECT_TRUE(fs::exists(Path("other.PROJ")));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ProjectFiles, TheEndingIsAddedWhateverPatternIsSelected) {
  // The ending is matched without regard to case. A different one is kept and .proj put behind it,
  // so d.prj becomes d.prj.proj.
  const std::pair<std::string, std::string> cases[] = {
      {"a", "a.proj"}, {"b.PROJ", "b.PROJ"}, {"c.Proj", "c.Proj"}, {"d.prj", "d.prj.proj"}};
  for (int pattern = 0; pattern < 2; ++pattern) {
    for (const auto& [typed, written] : cases) {
      SCOPED_TRACE(typed);
      // A fresh folder per case makes the exists check prove that this very save wrote the file.
      fs::remove_all(dir);
      fs::create_directories(dir);
      Answer(Path(typed), pattern);
      SaveProject(app, ProjectSave::SaveAs);
      EXPECT_EQ(st.projectPath, Path(written));
      EXPECT_TRUE(fs::exists(Path(written)));
    }
  }
}

TEST_F(ProjectFiles, ACancelledOrFailedSaveKeepsTheProjectPath) {
  // No answer is queued, which the scripted dialog takes as a cancel.
  SaveProject(app, ProjectSave::Save);  // cancelled
  EXPECT_EQ(st.projectPath, "");
  EXPECT_TRUE(fs::is_empty(dir));

  // The folder does not exist and the save does not create it, so the write fails after the dialog
  // was answered. The project path must change only once the file is written.
  Answer(Path("missing/work"));
  SaveProject(app, ProjectSave::Save);
  EXPECT_EQ(st.projectPath, "");
  EXPECT_EQ(Status(mw::kProjectField), "Project: ");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("Error!: ", 0), 0u);
  EXPECT_NE(Messages()[0].find(Path("missing/work.proj")), std::string::npos);

  // A known project whose folder has gone: F5 reports it and keeps the old path.
  fs::create_directories(Path("gone"));
  Answer(Path("gone/p.proj"));
  SaveProject(app, ProjectSave::Save);
  ASSERT_EQ(st.projectPath, Path("gone/p.proj"));
  fs::remove_all(Path("gone"));
  // Drops the earlier entries, so the single one found below is the error message and no save
  // dialog was shown.
  dialogs.asked.clear();
  SaveProject(app, ProjectSave::Save);
  EXPECT_EQ(st.projectPath, Path("gone/p.proj"));
  EXPECT_EQ(Status(mw::kProjectField), "Project: p.proj");
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].kind, "message");
  EXPECT_EQ(dialogs.asked[0].title, "Error!");
}

TEST_F(ProjectFiles, OpenRestoresTheWholeProjectIntoSlotOne) {
  Scribble();
  const Bytes saved = EncodeProject(ProjectStoresOf(st));
  Write(Path("p.proj"), saved);
  const AppState before = st;

  // Somewhere else entirely: slot 3, other colours, names and sets.
  st = AppState{};
  // The reset also cleared the window handle, which the menu and status calls below need.
  st.mainWindow = before.mainWindow;
  // An open ends in slot 1; starting from slot 3 makes that visible in the state and in the font
  // label.
  st.currentSlot = 3;
  st.colours[kPf1].value = 0;
  st.fontNames[1].shortName = "x.fnt";
  gui.SetText(st.mainWindow, mw::kFontLabel, "3");
  dialogs.asked.clear();

  Answer(Path("p.proj"));
  Menu(mw::kOpenProject);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].kind, "open");
  EXPECT_EQ(dialogs.asked[0].title, "Open project (.proj)");
  EXPECT_EQ(dialogs.asked[0].defaultFile, "");
  EXPECT_EQ(dialogs.asked[0].text, "Project (*.proj)|*.proj|All files (*.*)|*.*");
  EXPECT_EQ(st.clickSkip, kFileDialogSkip);
  EXPECT_EQ(st.paintGuard, 15);

  // Compares the blocks of the file in one go; the checks after it pin single values and things
  // outside the file, such as the path and the status bar.
  EXPECT_EQ(EncodeProject(ProjectStoresOf(st)), saved);
  EXPECT_EQ(st.currentSlot, 1);
  EXPECT_EQ(st.colours[kPf1].value, 184);
  EXPECT_EQ(st.sets.Set(42)[12], 0x7F);
  EXPECT_EQ(st.sets.Set(42)[11], -1);
  EXPECT_EQ(st.view.At(30, 20), 200);
  EXPECT_EQ(st.fonts.Pixel(7, 65, 3, 4), 1);
  EXPECT_EQ(st.slotColours[6][kPf0], Rgb(6, 6, 6));
  EXPECT_EQ(st.colours.Display(kBak), Rgb(1, 2, 3));
  EXPECT_EQ(st.projectPath, Path("p.proj"));
  EXPECT_EQ(Status(mw::kProjectField), "Project: p.proj");
  EXPECT_EQ(Status(mw::kFontField), "Font: Čeština.fnt");
  EXPECT_EQ(gui.Text(st.mainWindow, mw::kFontLabel), "1");
  EXPECT_EQ(Swatch(mw::kBakSwatch), Rgb(1, 2, 3));
  EXPECT_TRUE(Messages().empty());

  // The next open offers the project just opened.
  Menu(mw::kOpenProject);
  // No answer was queued, so that open was cancelled, yet its dialog is on record with the
  // suggested file.
  EXPECT_EQ(dialogs.asked.back().defaultFile, Path("p.proj"));
}

TEST_F(ProjectFiles, SlotColoursOfTheThreeForms) {
  st.colours[kLum].display = Rgb(10, 10, 10);  // current colours in the file's own block
  st.slotColours[1][kLum] = Rgb(20, 20, 20);
  st.currentSlot = 2;  // so that slot 1's entry is written as it is
  // This 30 does not reach the file: slot 2 is current, so its entry is written with the 10 on
  // screen. That is why the table expects 10 for slot 2.
  st.slotColours[2][kLum] = Rgb(30, 30, 30);
  st.fontNames[4].shortName = "four.fnt";
  const Bytes full = EncodeProject(ProjectStoresOf(st));
  Write(Path("oldest.proj"), Slice(full, 0, kOldest));
  Write(Path("middle.proj"), Slice(full, 0, kMiddle));
  Write(Path("full.proj"), full);

  struct Case {
    const char* file;
    Colour lum;       // on screen after the open
    Colour slot2Lum;  // slot 2's entry after the open
    const char* slot4Name;
  };
  const Case cases[] = {
      // The oldest form leaves the slot colours and names; its own colours are shown.
      {"oldest.proj", Rgb(10, 10, 10), Rgb(50, 50, 50), "kept.fnt"},
      // The middle one brings the slot colours and shows slot 1's; the names stay.
      {"middle.proj", Rgb(20, 20, 20), Rgb(10, 10, 10), "kept.fnt"},
      {"full.proj", Rgb(20, 20, 20), Rgb(10, 10, 10), "four.fnt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Set anew for each case, as an earlier open may have replaced them; 50 and kept.fnt
    // afterwards mean the file left them alone.
    st.slotColours[2][kLum] = Rgb(50, 50, 50);
    st.fontNames[4].shortName = "kept.fnt";
    st.currentSlot = 5;
    Answer(Path(c.file));
    LoadProject(app);
    EXPECT_EQ(st.currentSlot, 1);
    EXPECT_EQ(st.colours.Display(kLum), c.lum);
    EXPECT_EQ(Swatch(mw::kLumSwatch), c.lum);
    EXPECT_EQ(st.slotColours[2][kLum], c.slot2Lum);
    EXPECT_EQ(st.fontNames[4].shortName, c.slot4Name);
    EXPECT_EQ(st.colours[kPf1].value, 184);
  }
  EXPECT_TRUE(Messages().empty());

  // From the oldest form, what the user sees is what a save keeps.
  Answer(Path("oldest.proj"));
  LoadProject(app);
  Answer(Path("resaved.proj"));
  // The save writes the colours on screen as slot 1's entry. The new file has the full form, whose
  // open shows that entry, so 10 comes back.
  SaveProject(app, ProjectSave::SaveAs);
  st.colours[kLum].display = 0;
  Answer(Path("resaved.proj"));
  LoadProject(app);
  EXPECT_EQ(st.colours.Display(kLum), Rgb(10, 10, 10));
}

TEST_F(ProjectFiles, AWrongOrMissingFileChangesNothing) {
  Scribble();
  st.currentSlot = 4;
  st.projectPath = Path("known.proj");
  gui.SetStatusText(st.mainWindow, mw::kProjectField, "Project: known.proj");
  Write(Path("font.fnt"), Bytes(kDefaultAtariFont.begin(), kDefaultAtariFont.end()));
  Write(Path("empty.proj"), {});
  const Bytes before = EncodeProject(ProjectStoresOf(st));
  const std::string fontStatus = Status(mw::kFontField);

  struct Case {
    const char* what;
    std::string path;
    std::vector<std::string> messages;
  };
  // A missing path or a folder ends the open without a message, whereas a file that can be read
  // but lacks the magic, even an empty one, is reported.
  const Case cases[] = {
      {"cancelled", "", {}},
      {"missing", Path("nowhere.proj"), {}},
      {"a folder", dir.string(), {}},
      {"a font file", Path("font.fnt"), {"Error!: This file is not project GWR!"}},
      {"an empty file", Path("empty.proj"), {"Error!: This file is not project GWR!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.asked.clear();
    // Cleared so that the check below shows this open setting the skip, also when it is cancelled
    // or fails.
    st.clickSkip = 0;
    if (!c.path.empty()) Answer(c.path);
    LoadProject(app);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(st.clickSkip, kFileDialogSkip);
    EXPECT_EQ(EncodeProject(ProjectStoresOf(st)), before);
    EXPECT_EQ(st.currentSlot, 4);
    EXPECT_EQ(st.projectPath, Path("known.proj"));
    EXPECT_EQ(Status(mw::kProjectField), "Project: known.proj");
    EXPECT_EQ(Status(mw::kFontField), fontStatus);
  }
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

// The palette goes into the block of fields after the names as tag 3, only when it is not the
// built-in one, and comes back; the default file stays the design's bytes.
TEST(ProjectPalette, Tag3AfterTheNamesOnlyBesideTheBuiltInPalette) {
  AppState st;
  const Bytes plain = EncodeProject(ProjectStoresOf(st));
  Palette file;
  // Entry 200 becomes (200, 100, 55). Red is the index itself, so no two entries match and a
  // shifted table would show.
  for (int v = 0; v < 256; ++v) file.colours[v] = Rgb(v, v / 2, 255 - v);
  struct Case {
    PaletteChoice choice;
    Bytes field;
  };
  const Case cases[] = {
      {{PaletteKind::Pal, {}}, {1}},
      {{PaletteKind::Ntsc, {}}, {2}},
      {{PaletteKind::File, file}, EncodePaletteFile(file)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(PaletteWord(c.choice.kind));
    st.palette = c.choice;
    const Bytes b = EncodeProject(ProjectStoresOf(st));
    ASSERT_EQ(b.size(), plain.size() + 8 + 3 + c.field.size());
    EXPECT_EQ(Slice(b, 0, plain.size()), plain);
    // For Pal the tail is GWX1, 04 00 00 00, 03, 01 00, 01: the block length of 4 counts the
    // field's 3-byte header too.
    const std::size_t length = c.field.size();
    Bytes block =
        Concat(Concat(Text("GWX1"), Le32(static_cast<std::uint32_t>(3 + length))),
               {3, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)});
    EXPECT_EQ(Slice(b, plain.size(), b.size() - plain.size()), Concat(block, c.field));
    const auto p = DecodeProject(b);
    ASSERT_TRUE(p && p->palette);
    EXPECT_EQ(*p->palette, c.choice);
    AppState opened;
    // Carries on through the state and a second save, so the palette has to survive both.
    ApplyProject(opened, *p);
    EXPECT_EQ(opened.palette, c.choice);
    EXPECT_EQ(EncodeProject(ProjectStoresOf(opened)), b);
  }
  const auto p = DecodeProject(plain);
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->palette);
}

// A damaged block, a block of no palette and unknown tags are passed over: the rest loads, and
// the palette is the built-in one.
TEST(ProjectPalette, WhatIsNoPaletteIsPassedOver) {
  AppState st;
  st.fontNames[3].shortName = "three.fnt";
  const Bytes plain = EncodeProject(ProjectStoresOf(st));
  // Tag, length low byte, length high byte, then the data: the 767-byte field starts 03 FF 02.
  const auto field = [](std::uint8_t tag, const Bytes& bytes) {
    return Concat({tag, static_cast<std::uint8_t>(bytes.size()),
                   static_cast<std::uint8_t>(bytes.size() >> 8)},
                  bytes);
  };
  const auto block = [](const Bytes& fields) {
    return Concat(Concat(Text("GWX1"), Le32(static_cast<std::uint32_t>(fields.size()))), fields);
  };
  struct Case {
    const char* what;
    Bytes tail;
    std::optional<PaletteKind> palette;
  };
  // The header still announces 4 bytes of fields while 3 follow, so the palette byte is missing.
  Bytes cut = block(field(3, {1}));
  cut.pop_back();
  // An unknown tag is skipped by its length, which is how the field behind tag 9 is found. Of two
  // tag 3 fields the earlier wins, giving Pal although Ntsc follows.
  const Case cases[] = {
      {"a block cut short", cut, std::nullopt},
      {"a tag 3 of another byte", block(field(3, {7})), std::nullopt},
      {"a tag 3 of 767 bytes", block(field(3, Bytes(767, 9))), std::nullopt},
      {"another magic", Concat(Text("GWX2"), Le32(0)), std::nullopt},
      {"unknown tags around it",
       block(Concat(Concat(field(9, {1, 2}), field(3, {2})), field(1, {6}))), PaletteKind::Ntsc},
      {"the first tag 3 counts", block(Concat(field(3, {1}), field(3, {2}))), PaletteKind::Pal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto p = DecodeProject(Concat(plain, c.tail));
    ASSERT_TRUE(p && p->names);
    EXPECT_EQ((*p->names)[3], "three.fnt");
    EXPECT_EQ(p->palette.has_value(), c.palette.has_value());
    if (p->palette && c.palette) EXPECT_EQ(p->palette->kind, *c.palette);
  }
  // The block must follow the tenth line's end: one inside a name is part of the name.
  Bytes early = Slice(plain, 0, kMiddle);
  // Just one line has ended when the block begins, so its bytes are read as the second name.
  early = Concat(early, Text("a\r\n"));
  early = Concat(early, block(field(3, {1})));
  const auto p = DecodeProject(early);
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->palette);
}

// Opening a project shows its palette, and the menu marks it.
TEST_F(ProjectFiles, OpeningAProjectShowsItsPalette) {
  ChangePalette(st, {PaletteKind::Ntsc, {}});
  const Bytes ntsc = EncodeProject(ProjectStoresOf(st));
  // Back to the built-in palette after encoding, so Ntsc below has to come from the file.
  ChangePalette(st, {PaletteKind::BuiltIn, {}});
  Write(Path("ntsc.proj"), ntsc);
  Answer(Path("ntsc.proj"));
  Menu(mw::kOpenProject);
  EXPECT_EQ(st.palette.kind, PaletteKind::Ntsc);
  EXPECT_TRUE(gui.MenuChecked(st.mainWindow, mw::kNtscPaletteItem));
  EXPECT_FALSE(gui.MenuChecked(st.mainWindow, mw::kBuiltInPaletteItem));
  EXPECT_EQ(st.colours.Display(kPf2), NtscPalette().Of(0x86));
}

}  // namespace
}  // namespace gw
