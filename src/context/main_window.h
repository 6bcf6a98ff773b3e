#pragma once

#include "ui/gui.h"

namespace gw {

// Widgets of the main window; the number is the widget's place in creation order.
namespace mw {
enum Widget {
  kSetEditor = 1,
  kSetPreview,
  kOverview,
  kNextSet,
  kPrevSet,
  kGlyphEditor,
  kSelectedGlyph,
  kColourFrame,
  kButtonsFrame,
  kLmbBox,
  kRmbBox,
  kModeButton,
  kRotate,
  kShiftDown,
  kHMirror,
  kVMirror,
  kShiftRight,
  kShiftLeft,
  kShiftUp,
  kCopy,
  kPaste,
  kShiftText,
  kInverse,
  kClear,
  kSaveSet,
  kLoadSet,
  kSaveAllSets,
  kLoadAllSets,
  kLoadFnt,
  kSaveFnt,
  kDefaultFont,
  kExportImage,
  kExportSource,
  kSaveRange,
  kAnimPreview,
  kStart,
  kToText,
  kAnimFrame,
  kGridCheck,
  kPrevFont,
  kNextFont,
  kFontLabel,
  kSetLabel,
  kFontsText,
  kLumText,
  kPf0Text,
  kPf2Text,
  kBakText,
  kPf1Text,
  kPf3Text,
  kLumPicker,
  kPf0Picker,
  kPf2Picker,
  kBakPicker,
  kPf1Picker,
  kPf3Picker,
  kLumSwatch,
  kPf0Swatch,
  kPf2Swatch,
  kBakSwatch,
  kPf1Swatch,
  kPf3Swatch,
  kLoadColours,
  kSaveColours,
  kNormal,
  kMask,
  kClickedLabel,
  kModeText,
  kViewEditorButton,
  kSetCopy,
  kSetPaste,
  kDrawOnSetCheck,
  kAnimStop,
  kAnimStart,
  kSetFrame,
  kEditedLabel,
  kSetsViewerButton,
  kDualViewerButton,
  kClipboardSwatch,
  kCopyBufferText,
  kWidgetCount = kCopyBufferText
};

// Menu items; shortcuts raise the same numbers.
enum MenuItemId {
  kOpenProject = 0,
  kSaveProject,
  kSaveProjectAs,
  kAbout,
  kExit,
  kLoadFont,
  kSaveFont,
  kSaveFontRange,
  kDefaultAtariFont,
  kNextFontItem,
  kPrevFontItem,
  kRotateItem,
  kHMirrorItem,
  kVMirrorItem,
  kShiftLeftItem,
  kShiftRightItem,
  kShiftUpItem,
  kShiftDownItem,
  kInverseItem,
  kClearItem,
  kCopyItem,
  kPasteItem,
  kSetGridItem,
  kNextSetItem,
  kPrevSetItem,
  kLoadSetItem,
  kSaveSetItem,
  kLoadAllSetsItem,
  kSaveAllSetsItem,
  kSetCopyItem,
  kSetPasteItem,
  kSetClearItem,
  kSetClearBitsItem,
  kExportSetBinItem,
  kUndoItem,
  kRedoItem,
  kImportImageItem = 36,  // the end of the Font menu's designed items
  // The Palette menu, after the others.
  kBuiltInPaletteItem = 37,
  kPalPaletteItem,
  kNtscPaletteItem,
  kLoadPaletteItem,
  kPasteOrItem = 41,      // the Char menu, after Paste
  kCopyRangeItem = 42,
  // Disk images, programs and memory dumps, after Import image... in the Font menu.
  kOpenFromDiskItem = 43,
  kSaveFontToDiskItem = 44,
  kFindFontsItem = 45,
};

// Status bar fields.
enum StatusField { kGlyphField = 0, kFontField = 1, kProjectField = 2 };
}  // namespace mw

constexpr const char* kMainTitle = "Glyphwright (ver$ 1.20 - 2018)";

// The main window: title, size, shortcuts, status bar, menu and its 80 widgets.
ui::WindowDesc MainWindowDesc();

}  // namespace gw
