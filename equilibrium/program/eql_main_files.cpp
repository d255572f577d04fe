// Documents: the question before a changed system is dropped, Open, Reopen, Save,
// Save as, Close, Exit and dropped files, through the shared document commands over
// State.Document. Reading and writing a document are the document unit's, reached
// through the entries OpenSystemFile and SaveSystemFile.
#include <QAction>
#include <QFileInfo>
#include <QLabel>

#include "common/data/behaviour_of_system.h"
#include "common/data/text_tools.h"
#include "common/ui/program_shell.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/phase_wnd.h"

namespace kelmor {

void TEqlMainWnd::BuildDocumentCommands() {
  DocumentKind kind;
  kind.Extension = QStringLiteral("eql");
  kind.Filter = QStringLiteral("Equilibrium Files (*.eql)|*.eql|  All Files (*)|*.*");
  kind.OpenTitle = QStringLiteral("Open Equilibrium File");
  kind.SaveTitle = QStringLiteral("Save Equilibrium File as");
  kind.NewName = QStringLiteral("new.eql");
  kind.Caption = QStringLiteral("Equilibrium");
  kind.MissingFileMessage = 473;
  Documents = MainWindowDocuments(this, State.Document, kind);
  Documents->Busy = [this] { return State.Calculating; };
}

void TEqlMainWnd::ShowDocumentCaption() {
  const QString path = FileName();
  setWindowTitle(path.isEmpty() ? QStringLiteral("Equilibrium")
                                : QStringLiteral("Equilibrium [") + path + "]");
  SetApplicationTitle(path.isEmpty() ? QStringLiteral("Equilibrium")
                                     : QFileInfo(path).fileName() + " [Equilibrium ]");
  if (program_)
    program_->TablOprtWnd->setWindowTitle(
        path.isEmpty() ? QStringLiteral("Recorder") : QStringLiteral("Recorder [") + path + "]");
}

void TEqlMainWnd::CloseSystem() {
  if (program_) program_->ElementsDlg->FormCreate();
  EqlKernel().AutoSelectElements = true;
  if (Entries.ResetGraphDefinition) Entries.ResetGraphDefinition();
  if (Entries.ResetRecords) Entries.ResetRecords();
  State.CalcSuccess = false;
  State.RecordAddressSnapshot.clear();
  State.Memo.clear();
  ShowMemo();
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot) {
    TPhaseWnd* window = PhaseWindow(slot);
    if (!window) continue;
    window->Core.Clear();
    // The sums of the closed system must not stand beside the empty grid.
    for (QLabel* panel : window->StatusPanels) panel->clear();
    const std::string_view caption = SlotInfo(slot).Caption;
    window->setWindowTitle(QString::fromLatin1(caption.data(), caption.size()));
  }
  UpdatePhaseMenus();
  ResetCalculationSettings();
  if (Entries.ForgetResults) Entries.ForgetResults();
}

void TEqlMainWnd::ResetCalculationSettings() {
  // A new system calculates as the program starts: isothermal at constant pressure with
  // the kernel's own options and the user's fluid model.
  TDynOprt().RestoreFluidModel();
  MnuIsotherm->setChecked(true);
  MnuAdiabatic->setChecked(false);
  InputBar.ResetToConstantPressure();
  ShowInputBar();
  TEqlOptions& options = EqlKernel().Options;
  std::function<void()> on_changed = std::move(options.OnChanged);
  options = TEqlOptions{};
  options.OnChanged = std::move(on_changed);
  options.NotifyChanged();
}

void TEqlMainWnd::OpenDroppedFiles(const QStringList& paths) {
  Documents->OpenDropped(paths);
}

}  // namespace kelmor
