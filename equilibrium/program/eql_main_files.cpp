// Documents: the question before a changed system is dropped, Open, Reopen, Save,
// Save as, Close, Exit and dropped files. Reading and writing a document are the
// document unit's, reached through the entries OpenSystemFile and SaveSystemFile.
#include <QAction>
#include <QFileInfo>

#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/program_shell.h"
#include "common/ui/user_dialogs.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/phase_wnd.h"

namespace kelmor {

namespace {

const QString kDocumentFilter =
    QStringLiteral("Equilibrium Files (*.eql)|*.eql|  All Files (*)|*.*");

bool IsDocumentName(const QString& path) {
  return QFileInfo(path).suffix().toLower() == QStringLiteral("eql");
}

}  // namespace

int TEqlMainWnd::AskSaveChanges() {
  if (!Modified) return 0;
  const SaveAnswer answer = AskSave(this, QStringLiteral("Equilibrium"),
                                    FileName + QStringLiteral(" System is changed save Changes"));
  if (answer == SaveAnswer::No) return 0;
  if (answer == SaveAnswer::Cancel) return -1;
  BtnSaveClick();
  if (Modified) return -1;
  setWindowTitle(QStringLiteral("Equilibrium"));
  return 1;
}

int TEqlMainWnd::OpenSystemFile(const QString& path) {
  if (!Entries.OpenSystemFile) return 0;
  return Entries.OpenSystemFile(path.toStdString());
}

int TEqlMainWnd::SaveSystemFile(const QString& path) {
  if (!Entries.SaveSystemFile) return 0;
  return Entries.SaveSystemFile(path.toStdString());
}

void TEqlMainWnd::EnsureProjectFolder() {
  if (!ProjectFolder.empty()) return;
  const QString folder =
      QFileInfo(QString::fromStdString(TDynOprt().DatabaseFileName)).absolutePath();
  if (!TDynOprt().DatabaseFileName.empty() && QFileInfo(folder).isDir())
    ProjectFolder = folder.toStdString();
}

QString TEqlMainWnd::DocumentFolder() const {
  if (!FileName.isEmpty()) return QFileInfo(FileName).absolutePath();
  return QString::fromStdString(ProjectFolder);
}

void TEqlMainWnd::BtnOpenClick() {
  if (AskSaveChanges() < 0) return;
  EnsureProjectFolder();
  const QString title = QStringLiteral("Open Equilibrium File");
  const QString path = AppOpenDialog()(this, {title, kDocumentFilter, FileName, DocumentFolder()});
  if (path.isEmpty()) return;
  if (QFileInfo::exists(path)) {
    OpenSystemFile(path);
    return;
  }
  const QString text = path + QStringLiteral(": file does not exist");
  Dialogs().Inform(this, title, text, BoxKind::Information);
  AplMsg().AddMessage(mlError, 473, text.toStdString());
}

void TEqlMainWnd::MnuHstClick(const std::string& path) {
  if (AskSaveChanges() < 0) return;
  OpenSystemFile(QString::fromStdString(path));
}

void TEqlMainWnd::BtnSaveClick() {
  if (FileName.isEmpty() || SaveSystemFile(FileName) <= 0) BtnSaveAsClick();
}

void TEqlMainWnd::BtnSaveAsClick() {
  EnsureProjectFolder();
  const QString title = QStringLiteral("Save Equilibrium File as");
  const FileDialogRequest request{
      title, kDocumentFilter, FileName.isEmpty() ? QStringLiteral("new.eql") : FileName,
      FileName.isEmpty() ? QString::fromStdString(ProjectFolder) : DocumentFolder()};
  QString path = AppSaveDialog()(this, request);
  if (path.isEmpty()) return;
  // The shared dialog does not tell the filter chosen: the documents' one is assumed.
  if (!IsDocumentName(path)) path += QStringLiteral(".eql");
  if (path != FileName && QFileInfo::exists(path) &&
      !Dialogs().Ask(this, title, path + QStringLiteral(": file exists, replace ?"), false))
    return;
  SaveSystemFile(path);
}

void TEqlMainWnd::MnuCloseClick(bool with_sender) {
  if (with_sender && AskSaveChanges() < 0) return;
  setWindowTitle(QStringLiteral("Equilibrium"));
  FileName.clear();
  Modified = false;
  if (program_) program_->ElementsDlg->FormCreate();
  EqlKernel().AutoSelectElements = true;
  if (Entries.ResetGraphDefinition) Entries.ResetGraphDefinition();
  if (Entries.ResetRecords) Entries.ResetRecords();
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot) {
    TPhaseWnd* window = PhaseWindow(slot);
    if (!window) continue;
    window->Core.Clear();
    const std::string_view caption = SlotInfo(slot).Caption;
    window->setWindowTitle(QString::fromLatin1(caption.data(), caption.size()));
  }
  UpdatePhaseMenus();
  SetApplicationTitle(QStringLiteral("Equilibrium"));
  if (program_) program_->TablOprtWnd->setWindowTitle(QStringLiteral("Recorder"));
}

void TEqlMainWnd::MnuExitClick() {
  close();
}

void TEqlMainWnd::OpenDroppedFiles(const QStringList& paths) {
  // A running calculation owns the system.
  if (Calculating) return;
  for (const QString& path : paths) {
    if (!IsDocumentName(path)) continue;
    if (AskSaveChanges() < 0) return;
    OpenSystemFile(path);
  }
}

}  // namespace kelmor
