// The questions and notes that windows put to the user, and the colour chooser, behind
// replaceable functions: the defaults show Qt's dialogs, tests answer them without any
// window appearing. (The file dialogs are those of app_file_dialogs.h.)
#pragma once

#include <QColor>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "common/data/document_state.h"

class QWidget;

namespace kelmor {

enum class BoxKind { Information, Warning, Error };
// The answer to the question before changed data are dropped.
enum class SaveAnswer { Yes, No, Cancel };

struct UserDialogs {
  // A Yes/No question; true for Yes. With no_default, Enter answers No.
  std::function<bool(QWidget* parent, const QString& title, const QString& text, bool no_default)>
      Ask;
  std::function<void(QWidget* parent, const QString& title, const QString& text, BoxKind kind)>
      Inform;
  // A note that asks whether to go on: OK or Cancel; true for OK, closing the box counts
  // as Cancel.
  std::function<bool(QWidget* parent, const QString& title, const QString& text)> AskOkCancel;
  // Yes, No or Cancel; closing the box counts as Cancel.
  std::function<SaveAnswer(QWidget* parent, const QString& title, const QString& text)> AskSave;
  // The document's file changed since it was opened: "Overwrite", "Save as ..." or
  // "Cancel"; closing the box counts as Cancel.
  std::function<ChangedFileAnswer(QWidget* parent, const QString& title, const QString& text)>
      AskChangedFile;
  std::function<std::optional<QColor>(QWidget* parent, const QColor& start)> ChooseColor;
  // The desktop's program for a file or web address; false when none opens it.
  std::function<bool(const QUrl& url)> OpenUrl;
};

// The program's dialogs; each member starts as the Qt dialog.
UserDialogs& Dialogs();
// Puts every member back to the Qt dialog.
void ResetDialogs();

// That question through Dialogs().AskSave, for windows that keep it as a member.
SaveAnswer AskSaveBox(QWidget* parent, const QString& title, const QString& text);

}  // namespace kelmor
