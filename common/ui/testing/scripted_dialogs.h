// The program's questions, notes and colour chooser answered by a test: each Yes/No or
// OK/Cancel question takes the next of Answers (true: Yes, OK) and each Yes/No/Cancel question the next of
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
      return Next(Answers, title, text, false);
    };
    Dialogs().AskOkCancel = [this](QWidget*, const QString& title, const QString& text) {
      return Next(Answers, title, text, false);
    };
    Dialogs().AskSave = [this](QWidget*, const QString& title, const QString& text) {
      return Next(SaveAnswers, title, text, SaveAnswer::Cancel);
    };
    Dialogs().AskChangedFile = [this](QWidget*, const QString& title, const QString& text) {
      return Next(ChangedFileAnswers, title, text, ChangedFileAnswer::Cancel);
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

 private:
  // The question kept, and the next of Answers; Unanswered (and a failed test) when none
  // is left.
  template <typename Answer>
  Answer Next(std::vector<Answer>& answers, const QString& title, const QString& text,
              Answer unanswered) {
    Questions.push_back(title.toStdString() + ": " + text.toStdString());
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question " << text.toStdString();
      return unanswered;
    }
    const Answer answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
};

}  // namespace kelmor
