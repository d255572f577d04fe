// What the process calculator's main window learns from the sheets of the chosen
// workbook: which sheet is a condition, phase or visual sheet, whether the chosen sheet can
// be run, and the "Empty Process" command that clears the outputs of a process.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/sheet/spreadsheet_session.h"

namespace kelmor {

// The first condition sheet, the visual sheet and the phase sheets, by A1 of every
// worksheet of the current workbook in list order.
struct SheetScan {
  int ConditionSheet = 0;                // index of the first "eql" or "zvr" sheet, 0 none
  std::string ConditionKind;             // "Equilibrium" or "Invers Calculation"
  std::string VisualSheet;               // the last "visual" or "pres" sheet, "" none
  std::vector<std::string> PhaseSheets;  // A1 "(g)", "(l)" or "(s)"
};
SheetScan ScanSheets(SpreadsheetSession& xls);

// The status panel's words for a sheet's A1: "thermodynamic system", "Gas Phase" ...
std::string SheetKindText(const std::string& a1);

// 0 equilibrium (A1 "eql" or "process"), 1 inverse ("zvr"), -1 any other A1, -2 no such
// sheet in the current workbook; error 878 for the last two.
int CheckConditionSheet(SpreadsheetSession& xls, const std::string& sheet);

// "Empty Process" on an equilibrium condition sheet: columns C, D and E of every phase
// sheet from row 2 to the row before "EOT" are emptied and B6 becomes "0". Confirm gets the
// question's text and decides; nothing is changed before it says yes. False when the
// sheet cannot be emptied (its message says why) or Confirm said no.
bool EmptyProcess(SpreadsheetSession& xls, const std::string& sheet,
                  const std::function<bool(const std::string& question)>& confirm);

}  // namespace kelmor
