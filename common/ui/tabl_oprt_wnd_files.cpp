// The table window's file commands: open, save and export.
#include <QCoreApplication>
#include <QFileInfo>

#include "common/data/grid_files.h"
#include "common/data/message_log.h"
#include "common/data/record_table.h"
#include "common/sheet/workbook_writer.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/tabl_oprt_wnd.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

void TTablOprtWnd::ToolBtnOpenClick() {
  FileDialogRequest request;
  request.Title = QStringLiteral("Open Table");
  request.Filter = OpenFilter;
  // A remembered name is suggested only while its file still exists; otherwise the dialog opens
  // without one.
  if (QFileInfo::exists(FileName)) request.FileName = FileName;
  QString file = AppOpenDialog()(this, request);
  if (!file.isEmpty()) OpenTable(file);
}

// Returns -1 for a missing file, otherwise the result of OpenTableFile. Only a positive result
// takes over the name and title and calls TableChanged, so after 0 or less FileName still names
// the earlier file.
int TTablOprtWnd::OpenTable(const QString& file_name) {
  if (!QFileInfo::exists(file_name)) {
    QString text = file_name + QStringLiteral(": file does not exist");
    AplMsg().AddMessage(mlError, 917, text.toStdString());
    Dialogs().Inform(this, QStringLiteral("Table "), text, BoxKind::Warning);
    return -1;
  }
  // The table becomes the file, sized to it: no record of the table before stays behind.
  int result = OpenTableFile(file_name.toStdString(), SGT);
  if (result > 0) {
    FileName = file_name;
    setWindowTitle(file_name);
    TableChanged();
  }
  return result;
}

void TTablOprtWnd::ToolBtnSaveClick() {
  FileDialogRequest request;
  request.Title = QStringLiteral("Save Table as");
  request.Filter = OpenFilter;
  request.FileName = FileName.isEmpty() ? QStringLiteral("Table1.asc") : FileName;
  QString file = AppSaveDialog()(this, request);
  if (file.isEmpty()) return;
  // The question comes only for an existing file; answering no leaves the file, FileName and the
  // title as they were.
  if (QFileInfo::exists(file) &&
      !Ask(QStringLiteral("Table save as"), QStringLiteral("File exists, replace ?")))
    return;
  SaveTableAs(file);
}

// FileName and the title change only after the write succeeded, so a failed save keeps the name
// that the next dialog suggests.
bool TTablOprtWnd::SaveTableAs(const QString& file_name) {
  std::string reason;
  if (SaveGridToFile(SGT, file_name.toStdString(), &reason) < 0) {
    Dialogs().Inform(this, QStringLiteral("Table"),
                     QString::fromStdString(FileNotSavedText(file_name.toStdString(), reason)),
                     BoxKind::Warning);
    return false;
  }
  FileName = file_name;
  setWindowTitle(file_name);
  return true;
}

void TTablOprtWnd::ToMsExcelClick() {
  // ExportToWorkbook may be empty; RefreshCommands greys both menu items on the same condition.
  if (!ExportToWorkbook) return;
  NoteTransferStart(mlInformation);
  // Handles pending events, such as repaints, before the export keeps this thread busy.
  QCoreApplication::processEvents();
  NoteTransferEnd(ExportToWorkbook(SGT));
}

}  // namespace kelmor
