// "Calculation": the three reference phase grids through the shared inverse calculation,
// and the results into the main window, the status bar, the element dialog, the record
// table and the System Matrix window. Also the state-function column of the pop-up.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/data/behaviour_of_system.h"
#include "common/data/kelvin_text.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"
#include "common/ui/grid_columns.h"
#include "common/ui/grid_view.h"
#include "common/ui/user_dialogs.h"
#include "equilibrium/inverse_solver/inverse_calculation.h"
#include "inverse/core/ref_phase_commands.h"
#include "inverse/core/ref_phases.h"
#include "inverse/zentrov_program.h"

namespace kelmor {

namespace {

int CalcResultOf(InverseOutcome outcome) {
  switch (outcome) {
    case InverseOutcome::Solved:
      return 1;
    case InverseOutcome::TemperatureNotANumber:
    case InverseOutcome::PressureNotANumber:
      return -2;
    case InverseOutcome::TemperatureNotPositive:
    case InverseOutcome::PressureNotPositive:
      return 0;
    case InverseOutcome::InputErrors:
      return -418;
    case InverseOutcome::NoSolution:
      return -423;
  }
  return 0;
}

}  // namespace

void TZentrovMainWnd::Calculate(bool with_sender, bool with_record) {
  State.CalcResult = 0;
  if (with_sender) {
    AplMsg().Clear();
    TDynOprt().CheckDatabase();
  }
  BtnCalc->setText(QStringLiteral("Cancel"));
  StatusPanels[2]->clear();
  StatusPanels[3]->clear();
  State.Corr = 0;

  InverseRequest request;
  request.TemperatureText = InputBar.TemperatureText;
  request.PressureText = EditPsys->text().toStdString();
  request.Celsius = InputBar.Celsius;
  request.PhaseTotals = State.NeedPhaseTotals;
  request.Wording = InverseWording::Document;
  const InversePhaseKind kinds[] = {InversePhaseKind::Gas, InversePhaseKind::Liquid,
                                    InversePhaseKind::Solid};
  for (int phase = kGasPhase; phase <= kSolidPhase; ++phase)
    request.Phases.push_back(
        {phase, kinds[phase - 1], std::string(RefPhase(phase).Name), PhaseGrid(phase)});
  ElementSelection* selection = program_ ? &program_->ElementsDlg->Selection() : nullptr;
  if (selection)
    for (int i = 0; i <= kMaxSolverElement; ++i)
      if (selection->SelectedFlags[static_cast<size_t>(i)]) request.SelectedElements.push_back(i);

  InverseCalculation calculation;
  calculation.AskMissingDataset = [this](const std::string& caption, const std::string& text) {
    return Dialogs().Ask(this, QString::fromStdString(caption), QString::fromStdString(text),
                         false);
  };
  const InverseResult result = calculation.Calculate(request);
  State.T = result.T;
  State.P = result.P;
  State.CalcResult = CalcResultOf(result.Outcome);
  if (result.Solved()) {
    for (size_t k = 0; k < result.Totals.size(); ++k) {
      State.PhaseSum[k + 1] = result.Totals[k].Sum;
      State.PhaseH[k + 1] = result.Totals[k].H;
      State.PhaseS[k + 1] = result.Totals[k].S;
      State.PhaseG[k + 1] = result.Totals[k].G;
    }
    State.Corr = result.Corr;
    if (with_record && Entries.AppendRecord) Entries.AppendRecord();
    StatusPanels[2]->setText(QStringLiteral("Corr.: ") +
                             QString::fromStdString(FloatToText8(State.Corr)));
    // The results hold for this fluid model only.
    StatusPanels[3]->setText(QString::fromStdString(std::string(FluidModelText(FluidModel))));
    StatusPanels[3]->setToolTip(StatusPanels[3]->text());
    // Results show whole: a column narrower than its numbers is widened.
    for (int phase = kGasPhase; phase <= kSolidPhase; ++phase)
      if (GridView* view = PhaseView(phase)) WidenColumnsToContents(*view, 1, 4);
  }
  // The solver adds the elements of the compounds to the selection; those it dropped
  // stay selected for the user.
  if (result.ElementsChanged && selection) {
    const TLSolver& solver = calculation.Solver;
    for (int i = 0; i <= kMaxSolverElement; ++i)
      if (solver.ElementFlag(i) == 1) selection->SelectedFlags[static_cast<size_t>(i)] = 1;
    program_->ElementsDlg->ShowSelection();
  }
  if (program_ && program_->LSolverWnd) program_->LSolverWnd->Refresh();
  BtnCalc->setText(QStringLiteral("Calculation"));
}

double TZentrovMainWnd::TypedTemperatureKelvin() const {
  return TextToKelvin(InputBar.TemperatureText, InputBar.Celsius);
}

void TZentrovMainWnd::SetStateProperties(int tag) {
  const double t = TypedTemperatureKelvin();
  if (t <= 0) {
    AplMsg().AddMessage(mlError, 1472, "Irregular temperature");
    return;
  }
  State.T = t;
  const double p = TextToFloat(EditPsys->text().toStdString());
  if (p <= 0) {
    AplMsg().AddMessage(mlError, 1481, "Irregular pressure/volume");
    return;
  }
  State.P = p;
  // As before a calculation: a database changed on disk is read again.
  TDynOprt().CheckDatabase();
  for (int phase = kGasPhase; phase <= kSolidPhase; ++phase)
    if (StringGrid* grid = PhaseGrid(phase))
      WriteStateColumn(*grid, phase, tag, State.T, State.P, InputBar.Celsius);
}

}  // namespace kelmor
