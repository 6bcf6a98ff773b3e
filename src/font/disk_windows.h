#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "context/app.h"
#include "context/routes.h"
#include "ui/gui.h"

namespace gw {

// Widgets of the disk image window, which lists an image's files to open one, or to save
// under a name.
namespace dk {
enum Widget {
  kInfo = 1,   // the image's name, its files and free sectors
  kFiles,      // the files: name, sectors, bytes
  kNameLabel,  // saving only
  kName,       // saving only: the 8.3 name to save under
  kOk,         // "Open" or "Save"
  kCancel,
};
}  // namespace dk

constexpr const char* kDiskOpenTitle = "Open from Disk Image...";
constexpr const char* kDiskSaveTitle = "Save to Disk Image...";

// The window at (x, y), for opening a file or for saving one.
ui::WindowDesc DiskImageDesc(int x, int y, bool saving);
std::vector<RouteId> DiskImageRouteIds(bool saving);

// A file the user chose from a disk image: the image, the file's name in it and its bytes.
struct DiskFileChoice {
  std::string imagePath;
  std::string name;  // "NAME.EXT"
  std::vector<std::uint8_t> bytes;
};

// Asks for an .atr or .xfd image (the dialog titled `title`), then lists its files in the disk
// image window and gives the one chosen. An image that cannot be read, or a file whose chain
// is broken, gets an "Error!" box; nothing when cancelled.
std::optional<DiskFileChoice> ChooseDiskFile(App& app, const std::string& title);
// The same for the image at `imagePath`, without the dialog.
std::optional<DiskFileChoice> ChooseFileOfImage(App& app, const std::string& imagePath);

// Saves `bytes` as a file of a disk image: asks for the image (titled `title`; a name that
// does not exist yet makes a new blank single-density DOS 2.0S data disk), then for the 8.3
// name in the disk image window, offered as `proposed`. An existing name is replaced only
// after a question; a full disk or a full directory is refused with the image unchanged. The
// new image is written whole and then replaces the old one.
void SaveToDiskImage(App& app, const std::string& title, const std::string& proposed,
                     std::span<const std::uint8_t> bytes);

// "Save Font to Disk Image...": the current slot's 1024 bytes, under the slot's name.
void SaveFontToDiskImage(App& app);

// An 8.3 name made from a file name: letters and digits, capitals, the first a letter.
std::string ProposedDiskName(const std::string& fileName, const std::string& ending);

}  // namespace gw
