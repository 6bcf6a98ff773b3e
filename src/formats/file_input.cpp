/*
 * Turns a file's bytes into a change of the program's state, in two steps. DecodeInput finds the
 * kind's reader through ReaderOf; the reader decodes and checks the bytes at once and returns
 * either a refusal or an InputChange, whose function captures the decoded data by value. The
 * AppState is touched only when that function runs, so a refused file changes nothing.
 */
#include "formats/file_input.h"

#include <algorithm>
#include <utility>

#include "context/font_slot.h"
#include "files/file_name.h"
#include "formats/atari_screen_file.h"
#include "formats/colour_file.h"
#include "formats/dual_font_file.h"
#include "formats/font_file.h"
#include "formats/project_format.h"
#include "formats/screen_mode_field.h"
#include "formats/screen_picture.h"
#include "formats/set_file.h"
#include "formats/view_file.h"
#include "pictures/font_sheet_reader.h"
#include "pictures/screen_picture_reader.h"
#include "stores/atari_palette.h"
#include "stores/display_mode.h"

namespace gw {

namespace {

Result<InputChange> Font(std::span<const std::uint8_t> bytes, const InputPlace& place) {
  const RawFont font = DecodeFontFile(bytes);
  // The slot is the one `place` named at decoding, whatever slot is current when the change runs.
  // st.rawFont is set too, and UnpackFont fills the slot from it.
  return InputChange([font, slot = place.slot, path = place.path](AppState& st) {
    st.rawFont = font;
    st.fontNames[slot] = {FileNamePart(path, kFolderSeparator), path};
    UnpackFont(st.fonts, slot, st.rawFont);
  });
}

Result<InputChange> DualFontFile(std::span<const std::uint8_t> bytes, const InputPlace& place) {
  const DualFont font = DecodeDualFontFile(bytes);
  // Fills two neighbouring slots, so place.slot + 1 has to be a slot too. From slot 3 they are
  // named Font_3.fnt and Font_4.fnt, with no path, and st.rawFont ends up as the second font.
  return InputChange([font, first = place.slot](AppState& st) {
    for (int i = 0; i < 2; ++i) {
      const int slot = first + i;
      st.fontNames[slot] = {"Font_" + std::to_string(slot) + ".fnt", ""};
      st.rawFont = i == 0 ? font.first : font.second;
      UnpackFont(st.fonts, slot, st.rawFont);
    }
  });
}

Result<InputChange> Set(std::span<const std::uint8_t> bytes, const InputPlace&) {
  const auto cells = DecodeSetFile(bytes);
  if (!cells) return Refuse("This file is not GWR set data!");
  return InputChange([cells = *cells](AppState& st) { st.sets.Set(st.currentSet) = cells; });
}

Result<InputChange> AllSets(std::span<const std::uint8_t> bytes, const InputPlace&) {
  auto sets = DecodeAllSetsFile(bytes);
  if (!sets) return Refuse("This file is not GWR sets data!");
  return InputChange([sets = std::move(*sets)](AppState& st) { st.sets = sets; });
}

Result<InputChange> Colours(std::span<const std::uint8_t> bytes, const InputPlace&) {
  const auto colours = DecodeColourFile(bytes);
  if (!colours) return Refuse("This file is not GWR color data!");
  return InputChange([colours = *colours](AppState& st) {
    // Set before StoreSlotColours, which is given only the state and so has to find the new
    // colours there.
    st.colours = colours;
    StoreSlotColours(st);
  });
}

Result<InputChange> View(std::span<const std::uint8_t> bytes, const InputPlace&) {
  const auto view = DecodeViewFile(bytes);
  if (!view) return Refuse("This file not View Editor data!");
  // The mode and the row fonts are read from the same bytes while they are at hand, and put in
  // place together with the cells; only the cells' decoder can refuse the file.
  return InputChange([view = *view, screen = ViewFileScreenMode(bytes),
                      rows = ViewFileRowFonts(bytes)](AppState& st) {
    st.view = view;
    st.screenMode = screen;
    st.rowFonts = rows;
  });
}

Result<InputChange> ProjectFile(std::span<const std::uint8_t> bytes, const InputPlace&) {
  auto project = DecodeProject(bytes);
  if (!project) return Refuse("This file is not project GWR!");
  return InputChange([project = std::move(*project)](AppState& st) { ApplyProject(st, project); });
}

Result<InputChange> Sheet(std::span<const std::uint8_t> bytes, const InputPlace& place) {
  // Compared by address: a sheet is taken only when the mode being shown is the very object that
  // ModeOf gives for place.mode.
  if (&ShownMode(place.mode, place.screen) != &ModeOf(place.mode))
    return Refuse("A font sheet is read in FONT or GFX mode, not in ANTIC " +
                  std::to_string(place.screen.antic) + ".");
  const Result<SheetFont> sheet = ReadFontSheet(bytes, ModeOf(place.mode), place.colours);
  if (!sheet) return Refuse(sheet.reason());
  return InputChange([font = sheet->font, mode = place.mode, path = place.path](AppState& st) {
    st.displayMode = mode;
    st.rawFont = font;
    // Unlike Font, this fills the slot that is current when the change runs, not place.slot.
    UnpackFont(st.fonts, st.currentSlot, st.rawFont);
    st.fontNames[st.currentSlot] = FontNameOfPicture(path);
  });
}

Result<InputChange> ScreenFile(std::span<const std::uint8_t> bytes, const InputPlace& place) {
  const Result<ScreenRead> read =
      ReadScreenPicture(bytes, ShownMode(place.mode, place.screen), place.colours, place.palette);
  if (!read) return Refuse(read.reason());
  const int fonts = 1 + static_cast<int>(read->screen.moreFonts.size());
  // The slots run from place.slot up to and including kSlots, hence the + 1: starting at kSlots
  // leaves one slot, and a picture of two fonts is refused.
  if (fonts > kSlots - place.slot + 1)
    return Refuse("The picture needs " + std::to_string(fonts) + " fonts, a band of rows each; slots " +
                  std::to_string(place.slot) + "-" + std::to_string(kSlots) + " are " +
                  std::to_string(kSlots - place.slot + 1) + ".");
  // The picture's cells become the export region, as far as a region may reach, so that the
  // Atari program runs the picture at once.
  const ExportRegion cells{0, 0, std::min(read->columns, kViewColumns - 1),
                           std::min(read->rows, kViewRows - 1)};
  return InputChange(
      [screen = read->screen, mode = place.mode, screenMode = place.screen, path = place.path,
       cells](AppState& st) {
        st.displayMode = mode;
        st.screenMode = screenMode;
        ApplyScreen(st, screen);
        st.exportRegion = cells;
        // Names a slot for each font, k = 0 being the current one. The room was checked from
        // place.slot, but currentSlot is read when the change runs, so the bound is tested again.
        for (int k = 0; k <= static_cast<int>(screen.moreFonts.size()); ++k)
          if (st.currentSlot + k <= kSlots)
            st.fontNames[st.currentSlot + k] = FontNameOfPicture(path);
      },
      read->inkHueDiffers ? kInkHueNote : "", fonts);
}

// A screen of another Atari tool, told by the file's ending: its cells from the map's corner,
// which become the export region, its mode the view's, its colour values the registers'.
Result<InputChange> AtariScreen(std::span<const std::uint8_t> bytes, const InputPlace& place) {
  const Result<AtariScreenFile> screen = DecodeAtariScreen(place.path, bytes);
  if (!screen) return Refuse(screen.reason());
  return InputChange([screen = *screen](AppState& st) {
    st.view = screen.view;
    st.screenMode = screen.mode;
    // A region's start plus its size must stay below kViewColumns and kViewRows, so a screen as
    // wide as the map gets a region one column narrower.
    st.exportRegion = {0, 0, std::min(screen.columns, kViewColumns - 1),
                       std::min(screen.rows, kViewRows - 1)};
    if (screen.colours) {
      // The values come as PF0-PF3, then BAK, and this table gives each its register. A file
      // without colours leaves st.colours as it was.
      const int registers[] = {kPf0, kPf1, kPf2, kPf3, kBak};
      for (std::size_t i = 0; i < 5; ++i)
        st.colours[registers[i]] = {(*screen.colours)[i], AtariColour((*screen.colours)[i])};
      StoreSlotColours(st);
    }
  });
}

// How much of a file of each kind is read, and how its bytes are decoded.
struct Reader {
  std::size_t size;
  Result<InputChange> (*decode)(std::span<const std::uint8_t> bytes, const InputPlace& place);
};

Reader ReaderOf(FileKind kind) {
  switch (kind) {
    case FileKind::Font:
      return {kRawFontSize, Font};
    case FileKind::DualFont:
      return {kDualFontFileSize, DualFontFile};
    case FileKind::Set:
      return {kSetFileSize, Set};
    case FileKind::AllSets:
      return {kAllSetsFileSize, AllSets};
    case FileKind::Colours:
      return {kColourFileSize, Colours};
    case FileKind::View:
      return {kViewFileSize + kGwxReadRoom, View};
    case FileKind::Project:
      return {kProjectReadSize, ProjectFile};
    case FileKind::FontSheet:
      return {kMaxSheetFileSize, Sheet};
    case FileKind::ScreenPicture:
      return {kMaxScreenFileSize, ScreenFile};
    // Header and cells make 65543 bytes; the 1 more lets DecodeAtariScreen notice a file that is
    // too long, where a read cut at 65543 would look exact.
    case FileKind::AtariScreen:
      // The largest: an .an4 of 256 x 256 cells, refused whole rather than read in part.
      return {7 + 256 * 256 + 1, AtariScreen};
    // Leads to a size of 0 and a null decoder, which DecodeInput tests before it calls.
    case FileKind::Unknown:
      break;
  }
  return {0, nullptr};
}

}  // namespace

std::size_t InputReadSize(FileKind kind) {
  return ReaderOf(kind).size;
}

Result<InputChange> DecodeInput(FileKind kind, std::span<const std::uint8_t> bytes,
                                const InputPlace& place) {
  const Reader reader = ReaderOf(kind);
  if (!reader.decode) return Refuse("This is none of the program's files.");
  return reader.decode(bytes, place);
}

}  // namespace gw
