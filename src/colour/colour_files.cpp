#include "colour/colour_files.h"

#include "colour/colour_panel.h"
#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/file_name.h"
#include "files/read_file.h"
#include "files/save_report.h"

namespace gw {

namespace {

constexpr const char* kPatterns = "Color palette (*.col)|*.col|All files (*.*)|*.*";

}  // namespace

std::vector<std::uint8_t> EncodeColourFile(const ColourRegisters& colours) {
  ByteWriter out;
  out.PutU32(kColourFileMagic);
  for (int i = 1; i <= kRegisters; ++i) out.PutU8(static_cast<std::uint8_t>(colours[i].value));
  for (int i = 1; i <= kRegisters; ++i) out.PutU32(Opaque(colours.Display(i)));
  return out.Take();
}

std::optional<ColourRegisters> DecodeColourFile(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  if (in.U32() != kColourFileMagic) return std::nullopt;
  ColourRegisters colours;
  for (int i = 1; i <= kRegisters; ++i) colours[i].value = in.U8();
  for (int i = 1; i <= kRegisters; ++i) colours[i].display = Opaque(in.U32());
  return colours;
}

void SaveColourFile(App& app) {
  const ui::FileAnswer answer = app.dialogs.SaveFile({"Save colors (.col)", "", kPatterns, 0});
  app.st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  SaveOrReport(app.dialogs, WithEnding(answer.path, ".col"), EncodeColourFile(app.st.colours));
}

void LoadColourFile(App& app) {
  const ui::FileAnswer answer = app.dialogs.OpenFile({"Load colors (.col)", "", kPatterns, 0});
  AppState& st = app.st;
  st.clickSkip = kFileDialogSkip;
  if (answer.path.empty()) return;
  const auto bytes = ReadFileStart(answer.path, kColourFileSize);
  if (!bytes) return;
  const auto colours = DecodeColourFile(*bytes);
  if (!colours) {
    app.dialogs.Message("Error!", "This file is not GWR color data!");
    return;
  }
  st.colours = *colours;
  StoreSlotColours(st);
  RefreshColourPanel(app);
  RedrawAll(app);
}

}  // namespace gw
