// The tables of routes: every ID of every window driven through the real handlers, each checked
// by what it did to the stores, the dialog it asked or the window it opened, so a route that
// runs another action fails; and each table checked against its window's description.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "colour/palette_picker.h"
#include "context/main_window.h"
#include "context/palette_change.h"
#include "context/routes.h"
#include "export/image_export.h"
#include "export/source_export.h"
#include "font/disk_windows.h"
#include "font/dual_viewer.h"
#include "font/font_files.h"
#include "font/font_finder_window.h"
#include "font/font_range_window.h"
#include "font/glyph_ops.h"
#include "font/range_copy_window.h"
#include "font/undo.h"
#include "sets/sets_viewer.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"
#include "view/atari_run.h"
#include "view/view_editor.h"
#include "view/view_export.h"

namespace gw {
namespace {

using K = ui::EventKind;
// Short names for where an event comes from. In the tables below the unqualified kCanvas is such a
// source, while a qualified one such as ve::kCanvas is a widget's ID.
constexpr RouteFrom kMenu = RouteFrom::Menu;
constexpr RouteFrom kWidget = RouteFrom::Widget;
constexpr RouteFrom kCanvas = RouteFrom::Canvas;

// Events queued for this window go to the next modal window, whatever id it gets.
constexpr ui::WindowId kModal = -1;

// A toolkit that records the title of every window opened and, for a modal window, which
// widgets' texts changed between the start of its loop and its closing.
struct RecordingGui : ui::FakeGui {
  // Grows from the start of the program on, startup windows included; an Observer remembers its
  // length and reports just what was added after that.
  std::vector<std::string> opened;
  // IDs of the widgets whose text differs at closing from the text kept in modalTexts.
  std::vector<int> changedInModal;
  std::function<void(ui::FakeGui&, ui::WindowId)> beforeModal;  // the user's doing before events
  // The texts at the start of the modal loop, by widget ID; CloseWindow compares against them.
  std::map<int, std::string> modalTexts;
  // The window whose loop was run last, or 0 if none was. It stays set after closing, and Seen
  // relies on that to know that a modal window was involved.
  ui::WindowId modal = 0;

  // Records the title before passing the call on, so the list keeps the order in which windows
  // were asked for.
  ui::WindowId OpenWindow(const ui::WindowDesc& desc) override {
    opened.push_back(desc.title);
    return FakeGui::OpenWindow(desc);
  }
  // The order matters: waiting events get the real window ID, then the user's preparation runs,
  // then the texts are recorded, and last the loop starts. Since the texts are taken after
  // beforeModal, a change made there does not count as one made by a handler.
  void RunModal(ui::WindowId w, const ui::Handler& handler) override {
    modal = w;
    // Events are posted before the window exists, under kModal. They have to be readdressed here,
    // before the loop looks for events of window w.
    for (ui::Event& e : queue)
      if (e.window == kModal) e.window = w;
    if (beforeModal) beforeModal(*this, w);
    for (const auto& [id, widget] : Win(w).widgets) modalTexts[id] = widget.text;
    FakeGui::RunModal(w, handler);
  }
  void CloseWindow(ui::WindowId w) override {
    // The IsOpen test keeps a second call for the same window from adding its changes twice. The
    // comparison comes before the base class closes the window, while its widgets still hold their
    // last texts.
    if (w == modal && IsOpen(w))
      for (const auto& [id, widget] : Win(w).widgets)
        if (modalTexts[id] != widget.text) changedInModal.push_back(id);
    FakeGui::CloseWindow(w);
  }
};

// A glyph from rows of 'X' (set) and anything else; a short or empty row is clear to its end.
GlyphGrid Picture(const std::array<std::string_view, 8>& rows) {
  // Column 0 is the leftmost character: "X..X...." sets pixels 0 and 3 of its row.
  GlyphGrid g;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const std::string_view row = rows[static_cast<std::size_t>(y)];
      // The length is tested before the character is read, which is what lets the callers pass ""
      // for a clear row.
      g.Set(x, y, static_cast<std::size_t>(x) < row.size() && row[static_cast<std::size_t>(x)] == 'X' ? 1 : 0);
    }
  return g;
}

// Both numbers lie inside their ranges, so that going forward and going back each show as a step
// of one: slots 4 and 2, sets 6 and 4.
constexpr int kSlot = 3;
constexpr int kSet = 5;
// The glyph being edited. Neither the set's glyphs nor the value placed in the view equals it, so
// effects on the edited glyph can be told from the others.
constexpr int kEdited = 65;
// Without symmetry in any direction, so that mirrors, the rotation and the four shifts all lead to
// different pixels. A change here has to keep TheGlyphFixtureTellsEveryOperationApart passing.
const GlyphGrid kGlyph = Picture({"XX......", "X.......", "X..X....", "........", "......X.",
                                  "........", "...XXX..", ".......X"});

// Indexed by the number of a GlyphOp, so the names must stand in the order of that enumeration; a
// name out of place would credit a change to another operation.
const char* const kOpNames[] = {"Paste",     "Copy",      "Rotate", "HMirror",
                                "VMirror",   "Inverse",   "Clear",  "ShiftRight",
                                "ShiftLeft", "ShiftDown", "ShiftUp"};
// Has to equal the length of kOpNames and the number of operations tried, as it bounds each loop
// over them and sizes Observer::afterOp.
constexpr int kOps = 11;

// A started program in a state where every action shows: slot 3 of 10 and set 5 of 100 current,
// a lopsided glyph edited, a clipboard, a set copy buffer and a set that differ, one step to
// undo and one to redo, a view with a glyph in it.
struct Program {
  // Members are built in this order and destroyed in reverse, so the toolkit and the dialogs exist
  // before the App that is given them and outlast it; st refers into app and comes last.
  RecordingGui gui;
  ui::ScriptedDialogs dialogs;
  App app{gui, dialogs};
  AppState& st = app.st;

  Program() {
    // Startup comes first, because it opens the main window and the values below are meant to
    // replace what it sets.
    Startup(app);
    st.currentSlot = kSlot;
    st.currentSet = kSet;
    st.editedGlyph = kEdited;
    st.fonts.Glyph(kSlot, kEdited) = kGlyph;
    // Unlike kGlyph and unlike what any other operation makes of it, so a paste is visible and has
    // a name of its own.
    st.glyphClipboard = Picture({"X.X.X.X.", "", "", "", "", "", "", ""});
    // Glyphs 10 and 11 are the ones the set shows. They have pixels, so clearing the bits of the
    // set's glyphs leaves a trace, reported as "other glyphs".
    st.fonts.Glyph(kSlot, 10) = Picture({"XXXXXXXX", "", "", "", "", "", "", ""});
    st.fonts.Glyph(kSlot, 11) = Picture({"", "XXXXXXXX", "", "", "", "", "", ""});
    SetCells& set = st.sets.Set(kSet);
    // Empty but for the first two cells, which lets the tests tell a cleared set, a pasted one (20
    // everywhere) and a merely changed one apart.
    set.fill(-1);
    set[0] = 10;
    set[1] = 11;
    st.setCopyBuffer.fill(20);
    // Two steps pushed and one taken back leave one undo level and one redo level. An edit then
    // gives 2 and 0, an undo 0 and 2, and a redo 2 and 0.
    PushUndo(st);
    PushUndo(st);
    RestoreUndo(st);  // the same pixels each time: only the two histories show it
    // One glyph that is neither an empty cell nor kEdited, so that clearing and filling the view
    // both change it and end in different maps.
    st.view.At(0, 0) = 5;
    // The state and the check box are switched off together: a simulated click flips the box, and
    // starting from off it arrives as "on".
    st.drawOnSet = kOff;
    gui.SetChecked(st.mainWindow, mw::kDrawOnSetCheck, false);
  }
};

// What the program did, from the state before: a token for each thing that changed.
struct Observer {
  // A copy of the whole state, so Seen can compare any field after the event without having been
  // told which ones matter.
  AppState before;
  // How many dialogs and windows there were before; entries from these positions on belong to the
  // event.
  size_t asked, opened;
  std::array<GlyphGrid, kOps> afterOp;  // the edited glyph after each glyph operation

  explicit Observer(const Program& p)
      : before(p.st), asked(p.dialogs.asked.size()), opened(p.gui.opened.size()) {
    // Each operation works on its own copy of the state, so none builds on the result of another
    // and the program under test stays untouched.
    for (int op = 0; op < kOps; ++op) {
      AppState copy = p.st;
      ApplyGlyphOperation(copy, static_cast<GlyphOp>(op));
      afterOp[op] = copy.fonts.Glyph(kSlot, kEdited);
    }
  }

  // Turns the differences into words joined by "; ", in the order of the checks below and not in
  // the order in which things happened. Expected strings depend on that order: a dialog asked from
  // a modal window is listed before the window itself. With no difference the result is the empty
  // string.
  std::string Seen(const Program& p, ui::Reply reply) const {
    const AppState& st = p.st;
    std::vector<std::string> seen;
    for (size_t i = asked; i < p.dialogs.asked.size(); ++i) {
      const auto& a = p.dialogs.asked[i];
      seen.push_back(a.kind + " \"" + a.title + "\"" +
                     (a.defaultFile.empty() ? "" : " " + a.defaultFile));
    }
    for (size_t i = opened; i < p.gui.opened.size(); ++i)
      seen.push_back("window \"" + p.gui.opened[i] + "\"");
    // The IDs follow in one token, as in "changed 3 5" when two texts of the palette picker
    // changed.
    if (!p.gui.changedInModal.empty()) {
      std::string s = "changed";
      for (int id : p.gui.changedInModal) s += " " + std::to_string(id);
      seen.push_back(s);
    }
    // A modal window closed by the event leaves the close box's event queued behind it.
    const bool toolClosed =
        (before.setsViewer && !st.setsViewer) || (before.viewEditor && !st.viewEditor) ||
        (before.viewExport && !st.viewExport) || (before.dualViewer && !st.dualViewer);
    // The first half relies on DriveEachModal posting a Close behind the case's event. PickCell30
    // posts no such extra event, so its cases use up the queue and show no "closed" although the
    // picker has gone.
    if ((p.gui.modal != 0 && !p.gui.queue.empty()) || toolClosed) seen.push_back("closed");
    if (reply == ui::Reply::Close) seen.push_back("program ends");

    // Looks at the fixture's own slot and glyph, whatever is current now, so changing the slot
    // does not look like a changed glyph.
    const GlyphGrid& glyph = st.fonts.Glyph(kSlot, kEdited);
    if (glyph != before.fonts.Glyph(kSlot, kEdited)) {
      // Starts from "painted" and takes the name of the operation whose result matches. Copy
      // cannot be named here, since its result is the unchanged glyph and this branch needs a
      // change.
      std::string name = "painted";
      for (int op = 0; op < kOps; ++op)
        if (glyph == afterOp[op]) name = kOpNames[op];
      seen.push_back("glyph " + name);
    }
    // One token stands for any number of changed glyphs, hence the break.
    for (int g = 0; g < kGlyphs; ++g)
      if (g != kEdited && st.fonts.Glyph(kSlot, g) != before.fonts.Glyph(kSlot, g)) {
        seen.push_back("other glyphs");
        break;
      }
    if (st.glyphClipboard != before.glyphClipboard) seen.push_back("clipboard");
    const SetCells& set = st.sets.Set(kSet);
    if (set != before.sets.Set(kSet)) {
      // Compared with an empty set first, then with the copy buffer as it was before the event, so
      // that a change to the buffer itself cannot make a set look pasted.
      SetCells empty;
      empty.fill(-1);
      seen.push_back(set == empty                  ? "set cleared"
                     : set == before.setCopyBuffer ? "set pasted"
                                                   : "set changed");
    }
    if (st.setCopyBuffer != before.setCopyBuffer) seen.push_back("set copied");
    // Reports the new value, and nothing if it is unchanged. A case whose target equals the
    // fixture's value therefore needs a setup that moves it away first.
    auto number = [&](const char* what, int now, int was) {
      if (now != was) seen.push_back(std::string(what) + " " + std::to_string(now));
    };
    // The same for switches, worded "on" or "off".
    auto setting = [&](const char* what, int now, int was) {
      if (now != was) seen.push_back(std::string(what) + (now == kOn ? " on" : " off"));
    };
    number("slot", st.currentSlot, before.currentSlot);
    number("set", st.currentSet, before.currentSet);
    number("edited", st.editedGlyph, before.editedGlyph);
    if (st.drawMode != before.drawMode)
      seen.push_back(st.drawMode == DrawMode::Mask ? "draw Mask" : "draw Normal");
    if (st.displayMode != before.displayMode)
      seen.push_back(st.displayMode == DisplayMode::Gfx ? "display Gfx" : "display Font");
    setting("preview grid", st.setPreviewGrid, before.setPreviewGrid);
    setting("editor grid", st.setEditorGrid, before.setEditorGrid);
    setting("draw on set", st.drawOnSet, before.drawOnSet);
    number("undo levels", st.undoCount, before.undoCount);
    number("redo levels", st.redoCount, before.redoCount);
    if (st.animation.running != before.animation.running) seen.push_back("animation");
    // Colour registers are counted from 1. The string built for the name lives until the call
    // ends, so passing its c_str() is valid.
    for (int reg = 1; reg <= kRegisters; ++reg)
      number(("colour " + std::to_string(reg)).c_str(), st.colours[reg].value,
             before.colours[reg].value);
    number("left", st.buttons.left, before.buttons.left);
    number("right", st.buttons.right, before.buttons.right);
    if (st.view != before.view) {
      // A default-built map stands for the cleared view and one filled with the edited glyph for
      // the filled view; everything else is just "changed".
      ViewMap empty, filled;
      filled.Fill(kEdited);
      seen.push_back(st.view == empty    ? "view cleared"
                     : st.view == filled ? "view filled"
                                         : "view changed");
    }
    number("screen mode", st.screenMode.antic, before.screenMode.antic);
    if (st.viewEdit.typing != before.viewEdit.typing) seen.push_back("typing");
    setting("view grid", st.viewGrid, before.viewGrid);
    setting("set draw", st.viewSetDraw, before.viewSetDraw);
    setting("on top", st.viewOnTop, before.viewOnTop);
    number("start x", st.exportRegion.startX, before.exportRegion.startX);
    number("start y", st.exportRegion.startY, before.exportRegion.startY);
    number("width", st.exportRegion.width, before.exportRegion.width);
    number("height", st.exportRegion.height, before.exportRegion.height);
    number("pair", st.dualFirstSlot, before.dualFirstSlot);
    number("first set", st.viewerFirstSet, before.viewerFirstSet);
    if (st.palette.kind != before.palette.kind)
      seen.push_back(std::string("palette ") + PaletteWord(st.palette.kind));
    // Tested by its present value and not against the earlier state, so a fresh Program must not
    // already hold 15 here. Cases that expect no guard, such as kAbout, would show it.
    if (st.paintGuard == 15) seen.push_back("guard");

    std::string all;
    for (const std::string& s : seen) all += (all.empty() ? "" : "; ") + s;
    return all;
  }
};

// One ID of a window: how it is raised and what it must do. Canvas events are presses of
// `buttons` at (x, y) unless `kind` says otherwise.
struct Case {
  // Rows of the tables fill these members by position, which is why canvas rows without a setup
  // write nullptr to reach the event's kind and place.
  RouteFrom from;
  int id;
  // The exact text Seen must return, so an unexpected side effect fails a case just as a missing
  // effect does.
  const char* expected;
  // Runs before the Observer is made, so its own changes are not reported. It is a plain function
  // pointer, so what it needs has to come from the Program or from template arguments.
  void (*setup)(Program&) = nullptr;
  K kind = K::MousePress;
  int x = 0, y = 0, buttons = 0;
};

// Builds the event of a case for window w. For a widget of an open window this already acts on the
// toolkit, since Click may change the control.
ui::Event EventOf(Program& p, ui::WindowId w, const Case& c) {
  switch (c.from) {
    case kMenu:
      return {w, K::Menu, c.id};
    // For kModal the window is not open yet, so there is no control to click; a bare event is
    // made, and RunModal gives it the real window later.
    case kWidget:
      // A check box or option button changes as the user's click changes it.
      return w == kModal ? ui::Event{w, K::Widget, c.id} : p.gui.Click(w, c.id);
    case kCanvas:
      break;
  }
  return {w, c.kind, c.id, c.x, c.y, c.buttons};
}

// Drives each case through RouteEvent, the event loop's own routing, in a fresh program whose
// window `open` opens.
void DriveEach(const std::vector<Case>& cases, ui::WindowId (*open)(Program&)) {
  // A new Program for each case keeps one action's effects out of the next, so the rows of a table
  // may stand in any order.
  for (const Case& c : cases) {
    Program p;
    // The window is opened before the setup, because setups such as Typed7 write into its
    // controls. Both come before the Observer, so the opening itself is not among the tokens.
    const ui::WindowId w = open(p);
    if (c.setup) c.setup(p);
    const Observer seen(p);
    const ui::Reply reply = RouteEvent(p.app, EventOf(p, w, c));
    EXPECT_EQ(seen.Seen(p, reply), c.expected) << "id " << c.id;
  }
}

// Drives each case into a modal window that `open` opens and runs: the case's event, then the
// close box, which is still queued afterwards when the event closed the window.
void DriveEachModal(const std::vector<Case>& cases, void (*open)(Program&)) {
  for (const Case& c : cases) {
    Program p;
    if (c.setup) c.setup(p);
    // Made before the window opens, unlike in DriveEach, so each expected text of a modal window
    // includes its title.
    const Observer seen(p);
    // Posted before open is called, because that call runs the whole modal loop and returns when
    // the window has closed.
    p.gui.Post(EventOf(p, kModal, c));
    // Ends the loop when the case's own event leaves the window open; without it such a case would
    // have nothing to close the window.
    p.gui.Post({kModal, K::Close});
    open(p);
    // A modal loop hands back no reply here, so Continue is passed and "program ends" cannot
    // appear.
    EXPECT_EQ(seen.Seen(p, ui::Reply::Continue), c.expected) << "id " << c.id;
  }
}

void Gfx(Program& p) {
  // Changes the state alone. The four PF swatch cases use it to start in GFX mode, while the Lum
  // and Bak cases run in the mode the program starts in.
  p.st.displayMode = DisplayMode::Gfx;
}
void Masked(Program& p) {
  // State and radio button are moved together, so that the click on Normal finds Mask chosen and
  // has something to change.
  p.st.drawMode = DrawMode::Mask;
  p.gui.SetChecked(p.st.mainWindow, mw::kMask, true);
}
// A press on the palette cell of hue 1, luminance 14 (30, $1E) and "OK" in the picker.
void PickCell30(Program& p) {
  // Queued before the button's click is routed, because the picker's loop runs inside that routing
  // and takes its events from the queue. The cell's value is 1 * 16 + 14 = 30.
  p.gui.Post({kModal, K::MousePress, picker::kPalette, 135, 40, ui::kLeftButton});
  p.gui.Post({kModal, K::Widget, picker::kOk});
}

// Guards the fixture that the other tests lean on: if two operations gave the same pixels, Seen
// could name the wrong one and a mixed-up route would pass.
TEST(Routes, TheGlyphFixtureTellsEveryOperationApart) {
  Program p;
  const Observer seen(p);
  for (int a = 0; a < kOps; ++a) {
    // Copy is left out because it changes the clipboard and not the glyph.
    if (a != static_cast<int>(GlyphOp::Copy)) EXPECT_NE(seen.afterOp[a], kGlyph) << kOpNames[a];
    // With b below a, each pair is compared once: 11 * 10 / 2 = 55 comparisons.
    for (int b = 0; b < a; ++b) EXPECT_NE(seen.afterOp[a], seen.afterOp[b]) << kOpNames[a];
  }
}

// Most rows expect a single token; further tokens are effects of the same action, as "left 3" is
// of the switch to GFX. "glyph painted" marks a change that matches no GlyphOp, such as Paste Or.
// An empty text says that nothing observed changed, so for those rows the existence of the route
// is left to EveryTableMatchesItsWindow.
TEST(Routes, MainWindow) {
  DriveEach(
      {
          {kMenu, mw::kOpenProject, "open \"Open project (.proj)\"; guard"},
          {kMenu, mw::kSaveProject, "save \"Save project (.proj)\" default.proj; guard"},
          {kMenu, mw::kSaveProjectAs, "save \"Save project (.proj)\"; guard"},
          {kMenu, mw::kAbout, "message \"About...\""},
          {kMenu, mw::kExit, "question \"Exit...\""},
          {kMenu, mw::kLoadFont, "open \"Load font (.fnt)\"; guard"},
          {kMenu, mw::kSaveFont, "save \"Save font (.fnt)\"; guard"},
          {kMenu, mw::kSaveFontRange, "window \"Save font range ...\"; guard"},
          {kMenu, mw::kDefaultAtariFont, "question \"Default font...\""},
          {kMenu, mw::kImportImageItem, "open \"Import image (.png, .bmp)\"; guard"},
          {kMenu, mw::kOpenFromDiskItem, "open \"Open from disk image (.atr, .xfd)\"; guard"},
          {kMenu, mw::kSaveFontToDiskItem, "save \"Save font to disk image (.atr, .xfd)\"; guard"},
          {kMenu, mw::kFindFontsItem, "open \"Find fonts in file\"; guard"},
          {kMenu, mw::kNextFontItem, "slot 4"},
          {kMenu, mw::kPrevFontItem, "slot 2"},
          {kMenu, mw::kRotateItem, "glyph Rotate"},
          {kMenu, mw::kHMirrorItem, "glyph HMirror"},
          {kMenu, mw::kVMirrorItem, "glyph VMirror"},
          {kMenu, mw::kShiftLeftItem, "glyph ShiftLeft"},
          {kMenu, mw::kShiftRightItem, "glyph ShiftRight"},
          {kMenu, mw::kShiftUpItem, "glyph ShiftUp"},
          {kMenu, mw::kShiftDownItem, "glyph ShiftDown"},
          {kMenu, mw::kInverseItem, "glyph Inverse"},
          {kMenu, mw::kClearItem, "glyph Clear"},
          {kMenu, mw::kCopyItem, "clipboard"},
          {kMenu, mw::kPasteItem, "glyph Paste"},
          {kMenu, mw::kPasteOrItem, "glyph painted; undo levels 2; redo levels 0"},
          {kMenu, mw::kCopyRangeItem, "window \"Copy range to slot ...\"; guard"},
          {kMenu, mw::kUndoItem, "undo levels 0; redo levels 2"},
          {kMenu, mw::kRedoItem, "undo levels 2; redo levels 0"},
          {kMenu, mw::kSetGridItem, "preview grid off"},
          {kMenu, mw::kNextSetItem, "set 6"},
          {kMenu, mw::kPrevSetItem, "set 4"},
          // The Set menu's file items set no guard, unlike the buttons.
          {kMenu, mw::kLoadSetItem, "open \"Load set (.set)\""},
          {kMenu, mw::kSaveSetItem, "save \"Save set (.set)\""},
          {kMenu, mw::kLoadAllSetsItem, "open \"Load sets (.sets)\""},
          {kMenu, mw::kSaveAllSetsItem, "save \"Save all sets (.sets)\""},
          {kMenu, mw::kSetCopyItem, "set copied"},
          {kMenu, mw::kSetPasteItem, "set pasted"},
          {kMenu, mw::kSetClearItem, "set cleared"},
          {kMenu, mw::kSetClearBitsItem, "other glyphs"},
          {kMenu, mw::kExportSetBinItem, "save \"Save set to bin (.bin)\""},
          {kMenu, mw::kBuiltInPaletteItem, "palette builtin",
           [](Program& p) {
             // The fixture already has the built-in palette, so choosing it would show nothing;
             // starting from NTSC makes the change visible.
             ChangePalette(p.st, {PaletteKind::Ntsc, {}});
           }},
          {kMenu, mw::kPalPaletteItem, "palette pal"},
          {kMenu, mw::kNtscPaletteItem, "palette ntsc"},
          {kMenu, mw::kLoadPaletteItem, "open \"Load palette file\"; guard"},

          {kWidget, mw::kNextSet, "set 6"},
          {kWidget, mw::kPrevSet, "set 4"},
          {kWidget, mw::kModeButton, "display Gfx; left 3"},
          {kWidget, mw::kRotate, "glyph Rotate"},
          {kWidget, mw::kShiftDown, "glyph ShiftDown"},
          {kWidget, mw::kHMirror, "glyph HMirror"},
          {kWidget, mw::kVMirror, "glyph VMirror"},
          {kWidget, mw::kShiftRight, "glyph ShiftRight"},
          {kWidget, mw::kShiftLeft, "glyph ShiftLeft"},
          {kWidget, mw::kShiftUp, "glyph ShiftUp"},
          {kWidget, mw::kCopy, "clipboard"},
          {kWidget, mw::kPaste, "glyph Paste"},
          {kWidget, mw::kInverse, "glyph Inverse"},
          {kWidget, mw::kClear, "glyph Clear"},
          {kWidget, mw::kSaveSet, "save \"Save set (.set)\"; guard"},
          {kWidget, mw::kLoadSet, "open \"Load set (.set)\"; guard"},
          {kWidget, mw::kSaveAllSets, "save \"Save all sets (.sets)\"; guard"},
          {kWidget, mw::kLoadAllSets, "open \"Load sets (.sets)\"; guard"},
          {kWidget, mw::kLoadFnt, "open \"Load font (.fnt)\"; guard"},
          {kWidget, mw::kSaveFnt, "save \"Save font (.fnt)\"; guard"},
          {kWidget, mw::kDefaultFont, "question \"Default font...\""},
          {kWidget, mw::kExportImage, "window \"Export font to image PNG, BMP...\"; guard"},
          {kWidget, mw::kExportSource, "window \"Export font as...\""},
          {kWidget, mw::kSaveRange, "window \"Save font range ...\"; guard"},
          {kWidget, mw::kStart, "animation"},
          {kWidget, mw::kGridCheck, "editor grid off"},
          {kWidget, mw::kPrevFont, "slot 2"},
          {kWidget, mw::kNextFont, "slot 4"},
          {kWidget, mw::kLumPicker, "window \"ATARI palette... \"; changed 3 5; colour 1 30",
           PickCell30},
          {kWidget, mw::kBakPicker, "window \"ATARI palette... \"; changed 3 5; colour 2 30",
           PickCell30},
          {kWidget, mw::kPf0Picker, "window \"ATARI palette... \"; changed 3 5; colour 3 30",
           PickCell30},
          {kWidget, mw::kPf1Picker, "window \"ATARI palette... \"; changed 3 5; colour 4 30",
           PickCell30},
          {kWidget, mw::kPf2Picker, "window \"ATARI palette... \"; changed 3 5; colour 5 30",
           PickCell30},
          {kWidget, mw::kPf3Picker, "window \"ATARI palette... \"; changed 3 5; colour 6 30",
           PickCell30},
          {kWidget, mw::kLoadColours, "open \"Load colors (.col)\""},
          {kWidget, mw::kSaveColours, "save \"Save colors (.col)\""},
          {kWidget, mw::kNormal, "draw Normal", Masked},
          {kWidget, mw::kMask, "draw Mask"},
          {kWidget, mw::kViewEditorButton, "window \"View Editor\""},
          {kWidget, mw::kSetCopy, "set copied"},
          {kWidget, mw::kSetPaste, "set pasted"},
          {kWidget, mw::kDrawOnSetCheck, "draw on set on"},
          {kWidget, mw::kAnimStart, ""},
          {kWidget, mw::kAnimStop, ""},
          {kWidget, mw::kSetsViewerButton, "window \"SETS Viewer\""},
          {kWidget, mw::kDualViewerButton, "window \"Dual Font Viewer\""},

          {kCanvas, mw::kSetEditor, "edited 10", nullptr, K::MousePress, 40, 40, ui::kLeftButton},
          {kCanvas, mw::kSetPreview, "edited 11", nullptr, K::MousePress, 20, 5, ui::kMiddleButton},
          {kCanvas, mw::kGlyphEditor, "glyph painted; undo levels 2; redo levels 0", nullptr,
           K::MousePress, 65, 5, ui::kLeftButton},
          {kCanvas, mw::kOverview, "edited 66", nullptr, K::LeftClick, 37, 37},
          {kCanvas, mw::kSelectedGlyph, "", nullptr, K::LeftClick, 30, 30},
          {kCanvas, mw::kAnimPreview, "", nullptr, K::LeftClick, 30, 30},
          {kCanvas, mw::kClipboardSwatch, "", nullptr, K::LeftClick, 5, 5},
          {kCanvas, mw::kLumSwatch, "right 1", nullptr, K::RightClick, 5, 5},
          {kCanvas, mw::kBakSwatch, "left 2", nullptr, K::LeftClick, 5, 5},
          {kCanvas, mw::kPf0Swatch, "left 3", Gfx, K::LeftClick, 5, 5},
          {kCanvas, mw::kPf1Swatch, "left 4", Gfx, K::LeftClick, 5, 5},
          {kCanvas, mw::kPf2Swatch, "left 5", Gfx, K::LeftClick, 5, 5},
          {kCanvas, mw::kPf3Swatch, "", Gfx, K::LeftClick, 5, 5},  // never a button's colour
      },
      [](Program& p) { return p.st.mainWindow; });
}

// This and the next three open a tool window by the program's own function and return the ID it
// left in the state, in the shape DriveEach asks for.
ui::WindowId OpenSetsViewerWindow(Program& p) {
  OpenSetsViewer(p.app);
  return p.st.setsViewer;
}
ui::WindowId OpenViewEditorWindow(Program& p) {
  OpenViewEditor(p.app);
  return p.st.viewEditor;
}
ui::WindowId OpenViewExportWindow(Program& p) {
  OpenViewExport(p.app, {});
  return p.st.viewExport;
}
ui::WindowId OpenDualViewerWindow(Program& p) {
  // Set before opening, and far enough from the start that a step of two works both ways: 3 - 2 =
  // 1 and 3 + 2 = 5.
  p.st.dualFirstSlot = 3;
  OpenDualViewer(p.app);
  return p.st.dualViewer;
}

TEST(Routes, SetsViewer) {
  // The scroll bar is moved by the setup, and the click then raises its event, so the handler has
  // to read the position from the control.
  DriveEach(
      {
          {kWidget, sv::kScrollBar, "first set 20",
           [](Program& p) { p.gui.SetSelected(p.st.setsViewer, sv::kScrollBar, 20); }},
          {kCanvas, sv::kStrip, "set 3", nullptr, K::MousePress, 170, 40, ui::kLeftButton},
      },
      OpenSetsViewerWindow);
}

// Without an emulator to start: the command names a program that is on no PATH.
void NoEmulator(Program&) {
  // The last argument replaces a value the environment may already have. The variable belongs to
  // the whole process and stays set until the ViewEditor test removes it.
  setenv(kEmulatorVariable, "gw-no-such-emulator", 1);
}

// One step in the view's undo (two, the fixture's own change first), or that step undone.
void ViewStepMade(Program& p) {
  // Committing the fixture's glyph at (0, 0) by itself leaves the second step with cell (2, 2)
  // alone. One undo then gives back a map that still holds the first glyph, which reads "view
  // changed" and not "view cleared".
  p.st.viewHistory.Commit(p.st.view);
  p.st.view.At(2, 2) = 7;
  p.st.viewHistory.Commit(p.st.view);
}
void ViewStepUndone(Program& p) {
  // Starts from the same two steps and takes the last one back, so there is something to redo.
  ViewStepMade(p);
  p.st.viewHistory.Undo(p.st.view);
}
void Framed(Program& p) {
  // The values are x, y, width and height. The region case expects no token for the width, because
  // the region is already 4 wide and unchanged numbers are not reported.
  p.st.viewEdit.selection = MapRect{2, 3, 4, 5};
}

TEST(Routes, ViewEditor) {
  // Most menu items and their matching boxes or buttons expect the same text, which ties both
  // routes to one action. The item for screen mode 0 starts from mode 7, because 0 is where the
  // fixture already stands.
  DriveEach(
      {
          {kMenu, ve::kLoadItem, "open \"Load View Editor data (.ved)\""},
          {kMenu, ve::kSaveItem, "save \"Save View Editor data (.ved)\""},
          {kMenu, ve::kExportItem, "window \"Export View to bin or chars:\""},
          {kMenu, ve::kAtariProgramItem, "save \"Save Atari program (.xex)\""},
          {kMenu, ve::kAtariProgramToDiskItem, "save \"Save Atari program to disk image (.atr, .xfd)\""},
          {kMenu, ve::kRunEmulatorItem, "message \"Error!\"", NoEmulator},
          {kMenu, ve::kSaveScreenItem, "save \"Save screen picture (.png, .bmp)\""},
          {kMenu, ve::kImportScreenItem, "open \"Import screen picture (.png, .bmp)\""},
          {kMenu, ve::kExitItem, "closed"},
          {kMenu, ve::kClearItem, "view cleared"},
          {kMenu, ve::kFillItem, "view filled"},
          {kMenu, ve::kGridItem, "view grid on"},
          {kMenu, ve::kSetDrawItem, "set draw on"},
          {kMenu, ve::kOnTopItem, "on top on"},
          {kMenu, ve::kUndoItem, "view changed", ViewStepMade},
          {kMenu, ve::kRedoItem, "view changed", ViewStepUndone},
          {kMenu, ve::kRegionItem, "start x 2; start y 3; height 5", Framed},
          {kMenu, ve::kTypeTextItem, "typing"},
          {kWidget, ve::kGridBox, "view grid on"},
          {kWidget, ve::kSetDrawBox, "set draw on"},
          {kWidget, ve::kOnTopBox, "on top on"},
          {kWidget, ve::kClearButton, "view cleared"},
          {kWidget, ve::kLoadButton, "open \"Load View Editor data (.ved)\""},
          {kWidget, ve::kSaveButton, "save \"Save View Editor data (.ved)\""},
          {kCanvas, ve::kCanvas, "view changed", nullptr, K::MousePress, 20, 20, ui::kLeftButton},
          {kMenu, ve::kScreenAsDisplayItem, "screen mode 0",
           [](Program& p) { p.st.screenMode = ScreenMode{7}; }},
          {kMenu, ve::kScreenAsDisplayItem + 1, "screen mode 2"},
          {kMenu, ve::kScreenAsDisplayItem + 2, "screen mode 4"},
          {kMenu, ve::kScreenAsDisplayItem + 3, "screen mode 5"},
          {kMenu, ve::kScreenAsDisplayItem + 4, "screen mode 6"},
          {kMenu, ve::kScreenLastItem, "screen mode 7"},
          {kMenu, ve::kAtariPreviewItem, "window \"Atari Preview: ANTIC 2, 4 x 4\""},
      },
      OpenViewEditorWindow);
  // Failed expectations do not leave the test early, so this line is reached after them too, and
  // later tests in the process do not inherit the variable.
  unsetenv(kEmulatorVariable);
}

// A field as the user types into it, or an up/down control as the user steps it.
template <int Field>
void Typed7(Program& p) {
  // The field is a template argument because Case::setup is a plain function pointer and cannot
  // carry a captured ID. The text is set first and the case's click then raises the event, so the
  // handler reads the 7 from the control.
  p.gui.SetText(p.st.viewExport, Field, "7");
}
template <int UpDown>
void Stepped9(Program& p) {
  // Moves the control's position in the same way; 9 differs from the 7 of the typed cases, so the
  // two kinds of route can be told apart.
  p.gui.SetSelected(p.st.viewExport, UpDown, 9);
}

TEST(Routes, ViewExport) {
  // Each number of the region has two controls, a field and an up/down, and both have to reach the
  // same member of the state.
  DriveEach(
      {
          {kWidget, vx::kCancelButton, "closed"},
          {kWidget, vx::kSaveCharsButton, "save \"Save to char (.char)\""},
          {kWidget, vx::kSaveBinButton, "save \"Save to bin (.bin)\""},
          {kWidget, vx::kStartXField, "start x 7", Typed7<vx::kStartXField>},
          {kWidget, vx::kStartYField, "start y 7", Typed7<vx::kStartYField>},
          {kWidget, vx::kWidthField, "width 7", Typed7<vx::kWidthField>},
          {kWidget, vx::kHeightField, "height 7", Typed7<vx::kHeightField>},
          {kWidget, vx::kStartXUpDown, "start x 9", Stepped9<vx::kStartXUpDown>},
          {kWidget, vx::kStartYUpDown, "start y 9", Stepped9<vx::kStartYUpDown>},
          {kWidget, vx::kWidthUpDown, "width 9", Stepped9<vx::kWidthUpDown>},
          {kWidget, vx::kHeightUpDown, "height 9", Stepped9<vx::kHeightUpDown>},
      },
      OpenViewExportWindow);
}

TEST(Routes, DualViewer) {
  // The pair starts at slot 3, as OpenDualViewerWindow sets it, and the buttons move by two slots.
  DriveEach(
      {
          {kWidget, dv::kPrev, "pair 1"},
          {kWidget, dv::kNext, "pair 5"},
          {kWidget, dv::kLoad, "open \"Load dual font (.fn2)\""},
          {kWidget, dv::kSave, "save \"Save dual font (.fn2)\""},
          // Glyph 66 of the first font of the pair, slot 3: it is picked.
          {kCanvas, dv::kCanvas, "edited 66", nullptr, K::MousePress, 36, 66, ui::kLeftButton},
      },
      OpenDualViewerWindow);
}

template <int Widget, int Entry>
void Chosen(Program& p) {
  // The choice is stored for RunModal to make, since the window does not exist when the setup
  // runs. The widget and entry are template arguments, so the lambda needs no capture.
  p.gui.beforeModal = [](ui::FakeGui& gui, ui::WindowId w) { gui.SetSelected(w, Widget, Entry); };
}

TEST(Routes, ModalWindows) {
  // Saving leaves this window open, so the row has no "closed": the queued close box is what ends
  // the loop. Cancel closes it first and leaves that event over.
  DriveEachModal(
      {
          {kWidget, srcexport::kFormatList, "window \"Export font as...\"; changed 3",
           Chosen<srcexport::kFormatList, 3>},
          {kWidget, srcexport::kSave,
           "save \"Save export font (.txt)\"; window \"Export font as...\""},
          {kWidget, srcexport::kCancel, "window \"Export font as...\"; closed"},
      },
      [](Program& p) { OpenSourceExport(p.app); });
  // The scale row shows its effect in the text of widget 3 alone; the two save rows differ by the
  // dialog's title, which is what tells the formats apart.
  DriveEachModal(
      {
          {kWidget, imgexp::kScale, "window \"Export font to image PNG, BMP...\"; changed 3",
           Chosen<imgexp::kScale, 2>},
          {kWidget, imgexp::kSaveBmp,
           "save \"Save font to image BMP format (.bmp)\"; window \"Export font to image PNG, "
           "BMP...\""},
          {kWidget, imgexp::kSavePng,
           "save \"Save font to image PNG format (.png)\"; window \"Export font to image PNG, "
           "BMP...\""},
      },
      [](Program& p) { OpenImageExport(p.app); });
  // No colour token appears in either row: OK is given without a cell having been picked, and the
  // picked cell is dropped when the window is closed by its box.
  DriveEachModal(
      {
          {kWidget, picker::kOk, "window \"ATARI palette... \"; closed"},
          // The press takes the cell; only "OK" would store it.
          {kCanvas, picker::kPalette, "window \"ATARI palette... \"; changed 3 5", nullptr,
           K::MousePress, 135, 40, ui::kLeftButton},
      },
      [](Program& p) { OpenPalettePicker(p.app, kPf0); });
  DriveEachModal(
      {
          {kWidget, fr::kSave, "save \"Save font (.fnt)\"; window \"Save font range ...\""},
          {kWidget, fr::kFrom, "window \"Save font range ...\""},
          {kWidget, fr::kTo, "window \"Save font range ...\""},
      },
      [](Program& p) { SaveFontRange(p.app); });
  // The copy row shows a new undo step, so the action records history before the window goes. The
  // other controls just have to accept their event and change nothing observed.
  DriveEachModal(
      {
          {kWidget, rc::kCopy,
           "window \"Copy range to slot ...\"; closed; undo levels 2; redo levels 0"},
          {kWidget, rc::kFrom, "window \"Copy range to slot ...\""},
          {kWidget, rc::kTo, "window \"Copy range to slot ...\""},
          {kWidget, rc::kSlot, "window \"Copy range to slot ...\""},
          {kWidget, rc::kAt, "window \"Copy range to slot ...\""},
          {kWidget, rc::kReplace, "window \"Copy range to slot ...\""},
          {kWidget, rc::kOr, "window \"Copy range to slot ...\""},
      },
      [](Program& p) { CopyRangeWindow(p.app); });
}

// Every menu item, shortcut and button of every window's description has a route, and every
// route names an ID of its window.
TEST(Routes, EveryTableMatchesItsWindow) {
  // No program is started: a default state is enough to build the descriptions that depend on one.
  const AppState st;
  struct Window {
    const char* name;
    ui::WindowDesc desc;
    std::vector<RouteId> routes;
  };
  // The disk image window has two forms, each with its own list of routes, so both appear, and the
  // flag must be the same in the description and the list.
  const Window windows[] = {
      {"main", MainWindowDesc(), MainRouteIds()},
      {"sets viewer", SetsViewerDesc(), SetsViewerRouteIds()},
      {"view editor", ViewEditorDesc(st, {}), ViewEditorRouteIds()},
      {"view export", ViewExportDesc(st.exportRegion, {}), ViewExportRouteIds()},
      {"dual viewer", DualViewerDesc(0, 0), DualViewerRouteIds()},
      {"source export", SourceExportDesc({}), SourceExportRouteIds()},
      {"image export", ImageExportDesc({}), ImageExportRouteIds()},
      {"palette picker", PalettePickerDesc({}), PalettePickerRouteIds()},
      {"font range", FontRangeDesc(0, 0), FontRangeRouteIds()},
      {"range copy", RangeCopyDesc(0, 0), RangeCopyRouteIds()},
      {"disk image, open", DiskImageDesc(0, 0, false), DiskImageRouteIds(false)},
      {"disk image, save", DiskImageDesc(0, 0, true), DiskImageRouteIds(true)},
      {"font finder", FontFinderDesc(0, 0), FontFinderRouteIds()},
  };
  // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
  // mismatches themselves.
  for (const Window& w : windows)
    EXPECT_EQ(RouteMismatches(w.desc, w.routes), std::vector<std::string>{}) << w.name;
}

TEST(Routes, MismatchesAreNamed) {
  ui::WindowDesc d;
  // ID 1 is used for a menu item here and for a button below: the two are counted separately, so a
  // route for one does not serve the other. The entry with ID -1 is expected to need no route.
  d.menus = {{"File", {{1, "Load"}, {-1, ""}, {2, "Save"}}}};
  // ID 3 is raised by the shortcut alone and stands in no menu, which lets the two lists below
  // treat it from both sides.
  d.shortcuts = {{"F5", 3}};
  d.widgets = {ui::MakeWidget(ui::WidgetKind::Button, 1, 0, 0, 10, 10, "OK"),
               ui::MakeWidget(ui::WidgetKind::Canvas, 2, 0, 0, 10, 10),
               ui::MakeWidget(ui::WidgetKind::ComboBox, 3, 0, 0, 10, 10),
               ui::MakeWidget(ui::WidgetKind::Text, 4, 0, 0, 10, 10, "label")};
  using Lines = std::vector<std::string>;
  // Leaves out one route of each kind that is demanded: a menu item, a shortcut's item and a
  // button. The text widget has no route either and is not complained of. The messages are
  // expected in the order menus, shortcuts, widgets.
  const std::vector<RouteId> missing = {{kMenu, 1}, {kCanvas, 2}, {kWidget, 3}};
  EXPECT_EQ(RouteMismatches(d, missing), (Lines{
                                             "menu item 2 \"Save\" has no route",
                                             "shortcut F5 raises menu item 3, which has no route",
                                             "widget 1 \"OK\" has no route",
                                         }));
  // Here each wrong entry fails for its own reason: item 3 belongs to a shortcut and not to a
  // menu, widget 2 is a canvas, canvas 4 is a text label, and item 1 appears twice. Canvas 2 and
  // combo box 3 are left without routes, and no message is expected for them.
  const std::vector<RouteId> unknown = {{kMenu, 1},   {kMenu, 2},   {kMenu, 3}, {kWidget, 1},
                                        {kWidget, 2}, {kCanvas, 4}, {kMenu, 1}};
  EXPECT_EQ(RouteMismatches(d, unknown), (Lines{
                                             "a route names menu item 3, which the window has not",
                                             "a route names widget 2, which the window has not",
                                             "a route names canvas 4, which the window has not",
                                             "menu item 1 is routed twice",
                                         }));
}

}  // namespace
}  // namespace gw
