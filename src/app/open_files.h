#pragma once

#include <string>
#include <vector>

#include "context/app.h"

namespace gw {

// Opens files named on the command line or dropped onto the main window, in the order given,
// each as its load command would, by the ending of its name (in any case): fonts into slot
// `firstSlot` and the slots after it, one each; a .fn2 into `firstSlot` and the slot after it;
// a .set into the current set; .sets, .col and .ved into all sets, the colours and the view
// map (the view editor opens to show it); a .proj as the current project file. A file its load
// command refuses gets that command's message, which names the file when several were given.
// A file of another kind and one that cannot be read get an "Error!" box naming the file; the
// fonts for which no slot is left are named together in one box at the end; the others still
// load. Each file loaded is shown at once, before the message of a later one.
void OpenFiles(App& app, const std::vector<std::string>& paths, int firstSlot);

// "Open from Disk Image...": asks for an .atr or .xfd image, lists its files and loads the one
// chosen by its ending as its kind loads (a font into the current slot, a .fn2 into the pair
// the dual font viewer shows, a .set, .col, .ved or a project (.PRO, as 8.3 names have it) as
// their loads put them); a file of any other ending loads as a font, named as a file beside
// the image. A project so opened has no file of its own yet: a save asks where.
void OpenFromDiskImage(App& app);

}  // namespace gw
