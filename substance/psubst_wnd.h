// Vindral's window "Table": the property table of one pure substance over temperature or
// pressure (PureSubstanceTable), its batch rows at typed temperatures and pressures, and
// the chart, which draws the properties of every phase as curves computed pixel column by
// pixel column, or, in "Source" mode (from a document only), chosen table columns.
// Its code is split by concern: psubst_wnd.cpp (set-up, menus, table and files) and
// psubst_wnd_chart.cpp (the chart coupling).
#pragma once

#include <QStringList>

#include "substance/calculator_wnd.h"
#include "substance/core/pure_substance_curves.h"
#include "substance/core/pure_substance_table.h"

class QImage;

namespace kelmor {

class TPSubstWnd : public TCalculatorWnd {
  Q_OBJECT

 public:
  explicit TPSubstWnd(QWidget* parent = nullptr);
  ~TPSubstWnd() override;

  // Binds the frame, the substance dialog and the record table, reads the user settings,
  // sets up the chart, and opens the ".sub" document the first argument names (Arguments
  // without the program's own name).
  void Setup(SubstanceProgram& program, const QStringList& arguments = {});

  PureSubstanceTable Table;
  PureSubstanceCurves Curves;

  // ---- the calculator's own part ----
  void ButtonUpdateClick() override;
  void WriteHeaders() override;
  void CbxTPChange(bool sender) override;
  CalculatorDocument CurrentDocument() override;
  bool WriteDocument(const std::string& file_name) override;
  void ReadDocument(const std::string& file_name) override;
  std::vector<std::string> HeadingLine(int line) const override;
  std::string ExportSheet() const override;
  std::string DocumentNameText() const override;
  void TemperatureChanged(bool celsius_before) override;

  // ---- Vindral's commands ----
  void MnuBatchCalculationClick(bool with_sender = true);
  void MnuVolClick(int tag);  // 0 V, 1 1/V
  // Batch mode's "Paste": the clipboard's lines into the rows from the cell selected last.
  void PopPasteClick();
  // Ctrl+Delete in the substance box: the history goes after "Yes".
  void DeleteHistoryKey();
  // The column map from the headers, after the user moved a column.
  void SGTColumnMoved();
  // The texts of the last update into the windows.
  void ShowTableTexts();

  // ---- the chart (psubst_wnd_chart.cpp) ----
  void SetupGraphic(bool with_defaults) override;
  void EnableCurveBoxes(int first, int last, int index);
  void ChartTitles() override;
  // The curves of one unit on one axis, from the headers as they stand.
  void ApplyQuantityAxes();
  void PSubstBeforePlot();
  void PSubstPlotColumn(QImage* bitmap, double x);

  QAction* MnuBatchCalculation = nullptr;
  QAction* MnuVol = nullptr;
  QAction* MnuDens = nullptr;
  QAction* PopPaste = nullptr;
  QAction* PopPasteSeparator = nullptr;
  QAction* PopClearTable = nullptr;
  int PasteCol = 0;
  int PasteRow = 1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void PastedByShiftInsert() override;
  void ShowOwnInputs() override;
  void ResetColumnMap() override;
  int TPColumn() const override;
  // The phase column stands for 1/T (or 1/P) of the row.
  std::optional<double> SourceValue(int column, int row) const override;
  std::string VariableHeader0() const override;
  StringGrid ScalingAssignment(TGrfAssignTables& tables) override;

 private:
  void BuildMenus();
};

}  // namespace kelmor
