/*
 * Describes the main window as plain data: its title, size, status fields, menus, shortcuts and
 * widgets. Small helpers build the lists, and MainWindowDesc gathers them into one description for
 * its caller; nothing here opens a window or handles an event. What ties the entries to behaviour
 * is their ids: an id set here comes back in events, and the main window's dispatch routes on it.
 * The functions keep no state, so each call builds a fresh description.
 */
#include "app/main_window.h"

namespace gw {

namespace {

using ui::WidgetDesc;
using ui::WidgetKind;
using K = ui::WidgetKind;

// Makes one row of the widget table. The trailing arguments are positional, so a row with a
// tooltip must spell out its flags even when it has none, as the colour pickers do with 0, and a
// canvas with flags passes {} as its caption. The background isn't a parameter and keeps the
// default of WidgetDesc; WithBackground changes it.
WidgetDesc W(K kind, int id, int x, int y, int w, int h, std::string caption = {},
             unsigned flags = 0, std::string tooltip = {}) {
  WidgetDesc d;
  d.kind = kind;
  d.id = id;
  d.x = x;
  d.y = y;
  d.width = w;
  d.height = h;
  // The strings arrive by value, so they can be moved into the description instead of being copied
  // again.
  d.caption = std::move(caption);
  // Flags are bits joined with |, for example centred | sunken for the font number label.
  d.flags = flags;
  d.tooltip = std::move(tooltip);
  return d;
}

// Takes the description by value and hands back the changed one, so it can wrap a W(...) call
// inside the table. Four rows use it: the two mouse button boxes and the font and set number
// labels.
WidgetDesc WithBackground(WidgetDesc d, Colour c) {
  d.background = c;
  return d;
}

// The text after \t in a label names a key but binds nothing; the binding is the entry in
// Shortcuts(). Change a key in both places, or the menu will show one that does something else.
std::vector<ui::Menu> Menus() {
  using mw::MenuItemId;
  // One value serves for all the dividing lines: the list copies it wherever it is named. Its id
  // of -1 belongs to no command.
  const ui::MenuItem sep{-1, {}};
  return {
      {"Project",
       {{mw::kOpenProject, "Open..."},
        {mw::kSaveProject, "Save\tF5"},
        {mw::kSaveProjectAs, "Save As..."},
        sep,
        {mw::kAbout, "About"},
        {mw::kExit, "Exit"}}},
      {"Font",
       {{mw::kLoadFont, "Load Font"},
        {mw::kSaveFont, "Save Font"},
        {mw::kSaveFontRange, "Save range Font"},
        sep,
        {mw::kDefaultAtariFont, "Default Atari Font"},
        sep,
        {mw::kNextFontItem, "Next"},
        {mw::kPrevFontItem, "Previous"},
        sep}},
      {"Char",
       {{mw::kRotateItem, "Rotate\tR"},
        {mw::kHMirrorItem, "H Mirror\tH"},
        {mw::kVMirrorItem, "V Mirror\tV"},
        {mw::kShiftLeftItem, "Shift left\tShift+Left"},
        {mw::kShiftRightItem, "Shift Right\tShift+Right"},
        {mw::kShiftUpItem, "Shift Up\tShift+Up"},
        {mw::kShiftDownItem, "Shift Down\tShift+Down"},
        {mw::kInverseItem, "Inverse\tI"},
        {mw::kClearItem, "Clear\tDelete"},
        {mw::kCopyItem, "Copy\tCtrl+C"},
        {mw::kPasteItem, "Paste\tCtrl+V"},
        sep,
        {mw::kUndoItem, "Undo\tCtrl+Z"}}},
      {"Set",
       {{mw::kSetGridItem, "Grid ON/OFF"},
        sep,
        {mw::kNextSetItem, "Next\tPageDown"},
        {mw::kPrevSetItem, "Previous\tPageUp"},
        sep,
        {mw::kLoadSetItem, "Load Set"},
        {mw::kSaveSetItem, "Save Set"},
        {mw::kLoadAllSetsItem, "Load all Set"},
        {mw::kSaveAllSetsItem, "Save all Set"},
        sep,
        {mw::kSetCopyItem, "Copy"},
        {mw::kSetPasteItem, "Paste"},
        {mw::kSetClearItem, "Clear"},
        {mw::kSetClearBitsItem, "Clear bits"},
        sep,
        {mw::kExportSetBinItem, "Export Set to bin..."}}},
  };
}

// Each entry carries the id of a menu item, so the key and the menu choice arrive as the same
// command: R and Char > Rotate both give kRotateItem, while the ROTATE button has an id of its
// own, kRotate. Ctrl+C and Ctrl+V belong to the Char menu's Copy and Paste; the Set menu's items
// of the same names have other ids and no key.
std::vector<ui::Shortcut> Shortcuts() {
  return {
      {"F5", mw::kSaveProject},
      {"R", mw::kRotateItem},
      {"H", mw::kHMirrorItem},
      {"V", mw::kVMirrorItem},
      {"Shift+Left", mw::kShiftLeftItem},
      {"Shift+Right", mw::kShiftRightItem},
      {"Shift+Up", mw::kShiftUpItem},
      {"Shift+Down", mw::kShiftDownItem},
      {"I", mw::kInverseItem},
      {"Delete", mw::kClearItem},
      {"Ctrl+C", mw::kCopyItem},
      {"Ctrl+V", mw::kPasteItem},
      {"PageDown", mw::kNextSetItem},
      {"PageUp", mw::kPrevSetItem},
      {"Ctrl+Z", mw::kUndoItem},
  };
}

// Positions count from the window, not from the surrounding frame: the colour frame starts at x
// 690 and its LUM label stands at 700. Moving a frame therefore means moving everything inside it
// too. Neighbours are also placed by hand: the LUM swatch at 750 is 30 wide, so its picker button
// sits at 780.
std::vector<WidgetDesc> Widgets() {
  using namespace mw;
  const unsigned sunken = ui::kSunken;
  const unsigned centred = ui::kCentred;
  // Normal carries kGroupStart and Mask follows it without the flag, which puts both option
  // buttons in one group; keep them in this order. The kChecked flags give the state shown when
  // the window opens.
  return {
      W(K::Canvas, kSetEditor, 150, 10, 404, 404, {}, sunken),
      W(K::Canvas, kSetPreview, 20, 30, 80, 80),
      W(K::Canvas, kOverview, 90, 450, 547, 139, {}, sunken | ui::kTakesFocus),
      W(K::Button, kNextSet, 115, 30, 25, 20, ">"),
      W(K::Button, kPrevSet, 115, 90, 25, 20, "<"),
      W(K::Canvas, kGlyphEditor, 565, 10, 244, 244, {}, sunken),
      W(K::Canvas, kSelectedGlyph, 10, 450, 68, 68, {}, sunken),
      W(K::Frame, kColourFrame, 690, 290, 240, 150, "Color"),
      W(K::Frame, kButtonsFrame, 570, 260, 100, 110, " LMB         RMB"),
      WithBackground(W(K::Text, kLmbBox, 580, 290, 30, 70, {}, sunken), Rgb(255, 255, 255)),
      WithBackground(W(K::Text, kRmbBox, 630, 290, 30, 70, {}, sunken), Rgb(0, 0, 0)),
      W(K::Button, kModeButton, 820, 10, 110, 30, "Change GFX"),
      W(K::Button, kRotate, 820, 50, 110, 20, "ROTATE"),
      W(K::Button, kShiftDown, 910, 130, 20, 20, "D"),
      W(K::Button, kHMirror, 820, 80, 50, 20, "H MIR"),
      W(K::Button, kVMirror, 880, 80, 50, 20, "V MIR"),
      W(K::Button, kShiftRight, 850, 130, 20, 20, "R"),
      W(K::Button, kShiftLeft, 820, 130, 20, 20, "L"),
      W(K::Button, kShiftUp, 880, 130, 20, 20, "U"),
      W(K::Button, kCopy, 820, 200, 55, 25, "COPY"),
      W(K::Button, kPaste, 880, 200, 55, 25, "PASTE"),
      W(K::Text, kShiftText, 820, 110, 50, 16, "SHIFT:"),
      W(K::Button, kInverse, 820, 165, 55, 25, "INVERSE"),
      W(K::Button, kClear, 880, 165, 55, 25, "CLEAR"),
      W(K::Button, kSaveSet, 10, 160, 60, 20, "Save SET"),
      W(K::Button, kLoadSet, 80, 160, 60, 20, "Load SET"),
      W(K::Button, kSaveAllSets, 20, 190, 110, 20, "Save all SET"),
      W(K::Button, kLoadAllSets, 20, 220, 110, 20, "Load all SET"),
      W(K::Button, kLoadFnt, 675, 450, 90, 20, "Load FNT"),
      W(K::Button, kSaveFnt, 675, 480, 90, 20, "Save FNT"),
      W(K::Button, kDefaultFont, 675, 550, 90, 40, "Set Default ATARI FONT", ui::kWrap),
      W(K::Button, kExportImage, 785, 450, 90, 20, "Export to image", ui::kWrap),
      W(K::Button, kExportSource, 785, 480, 90, 20, "Export As..."),
      W(K::Button, kSaveRange, 675, 510, 90, 20, "Save range FNT"),
      W(K::Canvas, kAnimPreview, 30, 325, 80, 80),
      W(K::Button, kStart, 30, 300, 80, 20, "Start"),
      W(K::Text, kToText, 60, 280, 20, 15, "TO", centred),
      W(K::Frame, kAnimFrame, 2, 255, 138, 160, "Anim SET:"),
      W(K::CheckBox, kGridCheck, 565, 405, 100, 20, "Grid ON/OFF", ui::kChecked),
      W(K::Button, kPrevFont, 10, 570, 20, 20, "<"),
      W(K::Button, kNextFont, 60, 570, 20, 20, ">"),
      WithBackground(W(K::Text, kFontLabel, 33, 570, 25, 20, "1", centred | sunken),
                     Rgb(128, 255, 128)),
      WithBackground(W(K::Text, kSetLabel, 115, 60, 23, 20, "1", centred | sunken),
                     Rgb(255, 255, 0)),
      W(K::Text, kFontsText, 5, 550, 80, 20, "Fonts (1-10)", centred),
      W(K::Text, kLumText, 700, 310, 40, 20, "LUM"),
      W(K::Text, kPf0Text, 700, 340, 40, 20, "PF0 - 01"),
      W(K::Text, kPf2Text, 700, 370, 40, 20, "PF2 - 11"),
      W(K::Text, kBakText, 820, 310, 40, 20, "BAK"),
      W(K::Text, kPf1Text, 820, 340, 40, 20, "PF1 - 10"),
      W(K::Text, kPf3Text, 820, 370, 40, 20, "PF3 - 11"),
      W(K::Button, kLumPicker, 780, 310, 20, 20, "<", 0, "Set color - LUM"),
      W(K::Button, kPf0Picker, 780, 340, 20, 20, "<", 0, "Set color - PF0"),
      W(K::Button, kPf2Picker, 780, 370, 20, 20, "<", 0, "Set color - PF2"),
      W(K::Button, kBakPicker, 900, 310, 20, 20, "<", 0, "Set color - BAK"),
      W(K::Button, kPf1Picker, 900, 340, 20, 20, "<", 0, "Set color - FP1"),
      W(K::Button, kPf3Picker, 900, 370, 20, 20, "<", 0, "Set color - PF3"),
      W(K::Canvas, kLumSwatch, 750, 310, 30, 20, {}, sunken, "Get color - LUM"),
      W(K::Canvas, kPf0Swatch, 750, 340, 30, 20, {}, sunken, "Get color - PF0"),
      W(K::Canvas, kPf2Swatch, 750, 370, 30, 20, {}, sunken, "Get color - PF2"),
      W(K::Canvas, kBakSwatch, 870, 310, 30, 20, {}, sunken, "Get color - BAK"),
      W(K::Canvas, kPf1Swatch, 870, 340, 30, 20, {}, sunken, "Get color - FP1"),
      W(K::Canvas, kPf3Swatch, 870, 370, 30, 20, {}, sunken, "Get color - PF3"),
      W(K::Button, kLoadColours, 740, 410, 80, 20, "Load Colors"),
      W(K::Button, kSaveColours, 840, 410, 80, 20, "Save Colors"),
      W(K::OptionButton, kNormal, 140, 420, 70, 20, "Normal", ui::kChecked | ui::kGroupStart),
      W(K::OptionButton, kMask, 210, 420, 60, 20, "Mask"),
      W(K::Text, kClickedLabel, 10, 520, 70, 20, {}, centred),
      W(K::Text, kModeText, 90, 422, 40, 20, "Mode:"),
      W(K::Button, kViewEditorButton, 810, 560, 120, 30, "View Editor >>>"),
      W(K::Button, kSetCopy, 10, 120, 35, 20, "Copy"),
      W(K::Button, kSetPaste, 52, 120, 35, 20, "Paste"),
      W(K::CheckBox, kDrawOnSetCheck, 565, 380, 90, 20, "Draw on SET", ui::kChecked),
      W(K::ComboBox, kAnimStop, 90, 275, 40, 20, {}, 0, "Anim stop"),
      W(K::ComboBox, kAnimStart, 10, 275, 40, 20, {}, 0, "Anim start"),
      W(K::Frame, kSetFrame, 5, 10, 140, 240, "SET (1-100):"),
      W(K::Text, kEditedLabel, 730, 260, 80, 20, {}, centred | sunken),
      W(K::Button, kSetsViewerButton, 100, 120, 40, 30, "Sets Viewer", ui::kWrap),
      W(K::Button, kDualViewerButton, 810, 520, 120, 30, "Dual Font Viewer"),
      W(K::Canvas, kClipboardSwatch, 910, 230, 20, 20, {}, sunken),
      W(K::Text, kCopyBufferText, 830, 232, 80, 20, "Copy buffer >"),
  };
}

}  // namespace

ui::WindowDesc MainWindowDesc() {
  ui::WindowDesc d;
  d.title = kMainTitle;
  d.x = 100;
  d.y = 100;
  // The rightmost widgets, PASTE and CLEAR, end at 880 + 55 = 935, which leaves 10 to spare.
  d.width = 945;
  // The lowest widgets end at 590, for example the default font button at 550 + 40.
  d.height = 645;
  d.centred = true;
  d.minimiseButton = true;
  // Fields and texts are matched by position, so a field added here needs a text at the same place
  // below.
  d.statusFields = {130, 400, 350};
  // Later updates replace a field's whole text, so code that shows a project name repeats the
  // "Project: " prefix. Change the wording there as well.
  d.statusTexts = {"", "Font: ", "Project: "};
  d.shortcuts = Shortcuts();
  d.menus = Menus();
  d.widgets = Widgets();
  return d;
}

}  // namespace gw
