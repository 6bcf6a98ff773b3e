#pragma once

#include <QStringList>

#include "ui/dialogs.h"

namespace gw::ui {

class QtGui;

// The standard dialogs with Qt's own widgets (not the desktop's native dialogs), so they
// look and behave the same everywhere. While one is open, QtGui drops every event.
class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QtGui* gui) : gui(gui) {}

  FileAnswer OpenFile(const FileRequest& request) override;
  FileAnswer SaveFile(const FileRequest& request) override;
  void Message(const std::string& title, const std::string& text) override;
  bool Question(const std::string& title, const std::string& text) override;

 private:
  FileAnswer AskFile(const FileRequest& request, bool save);

  QtGui* gui;
};

// "Font (*.fnt)|*.fnt|All files (*.*)|*.*" as Qt name filters, one per name and pattern:
// "Font (*.fnt)", "All files (*)". Patterns separated by ';' become Qt's space-separated
// list, and "*.*" becomes "*" so that files without an extension are listed too.
QStringList NameFilters(const std::string& patterns);

}  // namespace gw::ui
