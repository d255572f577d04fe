// Brantel's commands around the phase grids that other units' cores do the work of: the
// element balance window, the export to a process workbook, and the phase windows' data
// commands (copy to another phase, paste a block, "Set" with its undo, the reacting
// fraction, the property column, "to Record"). Binds the main window's entries.
#pragma once

#include <QObject>
#include <string>

class QWidget;

namespace kelmor {

class BrantelProgram;
class TPhaseWnd;
class WorkbookWriter;

class EqlDataCommands : public QObject {
  Q_OBJECT

 public:
  explicit EqlDataCommands(BrantelProgram& program);
  ~EqlDataCommands() override;

  // Monitoring "Elementar Balance".
  void ShowElementBalance();
  // File "To Excel".
  void ExportToWorkbook();
  void CopyToPhase(int slot, int target_slot);
  void InsertFromClipboard(int slot);
  void SetColumn(int slot, int col, const std::string& value);
  void UndoSetColumn(int slot);
  void SetReactingFraction(int slot, const std::string& value);
  void SetCommentColumn(int slot, int kind);
  void RecordCell(int slot, int col, int row);

  // The writer of the export; the program's table writer when unset.
  WorkbookWriter* Writer = nullptr;

 private:
  // The balance window's sources: every phase window's grid and units as they stand now.
  void HandOverPhases();
  // Rows or amounts of a phase changed.
  void PhaseChanged(TPhaseWnd& window, bool rows_changed);

  BrantelProgram& program_;
};

}  // namespace kelmor
