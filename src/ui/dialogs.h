#pragma once

#include <string>

namespace gw::ui {

struct FileRequest {
  std::string title;
  std::string defaultFile;
  // Alternating names and patterns: "Font (*.fnt)|*.fnt|All files (*.*)|*.*".
  std::string patterns;
  int patternIndex = 0;  // the pattern selected when the dialog opens
};

struct FileAnswer {
  std::string path;      // empty: cancelled
  int patternIndex = 0;  // the pattern left selected
};

// The standard dialogs. The Qt implementation is in ui/qt/; tests answer from a script
// (ui/testing/scripted_dialogs.h).
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual FileAnswer OpenFile(const FileRequest& request) = 0;
  virtual FileAnswer SaveFile(const FileRequest& request) = 0;
  // A message box with an OK button.
  virtual void Message(const std::string& title, const std::string& text) = 0;
  // A Yes/No question; true for Yes.
  virtual bool Question(const std::string& title, const std::string& text) = 0;
};

}  // namespace gw::ui
