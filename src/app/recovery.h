#pragma once

#include <array>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "context/app.h"
#include "files/recovery_files.h"
#include "formats/recovery_side_file.h"

namespace gw {

// When the recovery copy is written, in milliseconds of the program's clock.
struct RecoveryTiming {
  int checkMs = 250;     // the state is compared with the copy at most this often (in the
                         // program, the main window's timer tick spaces the looks instead)
  int quietMs = 1000;    // a copy is written once the work has rested this long,
  int longestMs = 9000;  // or once changes have gone on this long without one
};

// What a copy of the state is made of, and compared by: the project file's bytes and the side
// file's fields (those that pair it with its project copy left at 0).
struct RecoverySnapshot {
  std::vector<std::uint8_t> project;
  RecoverySide side;
  bool operator==(const RecoverySnapshot&) const = default;
};
RecoverySnapshot SnapshotOf(const AppState& st);

// Keeps this program's recovery copy in its folder: whenever the loop is idle it compares the
// state with the last copy, and writes a new one within RecoveryTiming of a change. A failed
// write says nothing; the next change tries again. The folder and the claim on a copy are made
// with the first write, so a run without changes leaves nothing behind. The folder is used only
// while it is private (CheckPrivateFolder); when it is not, no copy is written, and `warnings`
// is told so once, with the reason.
class RecoveryKeeper {
 public:
  // An empty folder keeps no copy.
  explicit RecoveryKeeper(std::string folder, RecoveryTiming timing = {},
                          std::ostream& warnings = std::cerr);

  const std::string& Folder() const { return folder; }
  // The folder is private now (not made when it is missing), with nothing said when it is.
  bool FolderIsPrivate();
  // The state needs no copy as it is now.
  void Settle(const AppState& st);
  // Takes over a copy brought back into the state: its claim, and the project copy its side
  // file names, which the next write leaves alone.
  void Adopt(RecoveryClaim claim, int projectCopy, const AppState& st);
  // The idle handler's work at the time `nowMs`; the answer is the toolkit's IdleHandler's.
  int Idle(const AppState& st, std::int64_t nowMs);
  // The end of a run that ends as it should: the copy and its claim go.
  void Remove();

  int Writes() const { return writes; }
  int FailedWrites() const { return failures; }
  // How often a look encoded the project: only when the stores a project holds (or the current
  // slot) differ from those of the last encoding.
  int Encodings() const { return encodings; }

 private:
  bool Write(const RecoverySnapshot& snapshot);
  void Refused(const PrivateFolder& checked);

  // The stores the last project bytes were encoded from. Comparing them with the state's is
  // a small part of an encoding's work, and it cannot miss a change however it was made.
  struct EncodedStores {
    FontStore fonts;
    SetStore sets;
    ColourRegisters colours;
    ViewMap view;
    SlotColours slotColours;
    std::array<std::string, kSlots + 1> fontNames;
    int currentSlot = 0;
    bool valid = false;
    void Take(const AppState& st);
    bool Same(const AppState& st) const;
  };

  std::string folder;
  RecoveryTiming timing;
  std::ostream* warnings;
  bool warned = false;
  RecoveryClaim claim;
  int copy = 1;  // the project copy the side file names; the next write goes to the other
  RecoverySnapshot settled;  // what was written last, or failed to be
  RecoverySnapshot seen;     // what the last look found
  bool looked = false;
  std::int64_t lastLook = 0;
  std::int64_t lastChange = 0;
  std::int64_t pendingSince = -1;
  int writes = 0;
  int failures = 0;
  EncodedStores encodedFrom;
  int encodings = 0;
};

// At start-up, once the main window is up, when the keeper's folder is private: for each copy
// there that no running program holds, newest first, asks "Restore..." until the user takes
// one. Yes brings the work back as a project open does, then the side file's current slot,
// display mode, export region and font paths; the project file stays unnamed and the status bar
// says the work was restored. No moves the project copy aside as recovered-DATE.proj. A copy
// that cannot be read is moved aside the same way, with a message naming it. True when work
// was brought back.
bool OfferLeftCopies(App& app, RecoveryKeeper& keeper);

}  // namespace gw
