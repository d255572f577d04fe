// "State functions from reaction" without its window: the enthalpy, entropy and Gibbs
// energy of one compound that the database lacks, derived from data of a reaction in
// which every other species is in the database. The data are equilibrium constants K at
// several temperatures (fitted as ln K over 1/T, whose slope gives the reaction enthalpy)
// or reaction enthalpies, entropies and Gibbs energies; the known species' state
// functions come from the database, the compound's follow from the reaction balance.
// The results are H, S and G rows for the heat-capacity correlation.
//
// Four tables, as the window's pages: K over T as typed; the ln K fit per row; dH, dS, dG
// of the reaction; H, S, G of the compound. Reports through the message log.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/data/database.h"
#include "common/data/string_grid.h"
#include "common/reaction/reaction_term.h"

namespace kelmor {

class ReactionData {
 public:
  static constexpr int kMaxTerms = 32;  // a side
  enum Page : int { kKfT = 0, kKfTInt = 1, kDSFfT = 2, kSFfT = 3, kPageCount = 4 };
  // The K column's kind in the first table.
  enum KUnit : int { kPlainK = 0, kLnK = 1, kLogK = 2, kMinusLogK = 3 };
  static const std::array<const char*, 4>& KUnitTexts();  // "K", "ln K", "log K", "-log K"
  static const char* TUnitText(bool celsius);              // "T [ C ]" or "T [ K ]"
  static const char* PageCaption(int page);
  static const char* SectionName(int page);  // "KfT", "KfT(int)", "dSFfT", "SFfT"

  ReactionData();

  // ---- the tables (SG1, StringGridK, StringGridDSF, StringGridSF) and their state
  std::array<StringGrid, kPageCount> Tables;
  std::array<StringGrid, kPageCount> Backups;  // for Restore
  StringGrid WorkGrid{3, 2};                   // the valid K rows: ID, T [K], K
  std::string Equation = "CO + 1/2O2  = COx (g)";
  std::string PressureText = "1";  // [bar]
  bool PEqualsK = false;           // each row's pressure is its K
  bool CriticalFromDataset = true;  // residuals with Tc, Pc, w of the correlation dataset
  int KfTForm = 0;                  // 0 ln K quadratic in 1/T, 1 linear
  bool Celsius = false;             // the unit of T in the first table
  int KUnitIndex = kPlainK;
  int ActivePage = kKfT;

  // Headers of the four tables; the first table's T and K headers from the unit choice.
  void SetupHeaders();
  // The unit choice from the first table's headers (a document's).
  void SyncUnitCombos();
  // The pressure as the edit shows it ("K" while P=K); P=K sets it.
  void SetPEqualsK(bool on);

  // ---- the equation
  int RidoveroChecked = -1;  // 1 after a successful check
  bool CheckValid = false;
  std::vector<std::string> Compounds;  // offered for the compound to solve for
  std::string ChosenCompound;          // the chooser's text
  std::vector<ReactionTerm> LeftTerms, RightTerms;
  int UnknownSide = 0;  // -i: left term i, +i: right term i is not in the database
  std::string UnknownFormula, UnknownPhase, UnknownMolDef;
  std::string EquationText, MissingText;
  std::string CompositionText;  // what the window shows of the unknown's elements

  // "Check": the equation against the database at the first row's T (298.15 K
  // without one). True when it holds at most one unknown compound and balances.
  bool Check();
  // -i for left term i, +i for right term i, 0 when Text names none.
  int CompoundIndex(const std::string& text) const;
  // The sums over the known terms but Chosen (left with -1, right with +1) of
  // coefficient x H, S, G [J/mol, J/(mol K)] at T [K] and P [bar]. False when T or P
  // is not above 0 or a side has no term.
  bool SumKnown(int chosen, double t, double p, double& h, double& s, double& g);

  // ---- the calculation
  int ChosenIndex = 0;
  double FitQuality = 0, FitA = 0, FitB = 0, FitC = 0;
  double CurrentT = 0, CurrentP = 1.01325;
  // "Calculate": check, then the calculation of the active page. True when it ran.
  bool Calculate();
  void dlnKdTCalculation();
  void dStFunctionCalculation();

  // ---- the correlation window's grids, set at start-up
  StringGrid* CorrelationTable = nullptr;
  StringGrid* CorrelationDataset = nullptr;
  // The reaction data differ from the document they came from (set by Check, Calculate
  // and Paste, cleared by the documents).
  bool Changed = false;
  // The compound's table holds ideal values (the ln K road removed the residual); Add and
  // Replace mark such rows for the fit.
  bool ResultsIdeal = false;
  // Add and Replace change the correlation's data.
  std::function<void()> MarkCorrelationChanged;
  // "Add to Corr.": the H, S, G rows below the data of the correlation table.
  void AddToCorrelation();
  // "Replace Corr.": the correlation table holds the H, S, G rows alone, and the
  // correlation dataset the compound's formula, phase and composition.
  void ReplaceCorrelation();
  // The four tables side by side, each with its header row, for a workbook.
  StringGrid AllTablesSideBySide() const;

  // ---- table editing on table Page (the backup is taken before Clear, Insert and Delete)
  void InsertTableRow(int page, int row);
  void DeleteTableRow(int page, int row);
  void ClearTable(int page);
  void RestoreTable(int page);
  // Row is a data row; true when it or a later row up to the end holds data outside
  // column 0.
  bool RowsHoldData(int page, int from_row) const;
  // The data row count n (1..1023); false for a count outside.
  static bool ValidRowCount(int n);
  void SetDataRowCount(int page, int n);

 private:
  bool ParseRidovero(double t);
  bool ParseSide(bool left, double t);
  // True when every element balances; the excesses of each side and, with an unknown
  // term, its composition (Impossible when that needs negative atoms).
  bool ElementBalance(std::string& left_excess, std::string& right_excess, bool& impossible);
  void FillCompounds();
  const ReactionTerm* Term(int index) const;
  // T [K] and K of WorkGrid row R; false after error 192 naming the bad value.
  bool ReadWorkRow(int r, double& t, double& k) const;
  bool FitQuadratic();
  bool FitLinear();
  void DeriveStateFunctions();
  // The real-fluid residual of the chosen compound at CurrentT and CurrentP removed.
  void UnknownResidual(double& h, double& s, double& g);
  void ReportBadValue(int column, const std::string& id, int row, const std::string& text) const;
  void ClearResultTables(int first_page);
  double PressureOfEdit() const;

  // Every cell below row 0 emptied, 2 rows left.
  static void EmptyBelowHeader(StringGrid& grid);

  std::string message_label_;
};

}  // namespace kelmor
