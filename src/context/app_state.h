#pragma once

#include <array>
#include <optional>
#include <string>

#include "context/hit_regions.h"
#include "stores/colour_registers.h"
#include "stores/display_mode.h"
#include "stores/font_file_names.h"
#include "stores/font_store.h"
#include "stores/glyph_range.h"
#include "stores/map_rect.h"
#include "stores/palette.h"
#include "stores/set_store.h"
#include "stores/view_history.h"
#include "stores/view_map.h"
#include "stores/view_session.h"
#include "ui/event.h"

namespace gw {

constexpr int kOn = 1;  // on/off settings are kept as 1 and 2
constexpr int kOff = 2;
constexpr int kUndoEntries = 65;
constexpr int kUndoLevels = 63;
constexpr int kAnimTimer = 125;
constexpr int kAnimTimerMs = 250;

// Everything the program keeps: the stores, the current selections, the settings and counters,
// and the handles of the open windows. One instance lives from start-up to exit; tests make a
// fresh one per case.
struct AppState {
  AppState();  // every store and setting at its start value

  // Stores.
  FontStore fonts;
  RawFont rawFont{};  // RawFontBuffer: staging area of every font transfer
  SetStore sets;
  SetCells setCopyBuffer{};
  ViewMap view;
  ColourRegisters colours;
  SlotColours slotColours;
  // The palette the display colours are taken from; built-in unless one is chosen.
  PaletteChoice palette;
  FontFileNames fontNames;
  GlyphGrid glyphClipboard;
  std::array<GlyphGrid, kUndoEntries> undoStore{};
  int undoCount = 0;
  // What undo took back, newest last; redo puts it back. Undo levels and redo levels together
  // never exceed kUndoLevels, since a new painting step empties this.
  std::array<GlyphGrid, kUndoLevels> redoStore{};
  int redoCount = 0;
  // A range copy is one undo level too: its entry holds the glyphs it overwrote (the grid of
  // the same entry is not used), and its redo level the glyphs undo took back.
  std::array<std::optional<GlyphRangeStep>, kUndoEntries> undoRanges{};
  std::array<std::optional<GlyphRangeStep>, kUndoLevels> redoRanges{};
  HitRegionTable regions;

  // Selections and settings.
  int currentSlot = 1;
  int currentSet = 1;
  int editedGlyph = 1;
  int selectedGlyph = 1;
  DisplayMode displayMode = DisplayMode::Font;
  ScreenMode screenMode = kAsDisplayMode;  // the view's
  DrawMode drawMode = DrawMode::Normal;
  int setEditorGrid = kOn;
  int setPreviewGrid = kOn;
  int drawOnSet = kOn;
  ButtonRegisters buttons;
  int heldRowKey = 0;
  int paintGuard = 0;
  int clickSkip = 0;
  AnimationState animation;
  std::string projectPath;
  // The project file that work brought back after a crash belonged to; ProjectPath stays empty
  // after a restore, so that the next save asks, and its dialog offers this name.
  std::string restoredProjectPath;

  // Settings of tool windows, kept while they are closed.
  int viewGrid = kOff;
  int viewSetDraw = kOff;
  int viewOnTop = kOff;
  ExportRegion exportRegion;
  // The view editor's own undo, apart from the glyph undo; its copied cells; what it is doing.
  ViewHistory viewHistory;
  MapClip viewClip;
  ViewEditSession viewEdit;
  int dualFirstSlot = 1;
  int viewerFirstSet = 1;

  // Open windows; 0 while closed.
  ui::WindowId mainWindow = 0;
  ui::WindowId setsViewer = 0;
  ui::WindowId viewEditor = 0;
  ui::WindowId viewExport = 0;
  ui::WindowId dualViewer = 0;
  ui::WindowId atariPreview = 0;
  bool ViewEditorOpen() const { return viewEditor != 0; }
  bool SetsViewerOpen() const { return setsViewer != 0; }
  bool DualViewerOpen() const { return dualViewer != 0; }
};

// The ANTIC mode the view shows its cells in, as its screen mode and the display mode choose.
inline const AnticMode& ShownMode(const AppState& st) {
  return ShownMode(st.displayMode, st.screenMode);
}

// Copies the six display colours into the current font slot's entry of SlotColours.
void StoreSlotColours(AppState& st);

// On a change of font slot: keeps the six display colours in fromSlot's entry and takes
// toSlot's entry as the display colours. Nothing is redrawn. Slots outside 1-10 change nothing.
void ExchangeSlotColours(AppState& st, int fromSlot, int toSlot);

}  // namespace gw
