// Brantel's commands around the phase grids that other units' cores do the work of: the
// element balance window, the export to a process workbook, and the phase windows' data
// commands (copy to another phase, paste a block, "Set" with its undo, the reacting
// fraction, the property column, "to Record"). Binds the main window's entries.
#pragma once

#include <QObject>
#include <memory>
#include <optional>
#include <string>

#include "equilibrium/program/phase_import.h"

class QWidget;

namespace kelmor {

class BrantelProgram;
class TEnterValDlg;
class TPhaseWnd;
class WorkbookWriter;

class EqlDataCommands : public QObject {
  Q_OBJECT

 public:
  explicit EqlDataCommands(BrantelProgram& program);
  ~EqlDataCommands() override;

  // Monitoring "Elementar Balance".
  void ShowElementBalance();
  // File "To LibreOffice Calc".
  void ExportToWorkbook();
  void CopyToPhase(int slot, int target_slot);
  // " Import compounds data from file ": Mode 0 replaces the phase, 1 adds to its
  // substances, 2 adds and appends.
  void ImportFromFile(int slot, int mode);
  void InsertFromClipboard(int slot);
  void SetColumn(int slot, int col, const std::string& value);
  void UndoSetColumn(int slot);
  void SetReactingFraction(int slot, const std::string& value);
  void SetCommentColumn(int slot, int kind);
  void RecordCell(int slot, int col, int row);

  // The writer of the export; the program's table writer when unset.
  WorkbookWriter* Writer = nullptr;
  // Asks from which phase of a document to import.
  std::unique_ptr<TEnterValDlg> EnterValDlg;

 private:
  // The balance window's sources: every phase window's grid and units as they stand now.
  void HandOverPhases();
  // Rows or amounts of a phase changed.
  void PhaseChanged(TPhaseWnd& window, bool rows_changed);
  // The input bar's temperature [K] and pressure [bar] (1 bar in the volume modes);
  // nothing, after error 1472 or 1481, when they are irregular.
  std::optional<ImportConditions> InputBarConditions() const;

  BrantelProgram& program_;
};

}  // namespace kelmor
