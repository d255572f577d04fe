/*
 * Turns phase grids of names, measured values and reference marks into a fit of element potentials
 * and writes the activities back. Calculate checks temperature and pressure, reads the grids
 * through ReadPhaseInput, lets the solver fit, and then FinishCalculation fills the grids and
 * totals. Both passes walk phases and rows in the same order, because a row is tied to its
 * compound only by counting. ln_coefficients_ carries each compound's ln phi from the first pass
 * to the second, since the solver works with partial pressures.
 */
#include "equilibrium/inverse_solver/inverse_calculation.h"

#include <cmath>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/kelvin_text.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/state_functions.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

std::string Rounded(double x) {
  return std::to_string(std::llround(x));
}

// A name without a phase tag is looked up in the phase of its grid.
std::string_view KindTag(InversePhaseKind kind) {
  switch (kind) {
    case InversePhaseKind::Gas:
      return "(g)";
    case InversePhaseKind::Liquid:
      return "(l)";
    case InversePhaseKind::Solid:
      return "(s)";
  }
  return "(g)";
}

// What the solver takes of a compound of dataset Index in a phase of Kind. A gas in the
// gas phase enters as the equilibrium kernel takes it: its G without the R T ln P of its
// pressure [bar], so that its activity in the solver is its partial pressure x P, and its
// fugacity is phi x P, with ln phi from the residual its G holds.
struct SolverInput {
  double G = 0;  // [J/mol]
  double LnPhi = 0;
};
// The grid's kind decides whether phi is worked out, the dataset's own phase whether R T ln P
// comes off; at P = 1 bar that term is zero. The residual is divided by the solver's own gas
// constant because Observation and ActivityOf divide G by the same one, so phi here matches the
// one inside G.
SolverInput SolverInputOf(InversePhaseKind kind, int index, std::string_view dataset_phase,
                          const TStateFnRec& rec, double t, double p) {
  SolverInput input{rec.G, 0};
  if (kind != InversePhaseKind::Gas) return input;
  if (dataset_phase == "(g)") input.G -= Database().DatabaseGasConstant * t * std::log(p);
  input.LnPhi = ResidualInGibbs(Database(), index, rec) / (kSolverGasConstant * t);
  return input;
}

bool IsReferenceMark(const std::string& cell) {
  const std::string mark = LowerAscii(Trim(cell));
  return mark == "1" || mark == "x";
}

}  // namespace

InverseCalculation::InverseCalculation(TLSolver& solver) : Solver(solver) {}

// The result has one Totals entry per phase on every exit. The solver is reset before the texts
// are checked, so a refused temperature or pressure leaves no compounds of an earlier run behind.
InverseResult InverseCalculation::Calculate(const InverseRequest& request) {
  MessageLog& log = AplMsg();
  InverseResult result;
  result.Totals.assign(request.Phases.size(), InversePhaseTotals{});
  Solver.ResetSystem();
  ln_coefficients_.clear();

  double t = 0;
  if (!TryTextToFloat(Trim(request.TemperatureText), t)) {
    log.AddMessage(mlError, 290, request.TemperatureText + " : Irregular Temperature");
    result.Outcome = InverseOutcome::TemperatureNotANumber;
    return result;
  }
  t = KelvinOf(t, request.Celsius);
  if (t <= 0) {
    log.AddMessage(mlError, 298, request.TemperatureText + " : Irregular Temperature; T<=0");
    result.Outcome = InverseOutcome::TemperatureNotPositive;
    return result;
  }
  double p = 0;
  if (!TryTextToFloat(Trim(request.PressureText), p)) {
    log.AddMessage(mlError, 304, request.PressureText + " : Irregular Pressure");
    result.Outcome = InverseOutcome::PressureNotANumber;
    return result;
  }
  if (p <= 0) {
    log.AddMessage(mlError, 311, request.PressureText + " : Irregular Pressure; P<=0");
    result.Outcome = InverseOutcome::PressureNotPositive;
    return result;
  }
  result.T = t;
  result.P = p;
  // Has to precede the compounds, because AddCompound derives S from T.
  Solver.SetConditions(t, p);
  for (int element : request.SelectedElements) Solver.SelectElement(element);

  for (const InversePhase& phase : request.Phases) {
    if (ReadPhaseInput(request, phase, t, p) < 0) {
      log.AddMessage(mlError, 418, "No Calculation because errors");
      result.Outcome = InverseOutcome::InputErrors;
      return result;
    }
  }
  if (Solver.SolveLagrange() == 0) {
    log.AddMessage(mlError, 423, "No Calculation");
    result.Outcome = InverseOutcome::NoSolution;
    result.ElementsChanged = Solver.ElementsChanged;
    return result;
  }
  // Fills result.Totals, which the log lines below add up, so it has to come first.
  FinishCalculation(request, result);
  result.Outcome = InverseOutcome::Solved;
  result.Corr = Solver.FitCorrelation();
  result.ElementsChanged = Solver.ElementsChanged;

  // One line per kind of phase, over its phases that received compounds.
  struct KindLine {
    InversePhaseKind kind;
    int number;
    const char* text;
  };
  for (const KindLine& line : {KindLine{InversePhaseKind::Gas, 349, "Gas: P="},
                               KindLine{InversePhaseKind::Liquid, 351, "Liq. a="},
                               KindLine{InversePhaseKind::Solid, 353, "Sol. a="}}) {
    bool any = false;
    double sum = 0;
    for (size_t i = 0; i < request.Phases.size(); ++i) {
      const InversePhase& phase = request.Phases[i];
      // Several phases of one kind share a line: two liquids with sums 0.6 and 0.3 print 0.9. A
      // kind whose phases received no compound prints nothing.
      if (phase.Kind != line.kind || Solver.PhaseCount(phase.Number) < 1) continue;
      any = true;
      sum += result.Totals[i].Sum;
    }
    if (any) log.AddMessage(mlDetail, line.number, line.text + FloatToText8(sum));
  }
  log.AddMessage(mlInformation, 768,
                 "Result,  T:" + FloatToText8(request.Celsius ? t - kCelsiusOffset : t) +
                     " ;  P:" + FloatToText8(p) + " ; Corr.:" + FloatToText8(result.Corr));
  return result;
}

// Adds one compound per named row or stops, so compound numbers run without gaps in row order, as
// FinishCalculation needs. A row unfit for use is still added, with valid false, to keep its
// place.
int InverseCalculation::ReadPhaseInput(const InverseRequest& request, const InversePhase& phase,
                                       double t, double p) {
  if (!phase.Grid) return 1;
  StringGrid& grid = *phase.Grid;
  GridUpdate update(grid);
  MessageLog& log = AplMsg();
  const bool workbook = request.Wording == InverseWording::Workbook;
  for (int row = 1; row < grid.RowCount(); ++row) {
    const std::string name = Trim(grid.Cell(kInverseNameColumn, row));
    if (name.empty()) continue;
    std::string formula, tag;
    if (SplitFormulaPhase(name, formula, tag) && tag == "(u)") tag = KindTag(phase.Kind);
    const int index = TDynOprt().FindDatasetAnyPhase(formula, tag, t);
    if (index < 1) {
      std::string text, caption;
      if (workbook) {
        text = "[" + phase.Caption + "][A" + std::to_string(row + 1) + "]: " + name +
               " does not exist in the database !";
        caption = "Invers Calculation";
        log.AddMessage(mlError, 340, text);
      } else {
        text = "The data of " + formula + " " + tag + " do not exist in the database";
        caption = "Equilibrium";
        log.AddMessage(mlError, 467, text);
      }
      if (!AskMissingDataset || !AskMissingDataset(caption, text)) return -1;
      grid.SetCell(kInverseNoteColumn, row, "");
      // One compound per named row keeps the computed activities aligned with the rows;
      // this one has no elements and never joins the fit.
      const int compound =
          Solver.AddCompound(phase.Number, formula, tag, "", 0, 0, false, 0, false);
      if (compound < 1) return -1;
      NoteFugacityCoefficient(compound, 0);
      continue;
    }

    // Taken right after the lookup, so that the rest of the row works on one record whatever later
    // calls do to CurrentDataset.
    const TDS dataset = Database().CurrentDataset;
    TStateFnRec rec;
    StateFunctions(index, FluidModel, rec, t, p);
    bool valid = true;
    // This status only informs: valid stays true and the row goes on with the G in rec. The other
    // one, sfAboveCritical, takes the compound out of the fit and gives it no computed activity.
    if (rec.Status == sfFailed) {
      log.AddMessage(mlInformation, 696,
                     workbook ? "Calculation is only for ideal gases possible" + dataset.Formula +
                                    " " + dataset.Phase
                              : dataset.Formula + " " + dataset.Phase +
                                    "Calculation is only for ideal gases possible");
    } else if (rec.Status == sfAboveCritical) {
      if (workbook) {
        log.AddMessage(mlInformation, 307,
                       dataset.Formula + " " + dataset.Phase + " can not exist " +
                           "at T[K]:" + Rounded(t) + "; P[bar]:" + FloatToText8(p));
      } else {
        log.AddMessage(mlInformation, 560,
                       request.Celsius
                           ? name + " can not exist at T[C]:" + Rounded(t - kCelsiusOffset)
                           : name + " can not exist at T[K]:" + Rounded(t));
      }
      valid = false;
    }
    const SolverInput input = SolverInputOf(phase.Kind, index, dataset.Phase, rec, t, p);
    const std::string value_text = Trim(grid.Cell(kInverseMeasuredColumn, row));
    double value = 0;
    const bool number = TryTextToFloat(value_text, value);
    bool marked = IsReferenceMark(grid.Cell(kInverseMarkColumn, row));
    if (marked && !number) {
      log.AddMessage(mlWarning, 703,
                     grid.Cell(kInverseNameColumn, row) + "  (" + grid.Cell(kInverseNameColumn, 0) +
                         ") : Irregular activity, can not be regarded as reference");
      marked = false;
    }
    // A marked value of zero or below is no reference, since Observation takes its logarithm. For
    // a reference, a fugacity of 8 bar with phi 0.8 becomes 10 bar partial pressure; an unmarked
    // value is passed as 0 and cannot influence the fit.
    const bool reference = marked && value > 0;
    // A measured fugacity becomes the partial pressure the solver's G asks for.
    value = reference ? value / std::exp(input.LnPhi) : 0;
    if (dataset.RangeFlag != 0) {
      grid.SetCell(kInverseNoteColumn, row, "(ext)");
      // Outside its range a dataset takes part only when extrapolation is switched on; the note is
      // written in both cases.
      if (!TDynOprt().Extrapolation) valid = false;
    } else {
      grid.SetCell(kInverseNoteColumn, row, "");
    }
    const int compound =
        Solver.AddCompound(phase.Number, dataset.Formula, dataset.Phase, dataset.MolDef, input.G,
                           rec.H, reference, value, valid);
    if (compound < 1) return -1;
    NoteFugacityCoefficient(compound, input.LnPhi);
    if (reference) {
      // Marked even when the dataset is not valid: the solver's row test then leaves the compound
      // out of the matrix, and the calculation goes on with the other references.
      Solver.MarkReference(compound);
      if (!valid)
        log.AddMessage(mlError, 568,
                       "Irregular reference: " + dataset.Formula + " (" +
                           grid.Cell(kInverseNameColumn, 0) + ")");
    }
  }
  return 1;
}

// Grows the table to fit the index; slots in between start at 0, which means phi = 1.
void InverseCalculation::NoteFugacityCoefficient(int compound, double ln_phi) {
  const size_t i = static_cast<size_t>(compound);
  if (ln_coefficients_.size() <= i) ln_coefficients_.resize(i + 1, 0);
  ln_coefficients_[i] = ln_phi;
}

double InverseCalculation::FugacityCoefficient(int compound) const {
  const size_t i = static_cast<size_t>(compound);
  return i < ln_coefficients_.size() ? std::exp(ln_coefficients_[i]) : 1;
}

void InverseCalculation::FinishCalculation(const InverseRequest& request,
                                           InverseResult& result) const {
  Solver.CompoundActivity(0);
  const double r = Database().DatabaseGasConstant;
  const double t = Solver.T;
  int c = 0;
  for (size_t i = 0; i < request.Phases.size(); ++i) {
    const InversePhase& phase = request.Phases[i];
    if (!phase.Grid) continue;
    StringGrid& grid = *phase.Grid;
    GridUpdate update(grid);
    InversePhaseTotals& totals = result.Totals[i];
    for (int row = 1; row < grid.RowCount(); ++row) {
      if (Trim(grid.Cell(kInverseNameColumn, row)).empty()) continue;
      // Compound numbers start at 1. With 3 named rows in the first grid, the second grid starts
      // at compound 4. The tests for a null grid and an empty name must match those in
      // ReadPhaseInput, or activities land in the wrong rows.
      const TLSolverCompound& compound = Solver.Compound(++c);
      const double a = compound.ComputedActivity;
      // Multiplying by phi turns the partial pressure back into a fugacity; a negative activity is
      // the solver's mark of an overflow.
      grid.SetCell(kInverseComputedColumn, row,
                   a >= 0 ? FloatToText8(a * FugacityCoefficient(c)) : "inf.");
      // Zero has no logarithm and -1 is no activity, so both stay out of the sums.
      if (!(a > 0)) continue;
      // The partial pressures of a gas sum to its pressure.
      totals.Sum += a;
      if (!request.PhaseTotals) continue;
      // Partial molar quantities of an ideal mixture: mu = G + R T ln a, s = S - R ln a.
      const double ln_a = std::log(a);
      // Weighted by a itself, not by its share of the sum. For a = 0.5 the term -R ln a is about
      // 5.76 J/(mol K) and adds 2.88 to S.
      totals.H += a * compound.H;
      totals.S += a * (compound.S - r * ln_a);
      totals.G += a * (compound.G + r * t * ln_a);
    }
  }
}

}  // namespace kelmor
