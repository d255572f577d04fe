// The "Graphic Variables" dialog: one column of the source table as X and up to ten
// columns per Y axis as curves. Its state is the graph definition (TGrfDefinition); the
// dialog shows it, applies it to the chart and the assignment tables, and reads and
// writes the graph definition sections of documents.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <string>
#include <vector>

#include "common/chart/core/graph_definition.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kelmor {

class GridView;
class TGrfParaDlg;
class TGrfWnd;
class TTablOprtWnd;

class TGrfVarDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TGrfVarDlg(QWidget* parent = nullptr);
  ~TGrfVarDlg() override;

  QPointer<TGrfWnd> GrfWnd;
  QPointer<TGrfParaDlg> GrfParaDlg;
  // The record table: its SGT is the source unless SourceGrid is set, and its
  // OnTableChanged follows "OK".
  QPointer<TTablOprtWnd> TablOprtWnd;
  StringGrid* SourceGrid = nullptr;
  // The source table now.
  const StringGrid& Source() const;

  TGrfDefinition Definition;
  // Record addresses before the record definition is edited (the equilibrium program's).
  std::vector<std::string> RecordAddressSnapshot;

  // "OK": apply, tell the table window, push the axes into the format dialog, redraw;
  // with a sender the definition counts as changed and the dialog closes.
  void ButtonOKClick(bool with_sender = true);
  void ApplyDefinition();
  void LoadColumnNames();
  void ResetDefinition();
  // The four section groups appended to the settings text being built (AplStgs().Lines).
  void SaveDefinition();
  void WriteGraphDefinition(std::vector<std::string>& list);
  // From the loaded settings text (AplStgs()).
  void ReadGraphDefinition();
  void AutoScaleFromTable();
  void MarkRecordField(int column, int record_id);
  // After the record definition changed: the X column found again by its name, and every
  // curve moved to the record column where its address now stands (Before and Now: the
  // definition's address column, row 0 included); a column whose address is gone is
  // reported. Nothing without an earlier definition or without curves.
  void RemapRecordColumns(const std::vector<std::string>& before,
                          const std::vector<std::string>& now);
  void ClearRecordMarks();
  void SelectXColumn();
  int ResequenceRows(int tab);
  void RefreshCurveNames();

  // The buttons and the cell selection of the active tab.
  void BtnAddClick();
  void BtnAssignClick();
  void BtnDelSelectionClick();
  void BtnDeleteAllClick();
  void SelectCell(int tab, int col, int row);
  int ActiveTab() const;  // 1..8
  // "[Time]" shown or hidden (programs without time mode hide it).
  void SetTimeVisible(bool visible);

  QLineEdit* EditCaption = nullptr;
  QLabel* LabelCaption = nullptr;
  QComboBox* CBY = nullptr;
  QComboBox* CBX = nullptr;
  QCheckBox* CBxTime = nullptr;
  QLineEdit* EditXvar = nullptr;
  QTabWidget* PageControl = nullptr;
  std::array<QLineEdit*, kGraphTabCount + 1> NameEdits{};  // Edit1..Edit8
  std::array<GridView*, kGraphTabCount + 1> Grids{};       // StringGrid1..StringGrid8
  QPushButton* BtnAdd = nullptr;
  QPushButton* BtnAssign = nullptr;
  QPushButton* BtnDelSelection = nullptr;
  QPushButton* BtnDeleteAll = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonCancel = nullptr;
  QLabel* StatusText = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The widgets from the definition.
  void ShowDefinition();
  void ShowChoices();
  void TabChanged(int index);

  bool showing_ = false;  // widget changes while the definition is shown are not copied back
};

}  // namespace kelmor
