// The calculation by variation: the dialog, then one calculation and one record per step
// with every command but Cancel locked for the whole run.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/chart/core/chart_assignment.h"
#include "common/ui/screen_pace.h"
#include "common/data/grid_sorts.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/eql_monitoring.h"
#include "equilibrium/program/phase_wnd.h"

namespace kelmor {

namespace {

void SortByChartX(StringGrid& records) {
  const int x = GrfAssign().GrfXColumn();
  if (x > 0 && x < records.ColCount()) SortByValueUp(records, x);
}

}  // namespace

void EqlMonitoring::MnuCalcVarClick() {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  TCalcVarDlg& dialog = *program_.CalcVarDlg;
  dialog.PrepareVariation(main.LabelT->text(), main.LabelPV->text());
  dialog.Started = false;
  main.ExecDialog(dialog);
  if (!dialog.Started) return;

  RecordDefinition& definition = program_.RcrdDefDlg->Definition;
  StringGrid& records = program_.TablOprtWnd->SGT;
  TGrfVarDlg& variables = *program_.Charts->GrfVarDlg;
  if (AddToRecordDefinition(dialog.Variation, definition, records)) definition.ParseAddresses();
  if (dialog.CbxXax->isChecked()) {
    const int r = definition.FindAddressRow(dialog.Variation.Cell(vcAllocation, 1));
    if (r >= variables.CBX->count()) variables.LoadColumnNames();
    if (r >= 0 && r != GrfAssign().GrfXColumn() && r != variables.CBX->currentIndex() &&
        r < variables.CBX->count()) {
      variables.CBX->setCurrentIndex(r);
      variables.ButtonOKClick(false);
    }
  }
  main.StatusPanels[0]->setText(QStringLiteral("0"));
  RunVariation();
  SortByChartX(records);
}

int EqlMonitoring::RunVariation() {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  EqlCalculationControl& control = *program_.Calculation;
  const std::vector<TVariationVar> vars = program_.CalcVarDlg->Read.Vars;
  const int steps = VariationStepCount(vars);
  main.StatusPanels[1]->setText(QString::number(steps));
  int done = 0;
  // Each step starts from the solution of the step before.
  const WarmStartScope warm(EqlKernel().Options);
  control.RunLocked([&] {
    VariationRun run;
    run.SetInput = [this](const TVariationVar& var, const std::string& text) {
      SetVariationInput(var, text);
    };
    run.Calculate = [&control, &main](int step) {
      control.PrepareDriver();
      // The first step is the button's whole calculation, the later ones only solve.
      if (step == 1)
        control.Driver.BtnCalculationClick();
      else
        control.Driver.CalculateStep();
      return main.State.CalcSuccess;
    };
    run.Cancelled = [&control] { return control.Cancelled(); };
    run.StepDone = [&main](int step) {
      // After the step's input: the input bar's edits show it, and the step count wins
      // over the temperature in the other unit that a new temperature shows there.
      Pace().Defer(main.StatusPanels[0], [&main, step] {
        main.ShowInputEdits();
        main.StatusPanels[0]->setText(QString::number(step));
      });
    };
    done = RunVariationSteps(vars, run);
  });
  if (done == steps && GrfAssign().GrfXColumn() >= 1) {
    SortByChartX(program_.TablOprtWnd->SGT);
    UpdateGraphicFromRecords(0);
  }
  return done;
}

void EqlMonitoring::SetVariationInput(const TVariationVar& var, const std::string& text) {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  if (var.PP == 0) {
    if (var.RR == 0)
      main.InputBar.TemperatureText = text;
    else if (var.RR == 1)
      main.InputBar.PVText = text;
    // The edits show it with the step's end (StepDone).
    return;
  }
  StringGrid* grid = main.PhaseGrid(var.PP);
  if (!grid || var.RR <= 0 || var.RR >= grid->RowCount() || var.CC <= 0 ||
      var.CC >= grid->ColCount())
    return;
  grid->SetCell(var.CC, var.RR, text);
}

}  // namespace kelmor
