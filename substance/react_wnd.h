// Ridovero's window: a typed reaction equation tabulated over temperature or pressure
// (ReactionTable), its basis per equation or per substance, the K display, and the chart,
// which draws the reaction quantities as curves computed pixel column by pixel column, or,
// in "User Defined" mode (from a document only), chosen table columns.
// Its code is split by concern: react_wnd.cpp (set-up, menus, table and files) and
// react_wnd_chart.cpp (the chart coupling).
#pragma once

#include <QStringList>

#include "substance/calculator_wnd.h"
#include "substance/core/reaction_curves.h"
#include "substance/core/reaction_table.h"

namespace kelmor {

class TReactWnd : public TCalculatorWnd {
  Q_OBJECT

 public:
  explicit TReactWnd(QWidget* parent = nullptr);
  ~TReactWnd() override;

  // Binds the frame, the substance dialog (append mode) and the record table, reads the
  // user settings, sets up the chart, and opens the ".req" document the first argument
  // names (Arguments without the program's own name).
  void Setup(SubstanceProgram& program, const QStringList& arguments = {});

  ReactionTable Table;
  ReactionCurves Curves;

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

  // ---- Ridovero's commands ----
  void MnuKClick(int mode);
  void ReversRidovero1Click();
  void CbxRefChange(int index);
  // The texts of the last update into the windows.
  void ShowTableTexts();

  // ---- the chart (react_wnd_chart.cpp) ----
  void SetupGraphic(bool with_defaults) override;
  void ChartTitles() override;
  // The title of curve 1..7 as its column heads it ("K" for the K curve).
  std::string CurveTitle(int curve) const;
  // The curves of one unit on one axis, from the headers as they stand.
  void ApplyReactionAxes();
  void ReactBeforePlot();
  void ReactPlotColumn(QImage* bitmap, double x);

  QComboBox* CbxRef = nullptr;
  QAction* MnuK = nullptr;
  QAction* MnuLnK = nullptr;
  QAction* MnuLogK = nullptr;
  QAction* ReversRidovero1 = nullptr;
  QAction* MnuEquationHistory = nullptr;  // "Save Equations"

 protected:
  void PastedByShiftInsert() override;
  void ShowOwnInputs() override;
  void ResetColumnMap() override;
  int TPColumn() const override;
  StringGrid ScalingAssignment(TGrfAssignTables& tables) override;

 private:
  void BuildMenus();
};

}  // namespace kelmor
