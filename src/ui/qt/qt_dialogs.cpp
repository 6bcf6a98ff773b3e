/*
 * Shows the file, message and question dialogs and waits in exec() until the user has answered.
 * Opening and saving share AskFile, which turns the request into QFileDialog settings and the
 * choice back into a path and a pattern index. That index counts the pairs NameFilters made, so
 * the filter list must keep their order. Each dialog holds a DialogScope on the gui from before it
 * is built until the method returns.
 */
#include "ui/qt/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include "ui/qt/qt_gui.h"
#include "ui/qt/qt_widgets.h"

namespace gw::ui {

using detail::FromQt;
using detail::ToQt;

QStringList NameFilters(const std::string& patterns) {
  // Empty parts are kept, so that names and patterns stay in step as pairs. A last name without a
  // pattern is dropped, and text without any '|' gives no filters.
  const QStringList parts = ToQt(patterns).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i].trimmed();
    // The name usually shows its patterns already; Qt reads them from the parentheses, so
    // they are written from the pattern half.
    name.remove(QRegularExpression("\\s*\\([^()]*\\)\\s*$"));
    // Spaces around a pattern are trimmed, and those left blank are removed below:
    // "Pictures|*.bmp; ;*.png" becomes "Pictures (*.bmp *.png)".
    QStringList globs = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& g : globs) {
      g = g.trimmed();
      if (g == "*.*") g = "*";
    }
    globs.removeAll(QString());
    if (globs.isEmpty()) globs << "*";
    if (name.isEmpty()) name = globs.join(' ');
    filters << name + " (" + globs.join(' ') + ")";
  }
  return filters;
}

namespace {

// Dialogs belong to the window the user is working in.
QWidget* DialogParent() {
  // Null when no window of the program is active; the dialog then has no parent.
  return QApplication::activeWindow();
}

}  // namespace

// Cancelling returns the answer as it was default-constructed.
FileAnswer QtDialogs::AskFile(const FileRequest& request, bool save) {
  QtGui::DialogScope scope(gui);
  QFileDialog dialog(DialogParent(), ToQt(request.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Saving replaces an existing file without asking, as every saver of the program expects.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = NameFilters(request.patterns);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // An index outside the filter list falls back to the first filter.
    const int index = request.patternIndex >= 0 && request.patternIndex < filters.size()
                          ? request.patternIndex
                          : 0;
    dialog.selectNameFilter(filters[index]);
  }
  if (!request.defaultFile.empty()) {
    const QFileInfo file(ToQt(request.defaultFile));
    // QFileInfo gives "." as the path of a bare file name. Such a name, or one in a folder that
    // does not exist, leaves the dialog's starting folder alone and only fills in the name.
    if (!file.path().isEmpty() && file.path() != "." && file.dir().exists())
      dialog.setDirectory(file.dir());
    dialog.selectFile(file.fileName());
  }
  FileAnswer answer;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
  answer.path = FromQt(dialog.selectedFiles().first());
  // indexOf gives -1 when the selected filter is not in the list, as when there are no filters;
  // that is reported as 0.
  answer.patternIndex = std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
  return answer;
}

FileAnswer QtDialogs::OpenFile(const FileRequest& request) {
  return AskFile(request, false);
}

FileAnswer QtDialogs::SaveFile(const FileRequest& request) {
  return AskFile(request, true);
}

namespace {

// Message texts break their lines with carriage returns; Qt's labels break on line feeds.
QString MessageText(const std::string& text) {
  QString t = ToQt(text);
  // The pairs must go first: replacing single carriage returns before them would turn "\r\n" into
  // two line breaks.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

}  // namespace

void QtDialogs::Message(const std::string& title, const std::string& text) {
  QtGui::DialogScope scope(gui);
  QMessageBox box(QMessageBox::Information, ToQt(title), MessageText(text), QMessageBox::Ok,
                  DialogParent());
  // Without this Qt guesses the format, and text that looks like HTML would be shown as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool QtDialogs::Question(const std::string& title, const std::string& text) {
  QtGui::DialogScope scope(gui);
  QMessageBox box(QMessageBox::Question, ToQt(title), MessageText(text),
                  QMessageBox::Yes | QMessageBox::No, DialogParent());
  box.setTextFormat(Qt::PlainText);
  // Enter therefore answers yes. Only Yes returns true; closing the box by other means counts as
  // no.
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace gw::ui
