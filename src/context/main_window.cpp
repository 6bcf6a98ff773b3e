/*
 * Describes the main window as plain data: menus, keyboard shortcuts, widgets, status bar and drop
 * endings, gathered by MainWindowDesc into one ui::WindowDesc. Nothing here opens a window or
 * handles an event. Menu entries and shortcuts carry MenuItemId numbers and widgets carry Widget
 * numbers, and these tie the description to the code that acts on it. RouteMismatches can compare
 * such a description with a list of routes.
 */
#include "context/main_window.h"

#include "context/file_kinds.h"

namespace gw {

namespace {

using ui::WidgetDesc;
using ui::WidgetKind;
using K = ui::WidgetKind;

// Takes the description by value and returns it with the background set, so that a coloured text
// box can stay a single entry in the widget list.
WidgetDesc WithBackground(WidgetDesc d, Colour c) {
  d.background = c;
  return d;
}

// The key after \t in a caption is display text; the key itself is listed in Shortcuts under the
// same ID, so a changed key is changed in both places. IDs need not follow the order on screen:
// "Import image..." has 36 yet stands after Previous, which has 10. An item can move within the
// menus as long as it keeps its ID.
std::vector<ui::Menu> Menus() {
  using mw::MenuItemId;
  // The ID -1 is shared by the separators, and RouteMismatches passes over it when it looks for
  // items without a route, so no real item may use it.
  const ui::MenuItem sep{-1, {}};
  // Captions repeat between menus: Copy is kCopyItem under Char but kSetCopyItem under Set, and
  // Next means a font in one menu and a set in another. Only the ID tells the commands apart.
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
        sep,
        {mw::kImportImageItem, "Import image..."},
        sep,
        {mw::kOpenFromDiskItem, "Open from Disk Image..."},
        {mw::kSaveFontToDiskItem, "Save Font to Disk Image..."},
        {mw::kFindFontsItem, "Find Fonts in File..."}}},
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
        {mw::kPasteOrItem, "Paste OR\tCtrl+Shift+V"},
        {mw::kCopyRangeItem, "Copy Range to Slot..."},
        sep,
        {mw::kUndoItem, "Undo\tCtrl+Z"},
        {mw::kRedoItem, "Redo\tCtrl+Y"}}},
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
      {"Palette",
       {{mw::kBuiltInPaletteItem, "Built-in", true, true},
        {mw::kPalPaletteItem, "PAL", true},
        {mw::kNtscPaletteItem, "NTSC", true},
        sep,
        {mw::kLoadPaletteItem, "Load Palette File..."}}},
  };
}

// An item may have more than one key: Redo answers to Ctrl+Y, which its caption shows, and to
// Ctrl+Shift+Z, which no caption shows. V and Ctrl+V are separate rows, for V Mirror and Paste.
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
      {"Ctrl+Shift+V", mw::kPasteOrItem},
      {"PageDown", mw::kNextSetItem},
      {"PageUp", mw::kPrevSetItem},
      {"Ctrl+Z", mw::kUndoItem},
      {"Ctrl+Shift+Z", mw::kRedoItem},
      {"Ctrl+Y", mw::kRedoItem},
  };
}

// The rows follow the Widget enum from 1 to 80, so a widget added or moved here has to be added or
// moved there as well. Order also matters for the option buttons: kNormal opens a group with
// kGroupStart, and kMask comes right after it.
std::vector<WidgetDesc> Widgets() {
  using namespace mw;
  // The sunken canvases with cells are 4 pixels larger each way than the cells LayoutRegions gives
  // them: the glyph editor is 8 * 30 + 4 = 244, the set editor 5 * 80 + 4 = 404, and the overview
  // 31 * 17 + 16 + 4 = 547 across, its last cell having no gap after it. The set preview is not
  // sunken and is exactly 5 * 16 = 80. A new cell size has to be made in both places.
  const unsigned sunken = ui::kSunken;
  const unsigned centred = ui::kCentred;
  // The last argument of the swatches, colour pickers and animation combo boxes names them, since
  // their captions are empty or the same "<". Each picker starts where its swatch ends: 750 + 30 =
  // 780 in the left column, 870 + 30 = 900 in the right.
  return {
      ui::MakeWidget(K::Canvas, kSetEditor, 150, 10, 404, 404, {}, sunken),
      ui::MakeWidget(K::Canvas, kSetPreview, 20, 30, 80, 80),
      ui::MakeWidget(K::Canvas, kOverview, 90, 450, 547, 139, {}, sunken | ui::kTakesFocus),
      ui::MakeWidget(K::Button, kNextSet, 115, 30, 25, 20, ">"),
      ui::MakeWidget(K::Button, kPrevSet, 115, 90, 25, 20, "<"),
      ui::MakeWidget(K::Canvas, kGlyphEditor, 565, 10, 244, 244, {}, sunken),
      ui::MakeWidget(K::Canvas, kSelectedGlyph, 10, 450, 68, 68, {}, sunken),
      ui::MakeWidget(K::Frame, kColourFrame, 690, 290, 240, 150, "Color"),
      ui::MakeWidget(K::Frame, kButtonsFrame, 570, 260, 100, 110, " LMB         RMB"),
      WithBackground(ui::MakeWidget(K::Text, kLmbBox, 580, 290, 30, 70, {}, sunken),
                     Rgb(255, 255, 255)),
      WithBackground(ui::MakeWidget(K::Text, kRmbBox, 630, 290, 30, 70, {}, sunken), Rgb(0, 0, 0)),
      ui::MakeWidget(K::Button, kModeButton, 820, 10, 110, 30, "Change GFX"),
      ui::MakeWidget(K::Button, kRotate, 820, 50, 110, 20, "ROTATE"),
      ui::MakeWidget(K::Button, kShiftDown, 910, 130, 20, 20, "D"),
      ui::MakeWidget(K::Button, kHMirror, 820, 80, 50, 20, "H MIR"),
      ui::MakeWidget(K::Button, kVMirror, 880, 80, 50, 20, "V MIR"),
      ui::MakeWidget(K::Button, kShiftRight, 850, 130, 20, 20, "R"),
      ui::MakeWidget(K::Button, kShiftLeft, 820, 130, 20, 20, "L"),
      ui::MakeWidget(K::Button, kShiftUp, 880, 130, 20, 20, "U"),
      ui::MakeWidget(K::Button, kCopy, 820, 200, 55, 25, "COPY"),
      ui::MakeWidget(K::Button, kPaste, 880, 200, 55, 25, "PASTE"),
      ui::MakeWidget(K::Text, kShiftText, 820, 110, 50, 16, "SHIFT:"),
      ui::MakeWidget(K::Button, kInverse, 820, 165, 55, 25, "INVERSE"),
      ui::MakeWidget(K::Button, kClear, 880, 165, 55, 25, "CLEAR"),
      ui::MakeWidget(K::Button, kSaveSet, 10, 160, 60, 20, "Save SET"),
      ui::MakeWidget(K::Button, kLoadSet, 80, 160, 60, 20, "Load SET"),
      ui::MakeWidget(K::Button, kSaveAllSets, 20, 190, 110, 20, "Save all SET"),
      ui::MakeWidget(K::Button, kLoadAllSets, 20, 220, 110, 20, "Load all SET"),
      ui::MakeWidget(K::Button, kLoadFnt, 675, 450, 90, 20, "Load FNT"),
      ui::MakeWidget(K::Button, kSaveFnt, 675, 480, 90, 20, "Save FNT"),
      ui::MakeWidget(K::Button, kDefaultFont, 675, 550, 90, 40, "Set Default ATARI FONT",
                     ui::kWrap),
      ui::MakeWidget(K::Button, kExportImage, 785, 450, 90, 20, "Export to image", ui::kWrap),
      ui::MakeWidget(K::Button, kExportSource, 785, 480, 90, 20, "Export As..."),
      ui::MakeWidget(K::Button, kSaveRange, 675, 510, 90, 20, "Save range FNT"),
      ui::MakeWidget(K::Canvas, kAnimPreview, 30, 325, 80, 80),
      ui::MakeWidget(K::Button, kStart, 30, 300, 80, 20, "Start"),
      ui::MakeWidget(K::Text, kToText, 60, 280, 20, 15, "TO", centred),
      ui::MakeWidget(K::Frame, kAnimFrame, 2, 255, 138, 160, "Anim SET:"),
      ui::MakeWidget(K::CheckBox, kGridCheck, 565, 405, 100, 20, "Grid ON/OFF", ui::kChecked),
      ui::MakeWidget(K::Button, kPrevFont, 10, 570, 20, 20, "<"),
      ui::MakeWidget(K::Button, kNextFont, 60, 570, 20, 20, ">"),
      WithBackground(ui::MakeWidget(K::Text, kFontLabel, 33, 570, 25, 20, "1", centred | sunken),
                     Rgb(128, 255, 128)),
      WithBackground(ui::MakeWidget(K::Text, kSetLabel, 115, 60, 23, 20, "1", centred | sunken),
                     Rgb(255, 255, 0)),
      ui::MakeWidget(K::Text, kFontsText, 5, 550, 80, 20, "Fonts (1-10)", centred),
      ui::MakeWidget(K::Text, kLumText, 700, 310, 40, 20, "LUM"),
      ui::MakeWidget(K::Text, kPf0Text, 700, 340, 40, 20, "PF0 - 01"),
      ui::MakeWidget(K::Text, kPf2Text, 700, 370, 40, 20, "PF2 - 11"),
      ui::MakeWidget(K::Text, kBakText, 820, 310, 40, 20, "BAK"),
      ui::MakeWidget(K::Text, kPf1Text, 820, 340, 40, 20, "PF1 - 10"),
      ui::MakeWidget(K::Text, kPf3Text, 820, 370, 40, 20, "PF3 - 11"),
      ui::MakeWidget(K::Button, kLumPicker, 780, 310, 20, 20, "<", 0, "Set color - LUM"),
      ui::MakeWidget(K::Button, kPf0Picker, 780, 340, 20, 20, "<", 0, "Set color - PF0"),
      ui::MakeWidget(K::Button, kPf2Picker, 780, 370, 20, 20, "<", 0, "Set color - PF2"),
      ui::MakeWidget(K::Button, kBakPicker, 900, 310, 20, 20, "<", 0, "Set color - BAK"),
      ui::MakeWidget(K::Button, kPf1Picker, 900, 340, 20, 20, "<", 0, "Set color - FP1"),
      ui::MakeWidget(K::Button, kPf3Picker, 900, 370, 20, 20, "<", 0, "Set color - PF3"),
      ui::MakeWidget(K::Canvas, kLumSwatch, 750, 310, 30, 20, {}, sunken, "Get color - LUM"),
      ui::MakeWidget(K::Canvas, kPf0Swatch, 750, 340, 30, 20, {}, sunken, "Get color - PF0"),
      ui::MakeWidget(K::Canvas, kPf2Swatch, 750, 370, 30, 20, {}, sunken, "Get color - PF2"),
      ui::MakeWidget(K::Canvas, kBakSwatch, 870, 310, 30, 20, {}, sunken, "Get color - BAK"),
      ui::MakeWidget(K::Canvas, kPf1Swatch, 870, 340, 30, 20, {}, sunken, "Get color - FP1"),
      ui::MakeWidget(K::Canvas, kPf3Swatch, 870, 370, 30, 20, {}, sunken, "Get color - PF3"),
      ui::MakeWidget(K::Button, kLoadColours, 740, 410, 80, 20, "Load Colors"),
      ui::MakeWidget(K::Button, kSaveColours, 840, 410, 80, 20, "Save Colors"),
      ui::MakeWidget(K::OptionButton, kNormal, 140, 420, 70, 20, "Normal",
                     ui::kChecked | ui::kGroupStart),
      ui::MakeWidget(K::OptionButton, kMask, 210, 420, 60, 20, "Mask"),
      ui::MakeWidget(K::Text, kClickedLabel, 10, 520, 70, 20, {}, centred),
      ui::MakeWidget(K::Text, kModeText, 90, 422, 40, 20, "Mode:"),
      ui::MakeWidget(K::Button, kViewEditorButton, 810, 560, 120, 30, "View Editor >>>"),
      ui::MakeWidget(K::Button, kSetCopy, 10, 120, 35, 20, "Copy"),
      ui::MakeWidget(K::Button, kSetPaste, 52, 120, 35, 20, "Paste"),
      ui::MakeWidget(K::CheckBox, kDrawOnSetCheck, 565, 380, 90, 20, "Draw on SET", ui::kChecked),
      ui::MakeWidget(K::ComboBox, kAnimStop, 90, 275, 40, 20, {}, 0, "Anim stop"),
      ui::MakeWidget(K::ComboBox, kAnimStart, 10, 275, 40, 20, {}, 0, "Anim start"),
      ui::MakeWidget(K::Frame, kSetFrame, 5, 10, 140, 240, "SET (1-100):"),
      ui::MakeWidget(K::Text, kEditedLabel, 730, 260, 80, 20, {}, centred | sunken),
      ui::MakeWidget(K::Button, kSetsViewerButton, 100, 120, 40, 30, "Sets Viewer", ui::kWrap),
      ui::MakeWidget(K::Button, kDualViewerButton, 810, 520, 120, 30, "Dual Font Viewer"),
      ui::MakeWidget(K::Canvas, kClipboardSwatch, 910, 230, 20, 20, {}, sunken),
      ui::MakeWidget(K::Text, kCopyBufferText, 830, 232, 80, 20, "Copy buffer >"),
  };
}

}  // namespace

// Reads no program state, so the captions and status texts are starting values that later calls
// such as ShowFontName replace.
ui::WindowDesc MainWindowDesc() {
  ui::WindowDesc d;
  d.title = kMainTitle;
  d.x = 100;
  d.y = 100;
  // The widgets reach x 935 (kPaste, kClear) and y 590 (kDefaultFont), so one placed further out
  // needs a larger window.
  d.width = 945;
  d.height = 645;
  d.centred = true;
  d.minimiseButton = true;
  // The fields stand in the order of StatusField, and statusTexts runs parallel to them, so a new
  // field needs an entry in both and a number in the enum.
  d.statusFields = {130, 400, 350};
  // ShowFontName replaces the whole text of its field, so it writes the "Font: " prefix again.
  d.statusTexts = {"", "Font: ", "Project: "};
  d.shortcuts = Shortcuts();
  d.menus = Menus();
  d.widgets = Widgets();
  // Taken from the table of file kinds: rows with an opens text, such as .fnt and .proj, are
  // listed, while .png has none and is left out. A new kind the window opens needs no change here.
  d.dropEndings = OpenableEndings();
  return d;
}

}  // namespace gw
