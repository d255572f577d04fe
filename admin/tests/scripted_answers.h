// Morvane's questions and file dialogs answered by a test from queues: each takes the
// next answer, and one more than given is a "No" or a cancelled dialog.
#pragma once

#include <QString>
#include <deque>
#include <string>
#include <vector>

#include "common/ui/user_dialogs.h"

namespace kelmor::testing {

template <typename Answer>
Answer NextAnswer(std::deque<Answer>& answers) {
  if (answers.empty()) return Answer();
  Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

// Yes/No questions take Answers in turn; questions and notes are kept as "title|text".
inline void ScriptQuestions(std::deque<bool>& answers, std::vector<std::string>& questions,
                            std::vector<std::string>& notes) {
  Dialogs().Ask = [&answers, &questions](QWidget*, const QString& title, const QString& text,
                                         bool) {
    questions.push_back((title + "|" + text).toStdString());
    return NextAnswer(answers);
  };
  Dialogs().Inform = [&notes](QWidget*, const QString& title, const QString& text, BoxKind) {
    notes.push_back((title + "|" + text).toStdString());
  };
}

}  // namespace kelmor::testing
