#include "view/view_file.h"

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/file_name.h"
#include "files/read_file.h"
#include "files/save_report.h"
#include "view/view_editor.h"

namespace gw {

namespace {

constexpr const char* kPatterns = "View Editor data (*.ved)|*.ved|All files (*.*)|*.*";

}  // namespace

std::vector<std::uint8_t> EncodeViewFile(const ViewMap& view) {
  ByteWriter out;
  out.PutU32(kViewFileMagic);
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x) out.PutU32(static_cast<std::uint32_t>(view.At(x, y)));
  return out.Take();
}

std::optional<ViewMap> DecodeViewFile(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  if (in.U32() != kViewFileMagic) return std::nullopt;
  ViewMap view;
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x) view.At(x, y) = ViewCellFromFile(in.S32());
  return view;
}

void SaveViewFile(App& app) {
  const ui::FileAnswer answer =
      app.dialogs.SaveFile({"Save View Editor data (.ved)", "", kPatterns, 0});
  app.st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  const std::string path = answer.patternIndex == 0 ? WithEnding(answer.path, ".ved") : answer.path;
  SaveOrReport(app.dialogs, path, EncodeViewFile(app.st.view));
}

void LoadViewFile(App& app) {
  const ui::FileAnswer answer =
      app.dialogs.OpenFile({"Load View Editor data (.ved)", "", kPatterns, 0});
  app.st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  const auto bytes = ReadFileStart(answer.path, kViewFileSize);
  if (bytes) {
    const auto view = DecodeViewFile(*bytes);
    if (!view) {
      app.dialogs.Message("Error...", "This file not View Editor data!");
      return;
    }
    app.st.view = *view;
  }
  DrawViewEditorWindow(app);
}

}  // namespace gw
