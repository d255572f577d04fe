/*
 * Tells what a sheet is from the mark in its A1, and empties the outputs of a process. The mark is
 * trimmed and lower-cased before it is compared, so " EQL" counts as "eql". Emptying starts from
 * the condition sheet: its phases row names the sheets, which are resolved to indexes and put into
 * one question, and after consent their output columns are cleared and the run counter goes back
 * to zero. Sheet indexes count from 1, and a result below 1 means the sheet was not found.
 */
#include "processcalc/workbook/process_sheets.h"

#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "equilibrium/workbook/condition_cells.h"
#include "equilibrium/workbook/phase_cells.h"
#include "equilibrium/workbook/sheet_lists.h"

namespace kelmor {

namespace {

std::string LowerA1(SpreadsheetSession& xls, int sheet) {
  return LowerAscii(Trim(xls.ReadCell(sheet, 1, 1)));
}

bool IsVisualMark(const std::string& a1) {
  return a1 == "visual" || a1 == "pres";
}

bool IsPhaseMark(const std::string& a1) {
  return a1 == "(g)" || a1 == "(l)" || a1 == "(s)";
}

}  // namespace

SheetScan ScanSheets(SpreadsheetSession& xls) {
  SheetScan scan;
  // Sheets count from 1 but the item list from 0, so sheet 1 is Items[0].
  for (int sheet = 1; sheet <= static_cast<int>(xls.CbxSheet.Items.size()); ++sheet) {
    const std::string a1 = LowerA1(xls, sheet);
    const ConditionKind kind = ConditionKindOf(a1);
    if (kind != ConditionKind::None && scan.ConditionSheet == 0) {
      scan.ConditionSheet = sheet;
      scan.ConditionKind =
          kind == ConditionKind::Equilibrium ? "Equilibrium" : "Invers Calculation";
    }
    if (IsVisualMark(a1)) scan.VisualSheet = xls.CbxSheet.Items[static_cast<size_t>(sheet - 1)];
    if (IsPhaseMark(a1))
      scan.PhaseSheets.push_back(xls.CbxSheet.Items[static_cast<size_t>(sheet - 1)]);
  }
  return scan;
}

std::string SheetKindText(const std::string& a1) {
  const std::string mark = LowerAscii(Trim(a1));
  if (mark == kEquilibriumMark) return "thermodynamic system";
  if (mark == kInverseMark) return "invers calculation of a thermodynamic system";
  if (mark == "(g)") return "Gas Phase";
  if (mark == "(l)") return "Liquid Phase";
  if (mark == "(s)") return "Solid Phase";
  if (IsVisualMark(mark)) return "Visualisation";
  return "";
}

int CheckConditionSheet(SpreadsheetSession& xls, const std::string& sheet) {
  const int index = xls.FindWorksheet(sheet);
  if (index < 1) {
    AplMsg().AddMessage(mlError, 878, "Acces to LibreOffice Calc inpossible!");
    return -2;
  }
  const std::string a1 = LowerA1(xls, index);
  if (a1 == kEquilibriumMark || a1 == "process") return 0;
  if (a1 == kInverseMark) return 1;
  AplMsg().AddMessage(mlError, 878,
                      "[" + xls.BookName + "][" + sheet + "][A1]!= eql; zvr" +
                          " neither Equilibrium (eql) nor Inverse Calculation (zvr) !");
  return -1;
}

bool EmptyProcess(SpreadsheetSession& xls, const std::string& sheet,
                  const std::function<bool(const std::string& question)>& confirm) {
  MessageLog& log = AplMsg();
  // An inverse sheet (result 1) is refused here too. For a missing sheet or a wrong mark, error
  // 878 is already logged before 720.
  if (CheckConditionSheet(xls, sheet) != 0) {
    log.AddMessage(
        mlError, 720,
        "[" + xls.BookName + "][" + "[" + sheet + "][A1]=eql  must be an equilibrium system.");
    return false;
  }
  const int condition = xls.FindWorksheet(sheet);
  if (condition < 1) {
    log.AddMessage(mlError, 873, "Condition sheet is not found [" + sheet + "];");
    return false;
  }
  SheetList names = ReadRowList(xls, condition, kPhasesRow, kFirstPhaseColumn, kLastPhaseColumn);
  std::vector<int> sheets;
  std::vector<std::string> found;
  std::string list;
  // Blank cells in the row are passed over and a sheet not found costs a warning, so the remaining
  // phases can still be emptied.
  for (const std::string& name : names.Entries) {
    if (name.empty()) continue;
    const int index = xls.FindWorksheet(name);
    if (index < 1) {
      log.AddMessage(mlWarning, 587, "No any access to sheet [" + name + "]!");
      continue;
    }
    sheets.push_back(index);
    found.push_back(name);
    list += "[" + name + "],";
  }
  if (list.empty()) {
    log.AddMessage(mlError, 593, "No any phases to clear in [" + sheet + "]");
    return false;
  }
  // Drops the comma after the last name; the list holds at least one entry here.
  list.pop_back();
  // Without a confirm function the clearing goes ahead unasked.
  if (confirm && !confirm("Clear outputs in the sheets: " + list)) return false;

  log.AddMessage(mlWarning, 361, "Outputs are deleting in " + list + " please wait!");
  for (size_t i = 0; i < sheets.size(); ++i) {
    const SheetList column = ReadColumnList(xls, sheets[i], 1, 1, 0);
    if (column.Failed) continue;
    // Without "EOT" the end of the names is unknown, so the sheet is left as it is. The error is
    // logged only when there are entries below A1.
    if (!column.EndMarked) {
      if (column.Entries.size() > 1)
        log.AddMessage(mlError, 482, found[i] + " EOT is not defined, An error is possible !");
      continue;
    }
    // The names run from row 2 to the row before "EOT".
    const int last = static_cast<int>(column.Entries.size());
    // Example: "(g)" in A1, names in A2 to A4 and "EOT" in A5 give four entries, so rows 2 to 4
    // are cleared. One entry means there is no name row.
    if (last < 2) continue;
    for (int col = kOutputColumn; col <= kActivityColumn; ++col)
      xls.ClearColumnCells(sheets[i], col, 2, last);
  }
  // With B6 at 0 the next normally counted run gets counter 1, which writes the recorder's labels
  // again and its values into row 2.
  xls.WriteCell(condition, kCountRow, kValueColumn, "0");
  log.AddMessage(mlWarning, 403, "Outputs are deleted in " + list);
  return true;
}

}  // namespace kelmor
