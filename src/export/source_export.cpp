/*
 * Runs a modal window that turns the current font slot into source text and saves that text.
 * Opening it fills the format list and generates the first format; after that, events are matched
 * against the route table, and picking another format regenerates the field. Saving reads the
 * field itself, so what is written is the text as it stands there, edits included.
 */
#include "export/source_export.h"

#include <string>
#include <vector>

#include "context/modal_window.h"
#include "files/file_name.h"
#include "files/save_report.h"
#include "formats/source_text.h"

namespace gw {

namespace {

enum class SourceAction { ShowFormat, Save, Cancel };

constexpr Route<SourceAction> kRoutes[] = {
    {RouteFrom::Widget, srcexport::kFormatList, SourceAction::ShowFormat},
    {RouteFrom::Widget, srcexport::kSave, SourceAction::Save},
    {RouteFrom::Widget, srcexport::kCancel, SourceAction::Cancel},
};

}  // namespace

ui::WindowDesc SourceExportDesc(ui::Point at) {
  using K = ui::WidgetKind;
  ui::WindowDesc d;
  d.modal = true;
  d.title = kSourceExportTitle;
  d.x = at.x + 200;
  d.y = at.y + 10;
  d.width = 420;
  d.height = 580;
  d.widgets = {
      ui::MakeWidget(K::Text, srcexport::kLabel, 10, 10, 60, 20, "Export as.."),
      ui::MakeWidget(K::ComboBox, srcexport::kFormatList, 70, 10, 340, 20, ""),
      ui::MakeWidget(K::TextEditor, srcexport::kText, 10, 40, 400, 500, ""),
      ui::MakeWidget(K::Button, srcexport::kSave, 230, 550, 80, 20, "Save"),
      ui::MakeWidget(K::Button, srcexport::kCancel, 340, 550, 70, 20, "Cancel"),
  };
  return d;
}

void GenerateSourceText(App& app, ui::WindowId window, int format) {
  AppState& st = app.st;
  // The text is built from st.rawFont, so the slot has to be packed into it first, or the field
  // would show whatever was packed before.
  PackFont(st.fonts, -1, st.currentSlot, st.rawFont);
  const std::string label = SourceLabel(st.fontNames[st.currentSlot].shortName, format);
  // One replacement rather than a line at a time, so the field shows its first line.
  app.gui.SetText(window, srcexport::kText, SourceFieldText(st.rawFont, format, label));
}

void SaveSourceText(App& app, ui::WindowId window) {
  ui::FileRequest request;
  request.title = "Save export font (.txt)";
  request.patterns = "Text (*.txt)|*.txt|All files (*.*)|*.*";
  const ui::FileAnswer answer = app.dialogs.SaveFile(request);
  // An empty path means the dialog was cancelled, and nothing is written.
  if (answer.path.empty()) return;
  const std::string path = WithEnding(answer.path, ".txt");
  SaveOrReport(app.dialogs, path, EncodeSourceText(app.gui.Text(window, srcexport::kText)));
}

void OpenSourceExport(App& app) {
  ui::Gui& gui = app.gui;
  auto fill = [&](ui::WindowId win) {
    // Items go in table order, so the index selected in the list is also the format number
    // GenerateSourceText takes.
    for (const SourceTarget& target : SourceTargets())
      gui.AddItem(win, srcexport::kFormatList, target.caption);
    gui.SetSelected(win, srcexport::kFormatList, 0);
    GenerateSourceText(app, win, 0);
  };
  auto handle = [&](ui::WindowId win, const ui::Event& e) {
    // The close box has no route, so it is tested before the lookup, which would lead to Continue.
    if (e.kind == ui::EventKind::Close) return ui::Reply::Close;
    const Route<SourceAction>* route = FindRoute(kRoutes, e);
    if (!route) return ui::Reply::Continue;
    switch (route->action) {
      case SourceAction::ShowFormat:
        GenerateSourceText(app, win, gui.Selected(win, srcexport::kFormatList));
        break;
      case SourceAction::Save:
        // The window stays open after a save, so another format can be saved as well.
        SaveSourceText(app, win);
        break;
      case SourceAction::Cancel:
        return ui::Reply::Close;
    }
    return ui::Reply::Continue;
  };
  RunModalWindow(app, SourceExportDesc(MainWindowPosition(app)), MainWhileModal::Disabled, fill,
                 handle);
}

std::vector<RouteId> SourceExportRouteIds() {
  return RouteIdsOf(kRoutes);
}

}  // namespace gw
