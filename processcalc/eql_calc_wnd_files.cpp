// The system handed on: as an equilibrium document that Brantel opens, or into a new
// workbook.
#include <QFileInfo>

#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/sheet/spreadsheet_session.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/program_launcher.h"
#include "common/ui/user_dialogs.h"
#include "processcalc/eql_calc_wnd.h"
#include "processcalc/workbook/process_run_loop.h"

namespace kelmor {

namespace {

const QString kSaveTitle = QStringLiteral("Save Equilibrium File as");

}  // namespace

// Saves through the handler WriteSystemFile and then offers to open the result. Each early return,
// from a missing handler to a declined overwrite, leaves the disk and DocumentPath as they were.
void TEqlCalcWnd::MnuSaveAsEqlClick() {
  if (!WriteSystemFile) return;
  const SpreadsheetSession& xls = loop_.Run.Xls;
  const std::vector<std::string>& sheets = loop_.Run.ProcessSheets;
  QString proposed;
  if (xls.CurrentBook != 0 && !xls.BookFullName.empty()) {
    const QFileInfo book(QString::fromStdString(xls.BookFullName));
    // Only the last extension is dropped and the first process sheet's name is added:
    // "D:/calc/run.v2.xlsx" with the sheet "Roast" proposes "D:/calc/run.v2.Roast.eql".
    proposed = book.path() + "/" + book.completeBaseName();
    if (!sheets.empty()) proposed += "." + QString::fromStdString(sheets[0]);
    proposed += ".eql";
  } else {
    proposed = QString::fromStdString(ProjectFolder) + "new.eql";
  }
  const FileDialogRequest request{kSaveTitle, "Equilibrium Files (*.eql)|*.eql|  All Files (*)|*.*",
                                  proposed, QFileInfo(proposed).path()};
  QString path = AppSaveDialog()(this, request);
  if (path.isEmpty()) return;
  // The dialog does not tell the chosen filter: a name without extension is a document.
  if (QFileInfo(path).suffix().isEmpty()) path += ".eql";
  // Asked only now, when the extension is settled, so the question is about the file that will
  // really be written.
  if (QFileInfo::exists(path) &&
      !Dialogs().Ask(this, kSaveTitle, path + ": file exists, replace ?", false))
    return;
  // A result below 1 counts as failure. DocumentPath then keeps its former value and the question
  // about opening is not put.
  if (WriteSystemFile(path.toStdString()) < 1) {
    AplMsg().AddMessage(mlWarning, 1585, path.toStdString() + " can not be saved");
    return;
  }
  DocumentPath = path.toStdString();
  if (Dialogs().Ask(this, QStringLiteral("Exec Equilibrium"),
                    "Open " + QFileInfo(path).fileName() + "\n using Equilibrium now ?", false))
    StartSuiteProgram(QStringLiteral("Brantel"), {path});
}

void TEqlCalcWnd::MnuExportToExcelClick() {
  // Without a handler the menu item does nothing.
  if (ExportToWorkbook) ExportToWorkbook();
}

}  // namespace kelmor
