// The balance of one element over the phases of an equilibrium process workbook, as a
// new workbook of formulas: every compound's input and output amounts are taken from the
// process workbook's phase sheets, converted to mol, multiplied by the element's count in
// the compound and summed per phase and over all phases, so that the balance follows the
// process workbook whenever the office recalculates. Full mode writes one sheet per
// phase and a summary; compact mode one sheet with a block per phase under the summary.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/data/string_grid.h"
#include "common/sheet/workbook_writer.h"
#include "processcalc/workbook/eql_workbook_run.h"

namespace kelmor {

struct BalanceElement {
  std::string Symbol;
  double Weight = 0;  // molar mass [g/mol]
  std::string Item;   // the chooser's text; starts the amount headers
};

struct BalanceSheet {
  std::string Name;
  StringGrid Grid{8, 2};
};

struct BalanceWorkbook {
  bool Compact = true;
  BalanceSheet Summary;              // sheet 1; compact: the whole balance
  std::vector<BalanceSheet> Phases;  // full mode: sheets 2, 3, ... in slot order
};

// The text that turns an amount of this unit in the cell before it into mol: "" for mol,
// "/B<row>" for grams (the molar mass in column B of the balance row), a molar volume
// for the volume units. T [K] and P [bar] are the phase's; Z the compound's
// compressibility factor at them (at 273.15 K and 1.01325 bar for "Nm3").
std::string ToMolText(TAmountUnit unit, int balance_row, double t, double p, double z);

// The condition sheet (of the current workbook) must be an equilibrium sheet; reads the
// process, its conditions and every phase sheet's input and output amounts into the
// phase grids. False, with the message saying why, when anything fails.
bool ReadBalanceProcess(EqlWorkbookRun& run, const std::string& condition_sheet);

// The balance of the process last read. False, with error 317 (full) or 536 (compact),
// when a compound has no dataset: no balance is built then.
bool BuildBalance(EqlWorkbookRun& run, const BalanceElement& element, bool compact,
                  BalanceWorkbook& book);

// A new workbook through the writer, the summary on sheet 1 named after the element item
// and the condition sheet (cut to 30 characters). False when a write failed.
bool WriteBalanceWorkbook(WorkbookWriter& writer, const BalanceWorkbook& book,
                          const BalanceElement& element, const std::string& condition_sheet,
                          const std::function<void(const std::string&, int)>& status);

}  // namespace kelmor
