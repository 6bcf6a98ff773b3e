#include "app/recovery.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "colour/colour_panel.h"
#include "context/font_slot.h"
#include "context/main_window.h"
#include "files/atomic_save.h"
#include "files/file_name.h"
#include "files/quoted_text.h"
#include "files/read_file.h"
#include "formats/project_format.h"
#include "project/project_file.h"

namespace gw {

namespace {

// A copy read back whole: the project and the side file that goes with it.
struct LeftCopy {
  Project project;
  RecoverySide side;
};

// nullopt when the side file is missing or foreign, or the project copy it names is not the
// one it was written with.
std::optional<LeftCopy> ReadLeftCopy(const RecoveryClaim& claim) {
  const auto sideBytes = ReadFileStart(claim.SidePath(), kRecoverySideMaxSize + 1);
  if (!sideBytes) return std::nullopt;
  std::optional<RecoverySide> side = DecodeRecoverySide(*sideBytes);
  if (!side) return std::nullopt;
  const auto bytes = ReadFileStart(claim.ProjectPath(side->projectCopy), kProjectReadSize + 1);
  if (!bytes || bytes->size() != side->projectSize || RecoveryHash(*bytes) != side->projectHash)
    return std::nullopt;
  std::optional<Project> project = DecodeProject(*bytes);
  if (!project) return std::nullopt;
  return LeftCopy{std::move(*project), std::move(*side)};
}

// The project copy worth keeping: the one the side file names, else the newer one there is.
std::string KeptProjectCopy(const RecoveryClaim& claim) {
  if (const auto bytes = ReadFileStart(claim.SidePath(), kRecoverySideMaxSize + 1))
    if (const auto side = DecodeRecoverySide(*bytes))
      if (FileWrittenAt(claim.ProjectPath(side->projectCopy)))
        return claim.ProjectPath(side->projectCopy);
  const auto first = FileWrittenAt(claim.ProjectPath(0));
  const auto second = FileWrittenAt(claim.ProjectPath(1));
  if (!first && !second) return {};
  return !second || (first && *first >= *second) ? claim.ProjectPath(0) : claim.ProjectPath(1);
}

// Moves the copy's project bytes aside where "Open project" finds them and removes the rest;
// the new name, or empty when there was nothing to keep or it could not be moved (then the
// copy stays as it is for the next start).
std::string SetAside(RecoveryClaim& claim) {
  const std::string kept = KeptProjectCopy(claim);
  if (kept.empty()) {
    claim.Remove();
    return {};
  }
  const std::string moved = MoveAside(kept, FileWrittenAt(kept).value_or(0));
  if (!moved.empty()) claim.Remove();
  return moved;
}

std::string LocalTime(std::time_t when) {
  std::tm local{};
  char text[32] = "";
  if (::localtime_r(&when, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

void Restore(App& app, const LeftCopy& copy) {
  AppState& st = app.st;
  const RecoverySide& side = copy.side;
  ShowProject(app, copy.project);
  st.restoredProjectPath = side.projectPath;
  for (int s = 1; s <= kSlots; ++s) st.fontNames[s].path = side.fontPaths[s];
  st.exportRegion = side.exportRegion;
  if (side.currentSlot != st.currentSlot) SelectSlot(app, side.currentSlot);
  // The mode button's own change, so that the button and the mouse buttons' registers follow.
  if (side.displayMode != st.displayMode) ChangeDisplayMode(app);
  st.screenMode = side.screenMode;
  RefreshColourPanel(app);
  const std::string name = FileNamePart(side.projectPath, kFolderSeparator);
  app.gui.SetStatusText(
      st.mainWindow, mw::kProjectField,
      "Project: " + (name.empty() ? "" : name + " ") + "(work restored, not saved yet)");
  RedrawAll(app);
}

}  // namespace

namespace {

// The side file's fields of the state (those that pair it with its project copy left at 0).
RecoverySide SideOf(const AppState& st) {
  RecoverySide side;
  side.currentSlot = st.currentSlot;
  side.displayMode = st.displayMode;
  side.screenMode = st.screenMode;
  side.exportRegion = st.exportRegion;
  side.projectPath = st.projectPath.empty() ? st.restoredProjectPath : st.projectPath;
  for (int s = 1; s <= kSlots; ++s) side.fontPaths[s] = st.fontNames[s].path;
  return side;
}

}  // namespace

RecoverySnapshot SnapshotOf(const AppState& st) {
  return {EncodeProject(ProjectStoresOf(st)), SideOf(st)};
}

RecoveryKeeper::RecoveryKeeper(std::string folder, RecoveryTiming timing, std::ostream& warnings)
    : folder(std::move(folder)), timing(timing), warnings(&warnings) {}

void RecoveryKeeper::Refused(const PrivateFolder& checked) {
  if (warned) return;
  warned = true;
  *warnings << "glyphwright: no copy of unsaved work is kept for recovery: " << folder << " "
            << checked.problem << "\n";
}

bool RecoveryKeeper::FolderIsPrivate() {
  if (folder.empty()) return false;
  const PrivateFolder checked = CheckPrivateFolder(folder);
  if (checked.kind == PrivateFolder::Kind::Refused) Refused(checked);
  return static_cast<bool>(checked);
}

void RecoveryKeeper::Settle(const AppState& st) {
  if (folder.empty()) return;
  settled = SnapshotOf(st);
  seen = settled;
  encodedFrom.Take(st);
  pendingSince = -1;
}

void RecoveryKeeper::Adopt(RecoveryClaim left, int projectCopy, const AppState& st) {
  claim = std::move(left);
  copy = projectCopy;
  Settle(st);
}

int RecoveryKeeper::Idle(const AppState& st, std::int64_t now) {
  if (folder.empty()) return -1;
  if (looked && now - lastLook < timing.checkMs)
    return static_cast<int>(lastLook + timing.checkMs - now);
  looked = true;
  lastLook = now;
  // Encoding the project is the dear part of a look; stores as they were at the last encoding
  // give the bytes they gave then.
  RecoverySide side = SideOf(st);
  bool changed = !(side == seen.side);
  if (!encodedFrom.Same(st)) {
    std::vector<std::uint8_t> project = EncodeProject(ProjectStoresOf(st));
    ++encodings;
    encodedFrom.Take(st);
    if (project != seen.project) {
      seen.project = std::move(project);
      changed = true;
    }
  }
  if (changed) {
    seen.side = std::move(side);
    lastChange = now;
  }
  if (seen == settled) {
    pendingSince = -1;
    return -1;
  }
  if (pendingSince < 0) pendingSince = lastChange;
  if (now - lastChange >= timing.quietMs || now - pendingSince >= timing.longestMs) {
    if (Write(seen))
      ++writes;
    else
      ++failures;
    settled = seen;
    pendingSince = -1;
    return -1;
  }
  return static_cast<int>(std::min(lastChange + timing.quietMs, pendingSince + timing.longestMs) -
                          now);
}

namespace {

// True when the two stores hold the same bytes: for stores of plain numbers, whose every byte is
// part of their value.
template <typename T>
bool SameBytes(const T& a, const T& b) {
  static_assert(std::has_unique_object_representations_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void RecoveryKeeper::EncodedStores::Take(const AppState& st) {
  fonts = st.fonts;
  sets = st.sets;
  colours = st.colours;
  view = st.view;
  slotColours = st.slotColours;
  for (int s = 1; s <= kSlots; ++s) fontNames[s] = st.fontNames[s].shortName;
  currentSlot = st.currentSlot;
  valid = true;
}

bool RecoveryKeeper::EncodedStores::Same(const AppState& st) const {
  if (!valid || currentSlot != st.currentSlot || !SameBytes(fonts, st.fonts) ||
      !SameBytes(sets, st.sets) || !SameBytes(colours, st.colours) || !SameBytes(view, st.view) ||
      !SameBytes(slotColours, st.slotColours))
    return false;
  for (int s = 1; s <= kSlots; ++s)
    if (fontNames[s] != st.fontNames[s].shortName) return false;
  return true;
}

bool RecoveryKeeper::Write(const RecoverySnapshot& snap) {
  if (!claim.Held()) {
    if (const PrivateFolder made = MakePrivateFolder(folder); !made) {
      Refused(made);
      return false;
    }
    claim = RecoveryClaim::Make(folder);
    if (!claim.Held()) return false;
  }
  // The project copy first, into the one the side file does not name: until the new side file
  // is in place, the old one still pairs with the bytes it was written with.
  const int next = 1 - copy;
  if (!SaveFileAtomically(claim.ProjectPath(next), snap.project, SaveMode::Private)) return false;
  RecoverySide side = snap.side;
  side.projectCopy = next;
  side.projectSize = static_cast<std::uint32_t>(snap.project.size());
  side.projectHash = RecoveryHash(snap.project);
  if (!SaveFileAtomically(claim.SidePath(), EncodeRecoverySide(side), SaveMode::Private))
    return false;
  copy = next;
  return true;
}

void RecoveryKeeper::Remove() {
  claim.Remove();
}

bool OfferLeftCopies(App& app, RecoveryKeeper& keeper) {
  if (!keeper.FolderIsPrivate()) return false;
  for (RecoveryClaim& claim : ClaimLeftCopies(keeper.Folder())) {
    const std::optional<LeftCopy> copy = ReadLeftCopy(claim);
    if (!copy) {
      const std::string kept = SetAside(claim);
      if (!kept.empty())
        app.dialogs.Message("Error!",
                            "The work that was not saved could not be restored: its copy is "
                            "damaged.\nIt was kept as " +
                                Quoted(kept));
      continue;
    }
    const std::string when = LocalTime(claim.WrittenAt().value_or(0));
    if (app.dialogs.Question("Restore...", "Restore the work that was not saved (" + when + ")?")) {
      Restore(app, *copy);
      keeper.Adopt(std::move(claim), copy->side.projectCopy, app.st);
      // Older copies wait for the next start.
      return true;
    }
    SetAside(claim);
  }
  return false;
}

}  // namespace gw
