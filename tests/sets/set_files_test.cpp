/*
 * Checks how glyph sets are turned into file bytes and back, first on plain byte vectors and then
 * through the save and load commands with scripted dialogs and a real temporary folder. In the
 * second half a path queued with Answer is used up by the next SaveSetFile or LoadSetFile, so it
 * has to be queued first; with none queued the dialog counts as cancelled. Commands and checks
 * meet in the shared state st, where sets are numbered from 1 and an empty cell is -1. The message
 * boxes collected in dialogs.asked stay there until a test clears them.
 */
#include "sets/set_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "context/main_window.h"
#include "started_app.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const Bytes kSetMagic = {0x47, 0x57, 0x52, 0x53};   // "GWRS"
const Bytes kSetsMagic = {0x4C, 0x57, 0x52, 0x53};  // "LWRS"

// The first argument is taken by value and grown, so the shared magic constants can be passed
// without being changed.
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

SetCells Filled(int value) {
  SetCells c;
  c.fill(value);
  return c;
}

TEST(SetFileBytes, FreshSetsAndTheBinExport) {
  const SetStore fresh;
  // An empty cell, -1 in memory, is stored as 0xFF. One set is 4 magic bytes and 25 cells.
  EXPECT_EQ(EncodeSetFile(fresh.Set(1)), Concat(kSetMagic, Bytes(25, 0xFF)));
  const Bytes all = EncodeAllSetsFile(fresh);
  EXPECT_EQ(all, Concat(kSetsMagic, Bytes(2500, 0xFF)));

  SetStore sets;
  sets.Set(1)[0] = 0x41;
  sets.Set(1)[24] = 0;
  sets.Set(100)[3] = 127;
  // Cell k of a single set lies at byte 4 + k, so cell 0 is byte 4 and cell 24 is byte 28, the
  // last one.
  EXPECT_EQ(EncodeSetFile(sets.Set(1))[4], 0x41);
  EXPECT_EQ(EncodeSetFile(sets.Set(1))[28], 0x00);
  // Sets follow each other without gaps: set 100 starts at 4 + 99 * 25 = 2479, and its cell 3 is
  // byte 2482.
  EXPECT_EQ(EncodeAllSetsFile(sets)[4 + 99 * 25 + 3], 0x7F);

  RawFont font{};
  // The pattern keeps neighbouring glyphs apart. Glyph 0x41 starts at byte 520, whose value is
  // 3640 mod 256 = 56, while glyph 0x42 starts with 112, so a wrong offset or order shows up in
  // the comparison below.
  for (int i = 0; i < kRawFontSize; ++i) font[i] = static_cast<std::uint8_t>(i * 7);
  SetCells set = Filled(-1);
  // The bin export has no magic, so a set without glyphs gives no bytes at all.
  EXPECT_EQ(EncodeSetBin(set, font), Bytes{});
  set[0] = 0x41;
  set[24] = 0x42;
  const Bytes bin = EncodeSetBin(set, font);
  // Each filled cell adds the 8 bytes of its glyph in cell order; the 23 empty cells between them
  // leave no gap.
  EXPECT_EQ(bin, Concat(Bytes(font.begin() + 8 * 0x41, font.begin() + 8 * 0x42),
                        Bytes(font.begin() + 8 * 0x42, font.begin() + 8 * 0x43)));
  set[12] = 0x41;  // a glyph is written each time it occurs
  EXPECT_EQ(EncodeSetBin(set, font).size(), 24u);
}

// An expected value of nullopt means that the bytes must be refused, which differs from a set
// whose cells are all empty.
struct DecodeCase {
  const char* name;
  Bytes bytes;
  std::optional<SetCells> expected;
};

TEST(SetFileBytes, DecodeTrustsNoByte) {
  SetCells shortFile = Filled(0);
  shortFile[0] = 1;
  shortFile[1] = -1;
  shortFile[2] = -1;
  // 127 is the highest byte that still names a glyph, and 0 is a glyph too, not an empty cell.
  SetCells edges = Filled(-1);
  edges[0] = 127;
  edges[1] = 0;
  const DecodeCase cases[] = {
      {"empty file", {}, std::nullopt},
      {"part of the magic", {0x47, 0x57, 0x52}, std::nullopt},
      {"the all-sets magic", Concat(kSetsMagic, Bytes(25, 0xFF)), std::nullopt},
      {"magic alone: glyph 0 everywhere", kSetMagic, Filled(0)},
      {"short: missing cells read as 0", Concat(kSetMagic, {0x01, 0xFF, 0x80}), shortFile},
      {"0x80-0xFE are empty", Concat(Concat(kSetMagic, {0x7F, 0x00}), Bytes(23, 0xFE)), edges},
      {"bytes after the set are ignored", Concat(kSetMagic, Bytes(40, 0x80)), Filled(-1)},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeSetFile(c.bytes), c.expected);
  }
  // The length fits an all-sets file, so the refusal can come from the magic alone.
  EXPECT_FALSE(DecodeAllSetsFile(Concat(kSetMagic, Bytes(2500, 0xFF))));
  const auto magicOnly = DecodeAllSetsFile(kSetsMagic);
  ASSERT_TRUE(magicOnly);
  EXPECT_EQ(magicOnly->Set(1), Filled(0));
  EXPECT_EQ(magicOnly->Set(100), Filled(0));
  // 26 cell bytes fill set 1 and spill one into set 2. That one is empty, and from cell 1 of set 2
  // on the missing bytes read as glyph 0.
  const auto halfway = DecodeAllSetsFile(Concat(kSetsMagic, Bytes(26, 0x90)));
  ASSERT_TRUE(halfway);
  EXPECT_EQ(halfway->Set(1), Filled(-1));
  EXPECT_EQ(halfway->Set(2)[0], -1);
  EXPECT_EQ(halfway->Set(2)[1], 0);
}

// Adds nothing to its base, but gives the tests a suite name, which becomes part of the name of
// their temporary folder.
struct SetFiles : FileTestApp {};

TEST_F(SetFiles, DialogsAskWithTheirTitlesAndPatterns) {
  struct Call {
    bool save;
    SetFileKind mode;
    const char* kind;
    const char* title;
    const char* patterns;
  };
  const Call calls[] = {
      {false, SetFileKind::OneSet, "open", "Load set (.set)",
       "Set (*.set)|*.set|All files (*.*)|*.*"},
      {false, SetFileKind::AllSets, "open", "Load sets (.sets)",
       "Sets (*.sets)|*.sets|All files (*.*)|*.*"},
      {true, SetFileKind::OneSet, "save", "Save set (.set)",
       "Set (*.set)|*.set|All files (*.*)|*.*"},
      {true, SetFileKind::AllSets, "save", "Save all sets (.sets)",
       "Sets (*.sets)|*.sets|All files (*.*)|*.*"},
      {true, SetFileKind::SetBin, "save", "Save set to bin (.bin)",
       "Set bin (*.bin)|*.bin|All files (*.*)|*.*"},
  };
  const AppState before = st;
  for (const Call& c : calls) {
    SCOPED_TRACE(c.title);
    dialogs.asked.clear();
    // Reset for each call, so that the 2 expected below comes from this dialog and not from the
    // one before. It is set even when the user cancels.
    st.clickSkip = 0;
    c.save ? SaveSetFile(app, c.mode) : LoadSetFile(app, c.mode);  // cancelled
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].kind, c.kind);
    EXPECT_EQ(dialogs.asked[0].title, c.title);
    EXPECT_EQ(dialogs.asked[0].text, c.patterns);
    EXPECT_EQ(dialogs.asked[0].defaultFile, "");
    EXPECT_EQ(dialogs.asked[0].patternIndex, 0);
    EXPECT_EQ(st.clickSkip, 2);
  }
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_EQ(st.sets.Set(1), before.sets.Set(1));
}

TEST_F(SetFiles, RoundTripsThroughFiles) {
  st.currentSet = 3;
  st.sets.Set(3)[0] = 0x41;
  st.sets.Set(3)[24] = 0;
  st.sets.Set(99)[5] = 127;
  const SetStore saved = st.sets;
  Answer(Path("one.set"));
  SaveSetFile(app, SetFileKind::OneSet);
  Answer(Path("all.sets"));
  SaveSetFile(app, SetFileKind::AllSets);
  EXPECT_EQ(Read(Path("one.set")).size(), 29u);
  EXPECT_EQ(Read(Path("all.sets")).size(), 2504u);

  // The store is emptied and another set made current, so what is found afterwards must come from
  // the files.
  st.sets.Clear();
  st.currentSet = 7;
  Answer(Path("all.sets"));
  LoadSetFile(app, SetFileKind::AllSets);
  // Loading all sets replaces the store but leaves the choice of current set alone.
  EXPECT_EQ(st.currentSet, 7);
  for (int n = 1; n <= kSets; ++n) ASSERT_EQ(st.sets.Set(n), saved.Set(n)) << "set " << n;

  Answer(Path("one.set"));
  LoadSetFile(app, SetFileKind::OneSet);
  // A single-set file carries no set number: it was saved from set 3 and lands in set 7, the
  // current set at the time of loading.
  EXPECT_EQ(st.sets.Set(7), saved.Set(3));
  EXPECT_EQ(st.clickSkip, 2);
  EXPECT_TRUE(Messages().empty());
  // The set editor was repainted: cell 0 shows glyph $41's background, not an empty cell.
  EXPECT_EQ(gui.W(st.mainWindow, mw::kSetEditor).canvas.ReadPixel(5, 5), st.colours.Display(kBak));
}

TEST_F(SetFiles, AFileOfTheWrongKindIsRefusedAndChangesNothing) {
  // The cells hold glyph 1, which a wrongly accepted file would leave in the store, where the
  // comparison with before would find it.
  Write(Path("all.sets"), Concat(kSetsMagic, Bytes(2500, 1)));
  Write(Path("one.set"), Concat(kSetMagic, Bytes(25, 1)));
  Write(Path("tiny.set"), {0x47});
  st.sets.Set(1)[4] = 9;
  const SetStore before = st.sets;
  Answer(Path("all.sets"));
  LoadSetFile(app, SetFileKind::OneSet);
  Answer(Path("one.set"));
  LoadSetFile(app, SetFileKind::AllSets);
  Answer(Path("tiny.set"));
  LoadSetFile(app, SetFileKind::OneSet);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Error!: This file is not GWR set data!",
                                                  "Error!: This file is not GWR sets data!",
                                                  "Error!: This file is not GWR set data!"}));
  for (int n = 1; n <= kSets; ++n) ASSERT_EQ(st.sets.Set(n), before.Set(n));

  // The three refusals above are still in the list and would make the check for silence fail.
  dialogs.asked.clear();
  Answer(Path("missing.set"));  // cannot be opened: silent
  LoadSetFile(app, SetFileKind::OneSet);
  Answer(dir.string());  // a folder
  LoadSetFile(app, SetFileKind::AllSets);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(st.sets.Set(1), before.Set(1));
}

TEST_F(SetFiles, ShortFilesAndStrayBytesLoadSafely) {
  Write(Path("short.set"), Concat(kSetMagic, {0x05, 0xC0}));
  Answer(Path("short.set"));
  LoadSetFile(app, SetFileKind::OneSet);
  SetCells expected = Filled(0);
  expected[0] = 5;
  expected[1] = -1;
  EXPECT_EQ(st.sets.Set(1), expected);
}

// With pattern 0 the ending is added unless the name already has it in upper or lower case; with
// pattern 1, all files, the name stays as typed. The whole ending counts: level1.sets does not end
// in .set and becomes level1.sets.set.
TEST_F(SetFiles, SavedNamesFollowTheEndingRules) {
  struct NameCase {
    SetFileKind mode;
    const char* typed;
    int pattern;
    const char* written;
  };
  const NameCase cases[] = {
      {SetFileKind::OneSet, "level1.Set", 0, "level1.Set"},
      {SetFileKind::OneSet, "level1", 0, "level1.set"},
      {SetFileKind::OneSet, "level1", 1, "level1"},
      {SetFileKind::OneSet, "level1.sets", 0, "level1.sets.set"},
      {SetFileKind::AllSets, "all.SETS", 0, "all.SETS"},
      {SetFileKind::AllSets, "all.set", 0, "all.set.sets"},
      {SetFileKind::AllSets, "all.txt", 1, "all.txt"},
      {SetFileKind::SetBin, "obj", 0, "obj.bin"},
      {SetFileKind::SetBin, "obj.BIN", 0, "obj.BIN"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // The folder is emptied for each case, so the listing below holds what this save wrote and
    // nothing left from an earlier one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    Answer(Path(c.typed), c.pattern);
    SaveSetFile(app, c.mode);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{c.written});
  }
  EXPECT_EQ(SetFileNameToSave("a.SeT", 0, ".set"), "a.SeT");
  // The dot belongs to the ending, so a name that is just the word set still gets one.
  EXPECT_EQ(SetFileNameToSave("set", 0, ".set"), "set.set");
}

TEST_F(SetFiles, BinExportIsTheSameInFontAndGfxMode) {
  // The glyphs are drawn in font slot 2, so the export has to read the current slot.
  st.currentSlot = 2;
  st.fonts.Glyph(2, 0x41).Set(0, 0, 1);
  st.fonts.Glyph(2, 0x42).Set(7, 7, 1);
  st.sets.Set(1)[0] = 0x41;
  st.sets.Set(1)[24] = 0x42;
  Answer(Path("font.bin"));
  SaveSetFile(app, SetFileKind::SetBin);
  st.displayMode = DisplayMode::Gfx;
  Answer(Path("gfx.bin"));
  SaveSetFile(app, SetFileKind::SetBin);
  // Pixel (0, 0) is the top bit of a glyph's first byte and pixel (7, 7) the lowest bit of its
  // last, hence 0x80 at byte 0 and 0x01 at byte 15.
  const Bytes expected = {0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01};
  EXPECT_EQ(Read(Path("font.bin")), expected);
  EXPECT_EQ(Read(Path("gfx.bin")), expected);

  // A set without glyphs is still saved, as a file of length 0.
  st.sets.Set(1).fill(-1);
  Answer(Path("empty.bin"));
  SaveSetFile(app, SetFileKind::SetBin);
  EXPECT_TRUE(fs::exists(Path("empty.bin")));
  EXPECT_EQ(fs::file_size(Path("empty.bin")), 0u);
}

TEST_F(SetFiles, AFailedSaveSaysSoAndLeavesTheOldFile) {
  const std::string nowhere = Path("no/such/folder/x.set");
  Answer(nowhere);
  SaveSetFile(app, SetFileKind::OneSet);
  // The first entry is the save dialog, the second the message about the failure, which must give
  // both the path and the system's reason.
  ASSERT_EQ(dialogs.asked.size(), 2u);
  EXPECT_EQ(dialogs.asked[1].kind, "message");
  EXPECT_EQ(dialogs.asked[1].title, "Error!");
  EXPECT_NE(dialogs.asked[1].text.find(nowhere), std::string::npos);
  EXPECT_NE(dialogs.asked[1].text.find("No such file or directory"), std::string::npos);
  EXPECT_EQ(st.clickSkip, 2);

  // A folder in the way of the file: the folder stays.
  fs::create_directories(Path("taken.sets"));
  Answer(Path("taken.sets"));
  SaveSetFile(app, SetFileKind::AllSets);
  EXPECT_EQ(dialogs.asked.back().title, "Error!");
  EXPECT_TRUE(fs::is_directory(Path("taken.sets")));
}

}  // namespace
}  // namespace gw
