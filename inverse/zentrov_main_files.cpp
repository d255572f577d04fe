// Documents: the question before a changed system is dropped, Open, Reopen, Save,
// Save as, Close and Exit, through the shared document commands over State.Document.
// Reading and writing a document are the document unit's, reached through the entries
// OpenSystemFile and SaveSystemFile.
#include <QLabel>

#include "common/data/behaviour_of_system.h"
#include "common/data/grid_operations.h"
#include "inverse/zentrov_program.h"

namespace kelmor {

void TZentrovMainWnd::BuildDocumentCommands() {
  DocumentKind kind;
  kind.Extension = QStringLiteral("zvr");
  kind.Filter = QStringLiteral("Zentrov Files (*.zvr) | *.zvr| All Files (*)| *.*");
  kind.SaveFilter = QStringLiteral("(*.zvr) |*.zvr| All Files (*)| *.*");
  kind.OpenTitle = QStringLiteral("Open Zentrov File");
  kind.SaveTitle = QStringLiteral("Save Zentrov File as");
  kind.Caption = QStringLiteral("Equilibrium");
  kind.MissingFileMessage = 670;
  Documents = MainWindowDocuments(this, State.Document, kind);
  Documents->PendingChange = [this] {
    return program_ && program_->Charts->GrfWnd->DefinitionChanged;
  };
}

void TZentrovMainWnd::ShowDocumentCaption() {
  const QString path = FileName();
  setWindowTitle(path.isEmpty() ? QStringLiteral("Zentrov")
                                : QStringLiteral("Zentrov [") + path + QStringLiteral("]"));
  if (program_)
    program_->TablOprtWnd->setWindowTitle(path.isEmpty() ? QStringLiteral("Records [Zentrov]")
                                                         : QStringLiteral("Records [") + path +
                                                               QStringLiteral("]"));
}

void TZentrovMainWnd::CloseSystem() {
  if (program_) {
    TGrfVarDlg& variables = *program_->Charts->GrfVarDlg;
    variables.ResetDefinition();
    // The closed system's definitions are gone: nothing to remap from, nothing changed.
    variables.RecordAddressSnapshot.clear();
    program_->Charts->GrfWnd->DefinitionChanged = false;
  }
  if (Entries.ResetRecords) Entries.ResetRecords();
  TDynOprt().RestoreFluidModel();
  State.Corr = 0;
  // Nor do the closed system's correlation and fluid model stand beside no results.
  StatusPanels[2]->clear();
  StatusPanels[3]->clear();
  State.NeedPhaseTotals = false;
  if (Entries.ClearVariation) Entries.ClearVariation();
  for (int phase = 1; phase <= 3; ++phase) {
    if (StringGrid* grid = PhaseGrid(phase)) {
      GridUpdate update(*grid);
      ClearCellsFrom(0, 1, *grid);
      grid->SetRowCount(2);
    }
  }
}

}  // namespace kelmor
