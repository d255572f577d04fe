// The program's questions, notes and colour chooser answered by a test: each Yes/No
// question takes the next of Answers and each Yes/No/Cancel question the next of
// SaveAnswers, each question about a file changed since it was opened the next of
// ChangedFileAnswers (one more than given fails the test instead of blocking it); questions and
// notes are kept as "caption: text". Put back when it goes.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "common/ui/user_dialogs.h"

namespace kelmor {

class ScriptedDialogs {
 public:
  ScriptedDialogs() {
    Dialogs().Ask = [this](QWidget*, const QString& title, const QString& text, bool) {
      Questions.push_back(title.toStdString() + ": " + text.toStdString());
      if (Answers.empty()) {
        ADD_FAILURE() << "unexpected question " << text.toStdString();
        return false;
      }
      const bool answer = Answers.front();
      Answers.erase(Answers.begin());
      return answer;
    };
    Dialogs().AskSave = [this](QWidget*, const QString& title, const QString& text) {
      Questions.push_back(title.toStdString() + ": " + text.toStdString());
      if (SaveAnswers.empty()) {
        ADD_FAILURE() << "unexpected question " << text.toStdString();
        return SaveAnswer::Cancel;
      }
      const SaveAnswer answer = SaveAnswers.front();
      SaveAnswers.erase(SaveAnswers.begin());
      return answer;
    };
    Dialogs().AskChangedFile = [this](QWidget*, const QString& title, const QString& text) {
      Questions.push_back(title.toStdString() + ": " + text.toStdString());
      if (ChangedFileAnswers.empty()) {
        ADD_FAILURE() << "unexpected question " << text.toStdString();
        return ChangedFileAnswer::Cancel;
      }
      const ChangedFileAnswer answer = ChangedFileAnswers.front();
      ChangedFileAnswers.erase(ChangedFileAnswers.begin());
      return answer;
    };
    Dialogs().Inform = [this](QWidget*, const QString& title, const QString& text, BoxKind) {
      Boxes.push_back(title.toStdString() + ": " + text.toStdString());
    };
    Dialogs().ChooseColor = [this](QWidget*, const QColor&) { return Color; };
  }
  ~ScriptedDialogs() { ResetDialogs(); }
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  std::vector<bool> Answers;
  std::vector<SaveAnswer> SaveAnswers;
  std::vector<ChangedFileAnswer> ChangedFileAnswers;
  std::vector<std::string> Questions;
  std::vector<std::string> Boxes;
  std::optional<QColor> Color;  // what the colour chooser gives; none: cancelled
};

}  // namespace kelmor
