// What Vindral's and Ridovero's calculator windows have in common: the table mode with its
// constant and range edits, the unit choices, the "Extrapolation" box, the history of the
// main input box and the table grid. The GUI-free state the window mirrors; each program's
// table extends it.
#pragma once

#include <string>
#include <vector>

#include "common/data/string_grid.h"

namespace kelmor {

// Items of the mode box CbxTP.
enum CalculatorMode : int { cmTemperatureTable = 0, cmPressureTable = 1 };
// Items of the mass menu.
enum CalculatorMass : int { cmMol = 0, cmGram = 1, cmKilogram = 2 };

struct CalculatorInputs {
  explicit CalculatorInputs(int columns) : SGT(columns, 2) {}

  // "P [bar]" for item 0 (constant pressure, rows over T), "T [ C ]" or "T [ K ]" for item 1.
  std::string ModeItem(int item) const {
    if (item == cmTemperatureTable) return "P [bar]";
    return MnuTempC ? "T [ C ]" : "T [ K ]";
  }
  std::string CbxTPText() const { return ModeItem(CbxTP); }
  bool PressureTable() const { return CbxTP == cmPressureTable; }
  // 1 for J, 1000 for kJ.
  int EnergyTag() const { return MnuEkJ ? 1000 : 1; }
  // Item goes to the top of History; an equal item further down goes.
  void AddToHistory(const std::string& item);
  // The labels of the range edits: "P1 [bar]", "dP [bar]", "P2 [bar]" in a pressure table,
  // else "T1", "dT", "T2" each followed by UnitLabel.
  void SetRangeLabels(const std::string& unit_label);
  // The range edits show First, Step and Last (8 significant digits).
  void ShowRange(double first, double step, double last);

  int CbxTP = cmTemperatureTable;
  std::string ETP = "1";  // the constant: P [bar], or T in the display unit
  std::string EditV1, EditdV, EditV2;
  std::string Label1, Labeld, Label2;
  bool CBex = true;        // "Extrapolation"
  bool MnuTempC = true;    // "[ C ]" checked, else "[ K ]"
  bool InsertTref = true;  // "Insert 25C"
  bool MnuEkJ = false;     // "[ kJ ]" checked, else "[ J ]"
  int MassUnit = cmMol;
  std::vector<std::string> History;  // the drop-down list of the main input box

  StringGrid SGT;
  int ErrorCode = 0;        // of the last update; the unit commands rebuild only at 0
  bool TableValid = false;  // the last update built its rows
};

}  // namespace kelmor
