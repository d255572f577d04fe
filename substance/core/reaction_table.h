// The table of Ridovero: for a typed reaction equation, row by row over temperature at
// constant pressure or over pressure at constant temperature, the reaction enthalpy dH,
// entropy dS, Gibbs energy dG, the equilibrium constant (K, ln K or log K), T dS, the gases'
// volume work P dVg and dCp, per equation as written or per mol, gram or kilogram of one of
// its substances. The equation is parsed, its terms looked up and its elements balanced
// first. The GUI-free state of Ridovero's window.
//
// Temperatures inside are in K, shown as T - DisplayOffset; pressures in bar; energies per
// mol of reaction, shown x EnergyFactor x BasisFactor. Messages go to AplMsg().
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/data/physical_constants.h"
#include "substance/core/calculator_inputs.h"
#include "substance/core/reaction_terms.h"

namespace kelmor {

// The quantities of the table in their order of creation; ColumnMap gives their columns.
enum ReactionQuantity : int { rqTP = 0, rqDH, rqDS, rqDG, rqK, rqPdVg, rqTdS, rqDCp };
constexpr int kReactionColumnCount = 8;
constexpr int kReactionMaxRows = 1023;  // calculated rows

// What ButtonUpdateClick left as ErrorCode.
enum ReactionError : int {
  reNone = 0,
  reEquation = 1,
  reReactant = 2,
  reProduct = 4,
  reDataMissing = 8,
  reBalance = 16,
};

// The K column: K, ln K or log K.
enum ReactionKMode : int { kmK = 0, kmLnK = 1, kmLogK = 2 };

inline constexpr std::string_view kEquationItem = "[equation]";

class ReactionTable : public CalculatorInputs {
 public:
  ReactionTable();

  // ---- operations ----
  // Reads the inputs, parses and balances the equation, rebuilds the basis list when the
  // equation changed, and builds the rows.
  void ButtonUpdateClick();
  // The trimmed text as a number; a Name holding "C" adds 273.15. Not a number, or not
  // positive after that: error 801 "<Name> is irregular !" and false.
  bool ReadEditValue(std::string_view text, std::string_view name, double& value);
  bool ParseEquation(double t, double p);
  // Every element with a non-zero sum on either side must have the same sum on both, to
  // BalanceTolerance relative; the electron alone off gives note 932 and passes.
  bool CheckBalance();
  void BuildTable();
  // The reaction's values at T [K] and P [bar] in Terms: -1, 0 or 1 as ReactionTerms says.
  int RidoveroValues(bool rows, double t, double p);
  void FinishWithError();
  // Row 0 for the units, basis and K display; WithChart also the chart's titles.
  void WriteHeaders(bool with_chart);
  // The labels, ETP and the range edits for the mode CbxTP, from the range state.
  void CbxTPChange(bool sender);
  // Another basis chosen: the mass items follow; the table is not rebuilt.
  void CbxRefChange(int index);
  // K, ln K or log K; with a Sender and no error the table is built again.
  void MnuKClick(int mode, bool sender);
  // The two sides of the equation swapped; the table is not rebuilt.
  void ReversRidovero();
  // The column map from the headers of row 0, after the user moved columns.
  void MapColumnsFromHeaders();
  // The unit changed from CelsiusBefore: the typed range temperatures (or the typed
  // constant of a pressure table) keep their temperature; then CbxTPChange shows them.
  void TemperatureUnitChanged(bool celsius_before);
  // A copy of the grid whose K column holds K itself in every row with a value, so that
  // the chart's K axis is scaled for the curve it draws.
  StringGrid ScalingGrid() const;

  bool SubstanceChosen() const { return CbxRef > 0; }
  const std::string& TPHeader() const { return SGT.Cell(ColumnMap[rqTP], 0); }

  // ---- inputs besides those of every calculator ----
  std::string CbxRidovero = "C + O2 =CO2";  // History is its drop-down list
  std::vector<std::string> RefItems{std::string(kEquationItem)};  // the basis list CbxRef
  int CbxRef = 0;
  int KMode = kmK;
  bool SaveEquations = true;  // "Save Equations"
  bool MassEnabled = false;   // "[ g ]" and "[ kg ]" may be chosen

  // ---- range state ----
  double RangeT1 = 298.15, RangeT2 = 573, RangeDT = 25;  // [K]
  double RangeP1 = 1, RangeP2 = 2, RangeDP = 0.1;        // [bar]
  double ConstT = 298.15;                                // [K]
  double ConstP = 1;                                     // [bar]
  double DisplayOffset = kCelsiusOffset;
  std::string UnitLabel = " [ C ]";

  // ---- the equation and the rows ----
  ReactionTerms Terms;
  double EnergyFactor = 1;
  double BasisFactor = 1;
  double BalanceTolerance = 0.001;
  std::string EquationText;  // the equation as understood; after a parse error its text
  std::string PreviousEquationText;
  std::string ErrorText;
  bool ModeChanged = false, BasisChanged = false;
  std::array<int, kReactionColumnCount> ColumnMap{0, 1, 2, 3, 4, 5, 6, 7};
  // ln K of every grid row that holds values (by row; rows without values hold NaN).
  std::vector<long double> RowLnK;
  int LastRow = 0;  // the last row written, 0 for none

  // ---- texts the views show ----
  std::string ApplicationTitle = "Ridovero";
  std::string FrameCaption = "Ridovero";
  std::string ChartCaption;
  std::string StatusEquation;  // status panel 3
  std::string FrameModel;      // the frame's status panel 2 after an update

  // ---- hooks ----
  // WriteHeaders with chart: the chart's titles and curve captions.
  std::function<void()> ChartTitles;
  // After the rows: the chart's ranges follow and it is redrawn.
  std::function<void()> OnTableBuilt;
  // After a failed update: the chart shows nothing.
  std::function<void()> OnErrorFinished;

 private:
  bool ReadInputs();
  // The terms of one side at T [K] and P [bar]; false after a term that does not parse.
  // Formulas without data go to missing_.
  bool ParseSide(bool products, int count, double t, double p);
  void RebuildBasis();
  void SetBasisFactor();
  void WriteRow(int row);
  std::string TPText() const;

  std::string missing_;  // the terms of the last parse without data, ", " after each
};

// "" for 1, " " + the integer for other whole numbers, else " " + the number with 8
// significant digits.
std::string FormatCoefficient(double x);

}  // namespace kelmor
