// Documents: the question before a changed system is dropped, Open, Reopen, Save,
// Save as, Close and Exit. Reading and writing a document are the document unit's,
// reached through the entries OpenSystemFile and SaveSystemFile.
#include <QFileInfo>

#include "common/data/behaviour_of_system.h"
#include "common/data/grid_operations.h"
#include "common/data/message_log.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/document_commands.h"
#include "common/ui/user_dialogs.h"
#include "inverse/zentrov_program.h"

namespace kelmor {

namespace {

const QString kOpenFilter = QStringLiteral("Zentrov Files (*.zvr) | *.zvr| All Files (*)| *.*");
const QString kSaveFilter = QStringLiteral("(*.zvr) |*.zvr| All Files (*)| *.*");

}  // namespace

int TZentrovMainWnd::AskSaveChanges() {
  if (program_ && program_->Charts->GrfWnd->DefinitionChanged) Modified = true;
  if (!Modified) return 0;
  const QMessageBox::StandardButton answer =
      AskSave(this, QStringLiteral("Equilibrium"),
              DocumentPath + QStringLiteral(" System is changed save Changes"));
  if (answer == QMessageBox::No) return 0;
  if (answer != QMessageBox::Yes) return -1;
  BtnSaveClick();
  if (Modified) return -1;
  setWindowTitle(QStringLiteral("Zentrov"));
  return 1;
}

int TZentrovMainWnd::OpenSystemFile(const QString& path) {
  if (!Entries.OpenSystemFile) return 0;
  return Entries.OpenSystemFile(path.toStdString());
}

int TZentrovMainWnd::SaveSystemFile(const QString& path) {
  if (!Entries.SaveSystemFile) return 0;
  return Entries.SaveSystemFile(path.toStdString());
}

// The folder of the document, or the project folder, which is first set to the
// database's folder when it is empty.
QString TZentrovMainWnd::DocumentFolder() {
  if (!DocumentPath.isEmpty()) return QFileInfo(DocumentPath).absolutePath();
  return ProjectFolderForDocuments();
}

void TZentrovMainWnd::BtnOpenClick() {
  if (AskSaveChanges() < 0) return;
  const QString title = QStringLiteral("Open Zentrov File");
  const QString path = AppOpenDialog()(this, {title, kOpenFilter, QString(), DocumentFolder()});
  if (path.isEmpty()) return;
  if (QFileInfo::exists(path)) {
    OpenSystemFile(path);
    return;
  }
  const QString text = path + QStringLiteral(": file does not exist");
  AplMsg().AddMessage(mlError, 670, text.toStdString());
  Dialogs().Inform(this, title, text, BoxKind::Information);
}

// Cancel keeps the changed system: opening would drop it.
void TZentrovMainWnd::MnuHstClick(const std::string& path) {
  if (AskSaveChanges() < 0) return;
  OpenSystemFile(QString::fromStdString(path));
}

void TZentrovMainWnd::BtnSaveClick() {
  if (DocumentPath.isEmpty() || SaveSystemFile(DocumentPath) <= 0) BtnSaveAsClick();
}

void TZentrovMainWnd::BtnSaveAsClick() {
  const QString title = QStringLiteral("Save Zentrov File as");
  QString path = AppSaveDialog()(this, {title, kSaveFilter, DocumentPath, DocumentFolder()});
  if (path.isEmpty()) return;
  // The shared dialog does not tell the filter chosen: the documents' one is assumed.
  if (QFileInfo(path).suffix().toLower() != QStringLiteral("zvr")) path += QStringLiteral(".zvr");
  if (path != DocumentPath && QFileInfo::exists(path) &&
      !Dialogs().Ask(this, title, path + QStringLiteral(": file exists, replace ?"), false))
    return;
  SaveSystemFile(path);
}

void TZentrovMainWnd::MnuCloseClick(bool with_sender) {
  if (with_sender && AskSaveChanges() < 0) return;
  setWindowTitle(QStringLiteral("Zentrov"));
  DocumentPath.clear();
  Modified = false;
  if (program_) {
    TGrfVarDlg& variables = *program_->Charts->GrfVarDlg;
    variables.ResetDefinition();
    // The closed system's definitions are gone: nothing to remap from, nothing changed.
    variables.RecordAddressSnapshot.clear();
    program_->Charts->GrfWnd->DefinitionChanged = false;
    program_->TablOprtWnd->setWindowTitle(QStringLiteral("Records [Zentrov]"));
  }
  if (Entries.ResetRecords) Entries.ResetRecords();
  Corr = 0;
  NeedPhaseTotals = false;
  if (Entries.ClearVariation) Entries.ClearVariation();
  for (int phase = 1; phase <= 3; ++phase) {
    if (StringGrid* grid = PhaseGrid(phase)) {
      GridUpdate update(*grid);
      ClearCellsFrom(0, 1, *grid);
      grid->SetRowCount(2);
    }
  }
}

void TZentrovMainWnd::MnuExitClick() {
  close();
}

}  // namespace kelmor
