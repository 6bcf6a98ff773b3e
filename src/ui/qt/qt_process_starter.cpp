#include "ui/qt/qt_process_starter.h"

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace gw::ui {

namespace {

// The word as Qt hands it to the system, or nothing when that would not be the same bytes (a
// word that is not text in the local encoding).
bool ToQString(const std::string& word, QString& text) {
  const QByteArray bytes(word.data(), static_cast<qsizetype>(word.size()));
  text = QString::fromLocal8Bit(bytes);
  return text.toLocal8Bit() == bytes;
}

}  // namespace

std::string QtProcessStarter::StartDetached(const std::vector<std::string>& words) {
  if (words.empty()) return "no program given";
  QStringList arguments;
  QString program;
  for (std::size_t i = 0; i < words.size(); ++i) {
    QString text;
    if (!ToQString(words[i], text)) return "a word of the command is not text: " + words[i];
    if (i == 0)
      program = text;
    else
      arguments.append(text);
  }
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  // Standard input, output and errors stay this program's, as they would for a shell's "&".
  if (process.startDetached()) return "";
  // Qt names the call that failed before the system's reason ("execv: Permission denied"); the
  // reason alone is what the user needs.
  static const QRegularExpression call("^[a-z_0-9]+: ");
  QString reason = process.errorString();
  reason.remove(call);
  const std::string text = reason.toStdString();
  return text.empty() ? "unknown error" : text;
}

}  // namespace gw::ui
