#pragma once

#include "context/app.h"

namespace gw {

// The environment variable naming the emulator's command, to which the program's path is
// added as the last word.
constexpr const char* kEmulatorVariable = "GLYPHWRIGHT_EMULATOR";

// "Save Atari Program...": the view export's region as an Atari program (.xex) in the current
// slot's font, the display mode and the registers' values, saved where the dialog says. A
// region the Atari cannot show is refused in an "Error!" box before the dialog.
void SaveAtariProgram(App& app);

// "Save Atari Program to Disk Image...": the same program as a file of a disk image, offered
// as SCREEN.XEX, as "Save Font to Disk Image..." saves a font.
void SaveAtariProgramToDiskImage(App& app);

// "Run in Emulator": the same program in a temporary file, and the emulator started on it
// without waiting: the command of GLYPHWRIGHT_EMULATOR, else atari800 from PATH. Without
// either a message says what to install or set, and nothing else happens. The folder of the
// temporary files is held (a lock on its file .held) while the program runs.
void RunInEmulator(App& app);

// At start-up: removes the folders of temporary files that runs of this user's left behind
// when they were stopped without their end, in $TMPDIR (else /tmp): those whose .held no
// running program holds, and those without one (made before the hold came, or stopped before
// it) that are older than a minute. Only a real folder of this user's holding nothing but
// its run's files is removed.
void RemoveLeftRunFolders();

}  // namespace gw
