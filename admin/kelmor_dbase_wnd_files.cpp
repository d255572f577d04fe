// The database window's file commands: open, save, new, add another database, recent
// files and the question before a changed database is dropped.
#include <QFileInfo>

#include "admin/kelmor_dbase_wnd.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/grid_files.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/document_commands.h"
#include "common/ui/grid_columns.h"
#include "common/ui/grid_view.h"
#include "common/ui/program_shell.h"
#include "common/ui/user_dialogs.h"
#include "common/ui/wait_cursor.h"

#include <QMenu>

namespace kelmor {

namespace {

// Labels and patterns alternate, separated by bars.
const QString kDatabaseFilter = QStringLiteral("Database (*.tdb)|*.tdb| All Files (*)|*.*");

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

bool TKelmorDBaseWnd::OpenDatabase(const QString& file_name) {
  bool opened = false;
  {
    WaitCursor wait;
    opened = Table.OpenDatabase(file_name.toStdString()) == DatabaseTable::OpenResult::Opened;
  }
  // On failure the titles, the recent files and the views stay untouched.
  if (!opened) return false;
  // Takes the name Table now holds, not the argument, so the titles agree with the name a later
  // save starts from.
  const QString name = Text(Table.FileName);
  setWindowTitle(QStringLiteral("Kelmor Database [") + name + QStringLiteral("]"));
  SetApplicationTitle(QFileInfo(name).fileName() + QStringLiteral(" - Kelmor Database"));
  ShowChangeState();
  SyncReopenPopup();
  SGTableView->ApplyLayout();
  WidenColumnsToContents(*SGTableView, 0, Table.SGTable.ColCount() - 1);
  // Tag 1 goes to the first dataset, which also loads the dataset grid and redraws the chart. It
  // comes after the layout, so the row is scrolled to in the finished table.
  BtnNavClick(1);
  SGTableView->CurCol = 1;
  return true;
}

// Returns true at once when nothing changed. With with_correlation false, a changed correlation
// alone brings up no question and does not stop the caller.
bool TKelmorDBaseWnd::CheckSave(bool with_correlation) {
  const bool correlation_changed = Link.CorrelationChanged && Link.CorrelationChanged();
  if (!Table.Changed && !correlation_changed) return true;
  bool result = true;
  if (Table.Changed) {
    QString text = QStringLiteral("Database ");
    if (!Table.FileName.empty()) text += QLatin1Char('"') + Text(Table.FileName) + QLatin1Char('"');
    text += QStringLiteral(" changed. Save now ?");
    switch (AskSave(this, QStringLiteral("Kelmor Database"), text)) {
      case Answer::Cancel:
        return false;
      case Answer::Yes:
        MnuSaveClick();
        // MnuSaveClick returns nothing, so Changed tells whether the save went through. If the
        // user cancels the file dialog, Changed stays true and the caller is stopped.
        result = !Table.Changed;
        break;
      // The result stays true: the caller may go on, and Changed is left set.
      case Answer::No:
        break;
    }
  }
  if (with_correlation) {
    if (!Table.Changed) SetPanel(1, "-");
    // The correlation is asked about only if the database question did not already stop the
    // caller.
    if (result && Link.CorrelationCheckSave) result = Link.CorrelationCheckSave();
  }
  return result;
}

void TKelmorDBaseWnd::MnuOpenClick() {
  // Asked before the file dialog, so that a Cancel here ends the command without a file being
  // chosen.
  if (!CheckSave(false)) return;
  FileDialogRequest request;
  request.Title = QStringLiteral("Open Database");
  request.Filter = kDatabaseFilter;
  if (!Table.FileName.empty() && QFileInfo::exists(Text(Table.FileName)))
    request.FileName = Text(TDynOprt().DatabaseFileName);
  const QString chosen = AppOpenDialog()(this, request);
  if (!chosen.isEmpty()) OpenDatabase(chosen);
}

void TKelmorDBaseWnd::PopHstClick(const std::string& file_name) {
  if (!CheckSave(false)) return;
  OpenDatabase(Text(file_name));
}

QString TKelmorDBaseWnd::ChooseSaveName(const QString& question, const QString& current) {
  FileDialogRequest request{QStringLiteral("Save Database"), kDatabaseFilter, {}, {}};
  if (QFileInfo::exists(Text(Table.FileName))) request.FileName = Text(Table.FileName);
  return ChooseDocumentToSave(this, request, QStringLiteral("tdb"), QStringLiteral("Save Database "),
                              question, current, true);
}

// Shared by Save and Save As. A failure is reported here, with the reason filled in by Table, and
// the window title keeps the former name; callers need not show a message of their own.
bool TKelmorDBaseWnd::SaveUnder(const QString& file_name) {
  std::string reason;
  if (!Table.SaveDatabase(file_name.toStdString(), &reason)) {
    Dialogs().Inform(this, QStringLiteral("Table"),
                     Text(FileNotSavedText(file_name.toStdString(), reason)), BoxKind::Warning);
    return false;
  }
  setWindowTitle(QStringLiteral("Kelmor Database [") + file_name + QStringLiteral("]"));
  SyncReopenPopup();
  ShowChangeState();
  return true;
}

void TKelmorDBaseWnd::MnuSaveClick() {
  if (Table.FileName.empty()) {
    MnuSaveAsClick();
    return;
  }
  // Passing the open file as current lets it be overwritten without a question. Save As passes
  // none, so there any existing file is asked about.
  const QString chosen =
      ChooseSaveName(QStringLiteral(" File exists, replace ?"), Text(Table.FileName));
  if (chosen.isEmpty()) return;
  // A failed write offers another name. Save As does not call back here, so a second failure ends
  // the command.
  if (!SaveUnder(chosen)) MnuSaveAsClick();
}

void TKelmorDBaseWnd::MnuSaveAsClick() {
  const QString chosen = ChooseSaveName(QStringLiteral(": file exists, replace ?"));
  if (chosen.isEmpty()) return;
  // Busy covers the write and any warning box, so selecting rows meanwhile loads no dataset.
  Table.Busy = true;
  {
    WaitCursor wait;
    SaveUnder(chosen);
  }
  Table.Busy = false;
}

void TKelmorDBaseWnd::MnuNewClick() {
  if (!CheckSave(false)) return;
  // Set by hand instead of through an hourglass guard; while it is true, selection signals from
  // the reshaped grid are not taken as the user's choice.
  commanding_ = true;
  Table.NewTable();
  commanding_ = false;
  ShowChangeState();
  setWindowTitle(QStringLiteral("Kelmor Database [No Named]"));
}

// No CheckSave is needed, as the open database is added to and not dropped. The window title stays
// as it is.
void TKelmorDBaseWnd::MenAddDatabaseClick() {
  FileDialogRequest request;
  request.Title = QStringLiteral("Open Database");
  request.Filter = kDatabaseFilter;
  const QString chosen = AppOpenDialog()(this, request);
  if (chosen.isEmpty()) return;
  // Created after the dialog has closed, so the wait cursor covers only the reading and the
  // layout.
  WaitCursor wait;
  commanding_ = true;
  Table.AddDatabase(chosen.toStdString());
  commanding_ = false;
  WidenColumnsToContents(*SGTableView, 0, Table.SGTable.ColCount() - 1);
  ShowChangeState();
}

void TKelmorDBaseWnd::SyncReopenPopup() {
  if (!MnuReopen || !PopMnuLast) return;
  const QList<QAction*> items = MnuReopen->actions();
  const QList<QAction*> last = PopMnuLast->actions();
  // Items are paired by position and the shorter list sets the end: with 8 and 5 items, the first
  // 5 are copied. Only text and visibility change, so the drop-down's actions keep their own
  // connections.
  for (qsizetype i = 0; i < items.size() && i < last.size(); ++i) {
    last[i]->setText(items[i]->text());
    last[i]->setVisible(items[i]->isVisible());
  }
}

}  // namespace kelmor
