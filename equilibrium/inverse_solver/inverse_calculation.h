// One inverse calculation from phase grids: every named compound is looked up in the
// database at T, its G and H go to the inverse solver, the rows marked as references
// bring their measured fugacity [bar] or activity, the solver fits the element
// potentials, and every compound's computed activity goes back into its grid with the
// phase totals. A gas goes to the solver as to the equilibrium kernel: its activity
// there is its partial pressure, and the grids hold its fugacity, phi x P. The workbook run of the
// process calculator and the reference phases of the inverse calculator both calculate through
// this; they differ only in where the grids come from and in the wording of two row messages.
//
// Grid columns: 0 the name (formula with an optional phase tag; without one the phase's
// kind gives it), 1 the measured value,
// 2 the reference mark ("1" or "x" in any case); the calculation writes 3 (the computed
// activity, "inf." on overflow) and 4 ("(ext)" for a dataset used outside its range).
// Row 0 holds the headers; cell (0, 0) names the phase in messages of the document kind.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/data/string_grid.h"
#include "equilibrium/inverse_solver/l_solver.h"

namespace kelmor {

constexpr int kInverseNameColumn = 0;
constexpr int kInverseMeasuredColumn = 1;
constexpr int kInverseMarkColumn = 2;
constexpr int kInverseComputedColumn = 3;
constexpr int kInverseNoteColumn = 4;

enum class InversePhaseKind { Gas, Liquid, Solid };

struct InversePhase {
  int Number = 1;  // the solver's phase number, 1 to 8
  InversePhaseKind Kind = InversePhaseKind::Gas;
  std::string Caption;  // names the phase in the workbook kind's messages
  StringGrid* Grid = nullptr;
};

// Which program's words the row messages use: the process workbook's (340 for a missing
// dataset, 307 for a state that cannot exist) or the inverse document's (467, 560).
enum class InverseWording { Workbook, Document };

struct InverseRequest {
  std::string TemperatureText;  // as typed; °C when Celsius, else K
  std::string PressureText;     // [bar]
  bool Celsius = false;
  std::vector<InversePhase> Phases;  // in the order their compounds go to the solver
  // Element indices chosen by the user; the solver adds those the compounds hold.
  std::vector<int> SelectedElements;
  bool PhaseTotals = false;  // also the H, S and G of every phase
  InverseWording Wording = InverseWording::Workbook;
};

enum class InverseOutcome {
  Solved,
  TemperatureNotANumber,   // error 290
  TemperatureNotPositive,  // error 298
  PressureNotANumber,      // error 304
  PressureNotPositive,     // error 311
  InputErrors,             // error 418: a row stopped the input
  NoSolution,              // error 423
};

// Sums over the compounds of one phase with a positive computed activity a (a gas's
// partial pressure, so that a gas phase's Sum is its pressure [bar]):
// a, a·H, a·(S − R ln a) and a·(G + R T ln a) [J/mol per mol of reference state].
struct InversePhaseTotals {
  double Sum = 0;
  double H = 0;
  double S = 0;  // [J/(mol K)]
  double G = 0;
};

struct InverseResult {
  InverseOutcome Outcome = InverseOutcome::InputErrors;
  double T = 298.15;  // [K]
  double P = 1;       // [bar]
  double Corr = 0;    // correlation of the fit; 0 unless solved
  // One per request phase; H, S and G only with PhaseTotals.
  std::vector<InversePhaseTotals> Totals;
  bool ElementsChanged = false;  // the solver added or dropped an element
  bool Solved() const { return Outcome == InverseOutcome::Solved; }
};

class InverseCalculation {
 public:
  explicit InverseCalculation(TLSolver& solver = LSolver());

  // Resets the solver and calculates. Nothing is written into column 3 of any grid and
  // Corr stays 0 unless the solve succeeded.
  InverseResult Calculate(const InverseRequest& request);

  // The question on a name the database lacks (caption, text): true goes on with the row
  // as a compound that takes no part, false stops the input. Unset it stops, so that a
  // run nobody watches never calculates without a compound it was given.
  std::function<bool(const std::string& caption, const std::string& text)> AskMissingDataset;

  TLSolver& Solver;

 private:
  // 1 every named row went to the solver, -1 the input stopped.
  int ReadPhaseInput(const InverseRequest& request, const InversePhase& phase, double t, double p);
  void FinishCalculation(const InverseRequest& request, InverseResult& result) const;
  void NoteFugacityCoefficient(int compound, double ln_phi);
  // phi of a compound: 1 outside the gas phases, for an ideal gas and without a model.
  double FugacityCoefficient(int compound) const;

  std::vector<double> ln_coefficients_;  // by compound index
};

}  // namespace kelmor
