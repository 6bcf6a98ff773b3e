#pragma once

#include <deque>
#include <string>
#include <vector>

#include "ui/dialogs.h"

namespace gw::ui {

// Dialogs that answer from a script and record what was asked. An empty script cancels file
// dialogs and answers No.
class ScriptedDialogs : public Dialogs {
 public:
  struct Asked {
    std::string kind;  // "open", "save", "message", "question"
    std::string title;
    std::string text;  // message text, or the pattern list of a file dialog
    std::string defaultFile;
    int patternIndex = 0;
  };

  FileAnswer OpenFile(const FileRequest& r) override { return File("open", r); }
  FileAnswer SaveFile(const FileRequest& r) override { return File("save", r); }
  void Message(const std::string& title, const std::string& text) override {
    asked.push_back({"message", title, text, {}, 0});
  }
  bool Question(const std::string& title, const std::string& text) override {
    asked.push_back({"question", title, text, {}, 0});
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }

  std::deque<FileAnswer> files;
  std::deque<bool> answers;
  std::vector<Asked> asked;

 private:
  FileAnswer File(const char* kind, const FileRequest& r) {
    asked.push_back({kind, r.title, r.patterns, r.defaultFile, r.patternIndex});
    if (files.empty()) return {};
    FileAnswer a = files.front();
    files.pop_front();
    return a;
  }
};

}  // namespace gw::ui
