/*
 * Fills a table of replaceable functions with Qt's modal message boxes, colour chooser and URL
 * opener, and turns their results into the program's own answer types. One table, reached through
 * Dialogs(), serves the whole program. A member that is replaced there takes effect at the next
 * call made through it, and ResetDialogs undoes such replacements.
 */
#include "common/ui/user_dialogs.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

namespace kelmor {

namespace {

UserDialogs QtDialogs() {
  UserDialogs dialogs;
  dialogs.Ask = [](QWidget* parent, const QString& title, const QString& text, bool no_default) {
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                 no_default ? QMessageBox::No : QMessageBox::Yes) ==
           QMessageBox::Yes;
  };
  dialogs.Inform = [](QWidget* parent, const QString& title, const QString& text, BoxKind kind) {
    switch (kind) {
      case BoxKind::Information:
        QMessageBox::information(parent, title, text);
        break;
      case BoxKind::Warning:
        QMessageBox::warning(parent, title, text);
        break;
      case BoxKind::Error:
        QMessageBox::critical(parent, title, text);
        break;
    }
  };
  dialogs.AskOkCancel = [](QWidget* parent, const QString& title, const QString& text) {
    return QMessageBox::information(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
  };
  dialogs.AskSave = [](QWidget* parent, const QString& title, const QString& text) {
    switch (QMessageBox::question(parent, title, text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
      case QMessageBox::Yes:
        return SaveAnswer::Yes;
      case QMessageBox::No:
        return SaveAnswer::No;
      // Covers Cancel and the closed box alike, so only a clicked Yes or No lets the caller go on.
      default:
        return SaveAnswer::Cancel;
    }
  };
  // The two buttons with their own texts have no standard button code, so the answer comes from
  // comparing clickedButton() with their pointers. The box owns the buttons, and the pointers hold
  // only while it lives.
  dialogs.AskChangedFile = [](QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    QPushButton* overwrite = box.addButton(QStringLiteral("Overwrite"), QMessageBox::DestructiveRole);
    QPushButton* elsewhere = box.addButton(QStringLiteral("Save as ..."), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == overwrite) return ChangedFileAnswer::Overwrite;
    if (box.clickedButton() == elsewhere) return ChangedFileAnswer::SaveElsewhere;
    return ChangedFileAnswer::Cancel;
  };
  dialogs.ChooseColor = [](QWidget* parent, const QColor& start) -> std::optional<QColor> {
    QColor color = QColorDialog::getColor(start, parent);
    // Qt reports a cancelled chooser as an invalid colour.
    if (!color.isValid()) return std::nullopt;
    return color;
  };
  dialogs.OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  return dialogs;
}

}  // namespace

// The table is built at the first call and lives until the program ends.
UserDialogs& Dialogs() {
  static UserDialogs dialogs = QtDialogs();
  return dialogs;
}

void ResetDialogs() {
  // Assigns into the existing table, so references obtained earlier from Dialogs() stay valid.
  Dialogs() = QtDialogs();
}

SaveAnswer AskSaveBox(QWidget* parent, const QString& title, const QString& text) {
  return Dialogs().AskSave(parent, title, text);
}

}  // namespace kelmor
