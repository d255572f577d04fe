// One condition sheet as cells: read from a workbook through the wrapper, or built by the
// exports and written as a grid. The cell rules are condition_cells.h; this holds the
// sheet as a whole and the few writes every run makes to it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/string_grid.h"
#include "common/sheet/spreadsheet_session.h"
#include "equilibrium/workbook/condition_cells.h"
#include "equilibrium/workbook/sheet_names.h"

namespace kelmor {

class ConditionSheet {
 public:
  static constexpr int kColumns = 9;  // A to I
  static constexpr int kRows = 15;    // an export writes A1 to I15

  std::string Name;
  // Grid cell (c, r) is sheet cell (row r + 1, column c + 1), as the workbook writer
  // writes a grid.
  StringGrid Cells{kColumns, kRows};

  // Rows and columns from 1; "" outside the grid.
  const std::string& Cell(int row, int col) const;
  // The grid grows to hold the cell.
  void SetCell(int row, int col, std::string_view text);

  ConditionKind Kind() const;
  bool ReadOnly() const;
  bool Celsius() const;
  bool ConstantVolume() const;
  // B4 to I4: the non-empty names before an "EOT". The "EOT" ends the row and is no name.
  std::vector<std::string> PhaseSheetNames() const;
  std::optional<bool> HighEntropy() const;
  // Inverse kind: the columns of the k-th phase sheet found (k from 1; B5 for the first).
  MeasurementColumns Measurement(int k) const;
  bool PlusCount() const;
  int Counter() const;     // B6
  int CountLimit() const;  // C6; empty reads as 0
  int RecorderLastRow() const;
};

// Reads A1 to I11 and the recorder lists from row 12. False when the worksheet does not
// exist or a cell cannot be read (the wrapper has named the cell in its message).
bool ReadConditionSheet(SpreadsheetSession& xls, int sheet, ConditionSheet& condition);

// The recorder lists: labels from A12 and the recorded quantities from B12 beside them.
struct RecorderLists {
  std::vector<std::string> Labels;  // without the "EOT"
  std::vector<std::string> Values;  // one per label
  bool EndMarked = false;           // the labels ended at "EOT"
  bool Failed = false;
  // Row 1 of the recorder sheet: the labels, with the "EOT" when they ended there.
  std::vector<std::string> LabelRow() const;
};

// The labels run to LastRow (C11) when it is above 0, else to "EOT" or the first empty
// label; the values are read over the same rows, empty ones included, so that every value
// stays beside its label.
RecorderLists ReadRecorderLists(SpreadsheetSession& xls, int sheet, int last_row);

// What an export writes beside the labels: texts of the program's input bar and options.
struct ExportConditions {
  std::string TemperatureLabel;  // "T[ C ]" or "T[ K ]"
  std::string Temperature;
  std::string PressureLabel;  // "P [bar]" or "V [m3]"
  std::string Pressure;
  std::string Precision;   // equilibrium kind only
  std::string Iterations;  // equilibrium kind only
};

// The condition sheet of the equilibrium program's export, named Names.Condition, with
// Names.Phases in row 4 (at most eight) and one recorded quantity "V1" before "EOT".
ConditionSheet EquilibriumExportSheet(const ExportConditions& conditions,
                                      const ProcessSheetNames& names);
// The condition sheet of the inverse program's export: row 4 the phase sheets, row 5
// "BCDE" for each (measured B, reference C, computed D, notes E).
ConditionSheet InverseExportSheet(const ExportConditions& conditions,
                                  const ProcessSheetNames& names);

// C2 and C3 after a calculation: the temperature [K], written in °C (T - 273.15) when B2
// is in °C, and the pressure [bar]. False when a cell could not be written.
bool WriteCalculationConditions(SpreadsheetSession& xls, int sheet, long double temperature, bool celsius,
                                long double pressure);

// B1 at the end of an unattended run: "success" or "error". A read-only sheet keeps its
// "ro": the run wrote nothing else, and the next run must stay read-only too. False when
// B1 could not be read or written.
bool WriteRunEndMark(SpreadsheetSession& xls, int sheet, bool success);

}  // namespace kelmor
