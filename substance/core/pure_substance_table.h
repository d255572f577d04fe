// The property table of one pure substance: row by row over temperature at constant
// pressure, or over pressure at constant temperature, the phase used (the given one or the
// stable one), Cp, H, S, G, Z, V (or 1/V) and the real-fluid residuals Hr, Sr, Gr. A row
// reading "change" separates two rows of different phases. The GUI-free state of Vindral's
// table window: the window mirrors the input fields, shows the grid and the texts, and
// binds the hooks to its chart.
//
// Temperatures inside are in K, shown as T - DisplayOffset; pressures in bar; energies per
// mol, shown x EnergyFactor x MassFactor. Messages go to AplMsg().
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/database.h"
#include "common/data/physical_constants.h"
#include "common/data/state_functions.h"
#include "common/data/string_grid.h"
#include "substance/core/acentric_factor_estimate.h"
#include "substance/core/calculator_inputs.h"

namespace kelmor {

// The quantities of the table in their order of creation; ColumnMap gives their columns.
enum PSubstQuantity : int {
  pqPhase = 0,
  pqTP,  // T in a temperature table, P in a pressure table
  pqCp,
  pqH,
  pqS,
  pqG,
  pqZ,
  pqV,
  pqHr,
  pqSr,
  pqGr,
};
constexpr int kPSubstColumnCount = 11;
constexpr int kPSubstMaxRows = 1024;  // grid rows, the header included

// Items of the mode box CbxTP and of the mass menu, as all calculator windows have them.
enum PSubstMode : int { psTemperatureTable = cmTemperatureTable, psPressureTable = cmPressureTable };
enum PSubstMass : int { pmMol = cmMol, pmGram = cmGram, pmKilogram = cmKilogram };

// What ButtonUpdateClick left as ErrorCode.
enum PSubstError : int {
  peNone = 0,
  peIrregularInput = 1,
  peNoDataset = 2,
  peNoSubstance = 4,
};

// One phase of the substance: the dataset in use at the last evaluated T, its index and
// its state functions there.
struct PhaseRecord {
  TDS Dataset;
  int Index = 0;  // 0 or less: none
  TStateFnRec Result;
  double LiquidVolume = 0;  // [m³/mol] of the liquid root, when Result.Status is 2
  bool Enabled = false;     // the phase takes part in the table

  void Clear() {
    Dataset = TDS{};
    Index = 0;
    Result = TStateFnRec{};
    LiquidVolume = 0;
  }
};

class PureSubstanceTable : public CalculatorInputs {
 public:
  PureSubstanceTable();

  // ---- operations ----
  // Builds the table from the inputs: reads and corrects the ranges, finds the datasets,
  // writes one row per step (none where no phase has a value) and reports to AplMsg().
  void ButtonUpdateClick();
  // The phase of one row at T [K] and P [bar] for the phase letter ("g", "l", "s", or "u"
  // for the stable one): 0 no value, 1 gas, 2 liquid, 3 solid. Fills the phase's record,
  // RowResult, StableDataset and StableIndex. Also for rows at any T and P (batch rows).
  int SelectRowPhase(char letter, double t, double p);
  // Reports the collected datasets of the substance (solid, liquid, gas) and sets
  // DescrText, the molar mass and RangeText.
  void ReportDatasets();
  // The trimmed text as a finite number; else warning 591 "<Name> is irregular !",
  // ErrorCode 1 and false.
  bool ReadEditValue(std::string_view text, std::string_view name, double& value);
  // The texts after a failed update; calls OnErrorFinished when ErrorCode > 0.
  void FinishWithError();
  // Row 0 for the current units, then ChartTitles.
  void WriteHeaders();
  // The labels, ETP and, with Sender (the user switched), the range edits for the mode
  // CbxTP. Without Sender (a unit change) ETP keeps its constant, in the display unit.
  void CbxTPChange(bool sender);
  // The temperature unit changed from CelsiusBefore to MnuTempC: the typed range
  // temperatures of a temperature table, or the typed constant of a pressure table, keep
  // their temperature in the new unit (a text that is no number stays). The caller then
  // runs CbxTPChange(false).
  void TemperatureUnitChanged(bool celsius_before);
  // The column map from the headers of row 0, after the user moved columns.
  void MapColumnsFromHeaders();
  // The "Extrapolation" box clicked: the behaviour's switch follows it.
  void CBexChange();
  // Phase, T or P and the quantities of row Row from RowResult at ConstT and ConstP.
  void WriteRowData(int row);
  // Cp to Gr of row Row from RowResult at T [K] and P [bar].
  void WriteRowValues(int row, double t, double p);
  // Batch mode's update: every row from 1 holds a typed temperature (display unit, in the
  // phase column) and pressure [bar] (in the T or P column) and gets the values there. The
  // rows end at the first empty temperature, a temperature at or below 0 K, or an empty
  // pressure.
  void BatchRowsUpdate();
  // The rows' headers in batch mode (mode item 1 over the temperatures, item 0 over the
  // pressures), or the table's headers again; the column map back to its first order.
  void SetBatchMode(bool on);

  // The header of the T or P column as the grid shows it.
  const std::string& TPHeader() const { return SGT.Cell(ColumnMap[pqTP], 0); }

  // ---- inputs besides those of every calculator (the window's controls) ----
  // Formula, optionally with "(g)", "(l)", "(s)"; History is its drop-down list.
  std::string CbxSubst = "CO2";
  std::string Label3 = "Const.";
  bool MnuDens = false;  // "1/V" checked, else "V"
  bool BatchMode = false;

  // ---- range state ----
  double RangeT1 = 298.15, RangeT2 = 573, RangeDT = 25;  // [K]
  double RangeP1 = 1, RangeP2 = 2, RangeDP = 0.1;        // [bar]
  // The current row's T and P; the constants of the pressure and the temperature table.
  double ConstT = 298.15;  // [K]
  double ConstP = 1;       // [bar]
  // The constant T [K] that ETP shows in a pressure table.
  double PressureConstT = 298.15;
  // RangeT1 and RangeT2 as entered, before the corrections [K].
  double EnteredT1 = 298.15, EnteredT2 = 573;

  // ---- display ----
  double DisplayOffset = kCelsiusOffset;  // [K]
  std::string UnitLabel = " [ C ]";
  double EnergyFactor = 1;
  double MassFactor = 1;
  double MolarMass = 0;  // [g/mol] of the chosen dataset
  std::array<int, kPSubstColumnCount> ColumnMap{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

  // ---- phase records ----
  PhaseRecord Gas, Liquid, Solid;
  TDS StableDataset;  // the phase of the row (or, before the rows, of the substance)
  int StableIndex = 0;
  TStateFnRec RowResult;

  // ---- table state ----
  char PhaseLetter = 'u';
  std::string ErrorText, CalcFailedText, RangeText, DescrText, LastSubstance;
  double RangeTMin = -1, RangeTMax = -1;  // [K] of the phases in use, -1 when unknown
  int LastRow = 0;                        // the last row written by the last update, 0 for none

  // ---- texts the views show ----
  std::string WindowCaption = "Table";
  std::array<std::string, 4> WindowStatus;  // formula, molar mass, mol definition, description
  std::string FrameCaption = "Pure Substance";
  std::array<std::string, 3> FrameStatus;
  std::string ApplicationTitle;
  std::string ChartCaption;  // also the caption edit of the variable dialog

  AcentricFactorEstimate Estimate;

  // ---- hooks ----
  // The chart's curve boxes per phase: (0, 0, 0), then (1, 9, gas index), (11, 19,
  // liquid index), (21, 24, solid index).
  std::function<void(int first, int last, int index)> EnableCurveBoxes;
  // After a table was built: the chart takes ChartCaption, its X title and ranges.
  std::function<void()> OnTableBuilt;
  // After a failed update (ErrorCode > 0): the chart is redrawn empty.
  std::function<void()> OnErrorFinished;
  // End of WriteHeaders: the chart's axis titles.
  std::function<void()> ChartTitles;

 private:
  struct OneShotNotes {
    bool solid_tc = true, solid_range = true, liquid_tc = true, liquid_range = true,
         gas_range = true, no_phase_range = true, model = true;
  };

  bool ReadInputs();
  // True after warning 591 naming the box when T [K] is not above 0 K.
  bool RefuseTemperature(double t, std::string_view name);
  void CorrectRanges();
  // Grid rows for the ranges; InsertCounted tells whether a 298.15 K row was counted.
  int RowCount(bool& insert_counted) const;
  void ClearRows();
  void FailAfterRowCount(int code);
  void FindPhaseRecords(const std::string& formula, const std::string& phase);
  bool OverallRange();
  // The rows; false (error 994) when the phases in use have no temperature range.
  bool RowLoop(int grid_rows, bool insert_counted);
  void NoValueNotes();
  void ModelNote();
  void WriteChangeRow(int row);
  // The chosen dataset's molar mass into the status texts and the unit factors.
  void ApplyUnitFactors();
  // Splits the substance and finds its phase records; false after error 805 (or, Quiet,
  // no message for a substance text without formula).
  bool FindSubstance(const std::string& compact, bool quiet);
  // Refreshes and evaluates one phase; false when it has no value at T and P.
  bool EvaluatePhase(PhaseRecord& record, std::string_view tag, double t, double p);
  std::string Temperature(double t) const;  // [K] in the display unit, as text

  OneShotNotes notes_;
};

}  // namespace kelmor
