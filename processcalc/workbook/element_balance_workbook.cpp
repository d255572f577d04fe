/*
 * Builds and writes a workbook that balances one chemical element over the phases of an
 * equilibrium process. ReadBalanceProcess loads the conditions, the phase sheets and their output
 * amounts into the run; BuildBalance then turns that run into grids of cell formulas, and
 * WriteBalanceWorkbook sends the grids to the spreadsheet. The amounts are not computed here: the
 * formulas link back to the process workbook, so that workbook's name, sheet names and row
 * positions must still match. Grid rows and columns count from 0 and worksheet rows from 1, which
 * explains the many +1 and -1 terms.
 */
#include "processcalc/workbook/element_balance_workbook.h"

#include <algorithm>

#include "common/data/behaviour_of_system.h"
#include "common/data/element_table.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"
#include "equilibrium/document/phase_columns.h"
#include "equilibrium/kernel/kernel_input.h"
#include "equilibrium/workbook/phase_cells.h"
#include "equilibrium/workbook/sheet_lists.h"
#include "processcalc/workbook/process_sheets.h"
#include "processcalc/workbook/property_column.h"

namespace kelmor {

namespace {

constexpr double kGasConstant = 8.3143;  // [J/(mol K)] of the molar volumes
constexpr double kCubicFoot = 0.028316;  // [m³]
constexpr int kMolarMassColumn = 10;     // of a phase grid after the molar-mass fill
constexpr int kFirstCompactBlockRow = 14;
constexpr size_t kSummaryNameLimit = 30;  // the summary sheet's name

std::string Row(int row) {
  return std::to_string(row);
}

// One compound of a phase grid as the balance needs it.
struct BalanceCompound {
  int GridRow = 0;
  std::string MolarMass;
  double Count = 0;  // of the element
  double T = 0, P = 1;
  TAmountUnit InUnit = auMol, OutUnit = auMol;
  double InZ = 1, OutZ = 1;
  // The texts that turn the input and output amounts into mol on balance row Row.
  std::string InToMol(int row) const { return ToMolText(InUnit, row, T, P, InZ); }
  std::string OutToMol(int row) const { return ToMolText(OutUnit, row, T, P, OutZ); }
};

// The named compounds of a slot in row order; false (and the message) when one has no
// dataset.
bool SlotCompounds(const EqlCalculation& calc, int slot, const BalanceElement& element,
                   int missing_number, std::vector<BalanceCompound>& compounds) {
  const CalcPhaseSlot& phase = calc.Slots[static_cast<size_t>(slot)];
  const StringGrid& grid = phase.Grid;
  const double t = static_cast<double>(calc.Tsys);
  // Only a gas slot takes the system pressure; the compounds of other phases are converted at a
  // pressure of 1.
  const double p = PhaseKindOfSlot(slot) == PhaseKind::Gas ? static_cast<double>(calc.Psys) : 1;
  MessageLog& log = AplMsg();
  // Grid row 0 holds the headings, so compounds start at row 1. Blank names are skipped, which is
  // why GridRow is kept with each compound rather than derived from its place in the vector.
  for (int r = 1; r < grid.RowCount(); ++r) {
    const std::string name = Trim(grid.Cell(pcSubstance, r));
    if (name.empty()) continue;
    std::string formula, tag;
    SplitFormulaPhase(name, formula, tag);
    // A compound tagged "(u)" takes the tag of its slot's phase, and the lookups below then use
    // that tag.
    if (tag == "(u)") tag = PhaseTag(PhaseKindOfSlot(slot));
    // A missing dataset ends the whole balance, and compounds already holds the rows before it. A
    // missing mol definition further down is only logged: Count stays 0 and the compound is
    // treated as free of the element.
    if (TDynOprt().FindDatasetAnyPhase(formula, tag, t) < 1) {
      log.AddMessage(mlError, missing_number,
                     "The data of " + name + " does not exist in the database");
      return false;
    }
    BalanceCompound c;
    c.GridRow = r;
    c.MolarMass = grid.Cell(kMolarMassColumn, r);
    const std::string mol_def = Database().MolDefOf(formula, tag);
    if (mol_def.empty())
      log.AddMessage(mlError, 350, "Mol definition " + name + " is not correct in the database");
    else
      c.Count = ElementCount(element.Symbol, mol_def);
    c.T = t;
    c.P = p;
    c.InUnit = phase.InputUnit;
    c.OutUnit = phase.OutputUnit;
    auto z = [&](TAmountUnit unit) {
      // This relies on the order of TAmountUnit: units before auLitre are amounts or masses and
      // need no compressibility. For normal cubic metres the factor is taken at kNormalT and
      // kNormalP, the same state that ToMolText uses. Without a value the gas counts as ideal,
      // with a factor of 1.
      if (unit < auLitre) return 1.0;
      const bool normal = unit == auNormalCubicMetre;
      return DatasetCompressibility(formula, tag, normal ? kNormalT : t, normal ? kNormalP : p)
          .value_or(1);
    };
    c.InZ = z(c.InUnit);
    c.OutZ = z(c.OutUnit);
    compounds.push_back(c);
  }
  return true;
}

// The text starts with "=", so it can only open a formula; whatever is appended continues that
// formula.
std::string Prefix(const SpreadsheetSession& xls, const std::string& sheet) {
  return "='[" + xls.BookName + "]" + sheet + "'!";
}

void AmountHeaders(StringGrid& grid, int row, const BalanceElement& element) {
  const std::string& item = element.Item;
  grid.SetCell(3, row, item + " (in) [mol]");
  grid.SetCell(4, row, item + " (out) [mol]");
  grid.SetCell(5, row, item + " (in) [kg]");
  grid.SetCell(6, row, item + " (out) [kg]");
}

// Grows the grid but does not shrink it. In compact mode the phase blocks are already below when
// the summary lines are added, and a plain SetRowCount could cut them off.
void EnsureRows(StringGrid& grid, int rows) {
  if (grid.RowCount() < rows) grid.SetRowCount(rows);
}

// Summary rows 2.. (grid rows 1..): one per phase with the cells of its totals, then the
// "SUM" and "Diff" lines. Total(i) gives the formula of column col for phase i.
void SummaryLines(StringGrid& grid, const std::vector<std::string>& sheets,
                  const std::function<std::string(size_t, char)>& total) {
  // With three phases the lines fill worksheet rows 2 to 4, "SUM" is row 5 with =SUM(D2:D4), and
  // "Diff" is row 6 with =E5-D5, output minus input. Mol differences stand in column E and kg
  // differences in column G.
  int row = 1;
  for (size_t i = 0; i < sheets.size(); ++i, ++row) {
    EnsureRows(grid, row + 1);
    grid.SetCell(2, row, sheets[i]);
    for (char col = 'D'; col <= 'G'; ++col) grid.SetCell(col - 'A', row, total(i, col));
  }
  EnsureRows(grid, row + 2);
  const int k = row + 1;  // worksheet row of "SUM"
  grid.SetCell(2, row, "SUM");
  for (char col = 'D'; col <= 'G'; ++col)
    grid.SetCell(col - 'A', row, "=SUM(" + std::string(1, col) + "2:" + col + Row(k - 1) + ")");
  grid.SetCell(2, row + 1, "Diff");
  grid.SetCell(4, row + 1, "=E" + Row(k) + "-D" + Row(k));
  grid.SetCell(6, row + 1, "=G" + Row(k) + "-F" + Row(k));
}

}  // namespace

// Returns the tail of a formula, to be put directly after a reference to an amount; mol needs
// none. Masses are brought to grams and divided by the molar mass in column B of balance_row, so
// that row must be on the sheet that holds the formula.
std::string ToMolText(TAmountUnit unit, int balance_row, double t, double p, double z) {
  switch (unit) {
    case auMol:
      return "";
    case auGram:
      return "/B" + Row(balance_row);
    case auKilogram:
      return "*1000/B" + Row(balance_row);
    case auPound:
      return "*453.59237/B" + Row(balance_row);
    default:
      break;
  }
  if (unit == auNormalCubicMetre) {
    t = kNormalT;
    p = kNormalP;
  }
  // Volume per mol from the gas law, with p in bar, hence the 100000. At 298.15 K, 1 bar and z = 1
  // this is about 0.024789 m³, so litres are divided by about 24.789 and cubic feet by about
  // 0.8754.
  double v = z * kGasConstant * t / p / 100000;  // [m³/mol]
  if (unit == auLitre) v *= 1000;
  if (unit == auCubicFoot) v /= kCubicFoot;
  return "/" + FloatToText8(v);
}

bool ReadBalanceProcess(EqlWorkbookRun& run, const std::string& condition_sheet) {
  SpreadsheetSession& xls = run.Xls;
  if (CheckConditionSheet(xls, condition_sheet) != 0) {
    AplMsg().AddMessage(mlWarning, 201,
                        "[" + xls.BookName + "][" + "[" + condition_sheet +
                            "][A1]=eql  must be an equilibrium system.");
    return false;
  }
  run.ConditionSheetIndex = xls.FindWorksheet(condition_sheet);
  // The order matters: the && chain stops at the first failure, so the conditions are read only
  // once the process has been read and no sheet was rejected.
  if (!run.ReadProcess() || !run.RejectedSheets.empty() || !run.Calc.ReadConditions()) return false;
  for (int s = 1; s <= kPhaseSlotCount; ++s) {
    const int sheet = run.PhaseSheetIndex[static_cast<size_t>(s)];
    if (sheet < 1) continue;
    CalcPhaseSlot& slot = run.Calc.Slots[static_cast<size_t>(s)];
    if (run.Calc.StatusHook) run.Calc.StatusHook("Reading " + slot.Caption + ", please wait", 15);
    if (!run.ReadPhaseSheet(sheet, s)) return false;
    // The row count is taken after ReadPhaseSheet, so the output column is matched to the grid
    // just filled.
    const int rows = slot.Grid.RowCount();
    SheetList out = ReadColumnList(xls, sheet, kOutputColumn, 1, rows);
    if (out.Failed) return false;
    // Pads a short list with empty entries, or cuts a longer one, so that the loop below can index
    // every grid row.
    out.Entries.resize(static_cast<size_t>(rows));
    GridUpdate update(slot.Grid);
    for (int r = 0; r < rows; ++r)
      slot.Grid.SetCell(kOutputColumn - 1, r, out.Entries[static_cast<size_t>(r)]);
  }
  return true;
}

// The run must have been filled by ReadBalanceProcess. The book is reset first, and after a false
// return it may be partly filled and should not be written.
bool BuildBalance(EqlWorkbookRun& run, const BalanceElement& element, bool compact,
                  BalanceWorkbook& book) {
  EqlCalculation& calc = run.Calc;
  book = BalanceWorkbook();
  book.Compact = compact;
  // Must come before SlotCompounds, which copies the molar masses from the column filled here.
  FillPropertyColumn(calc, 0, pfMolarMass, false);
  const std::string weight = FloatToText8(element.Weight);
  // Runs in parallel with totals: entry i of both belongs to the same phase, and the summary
  // formulas are built from the pair.
  std::vector<std::string> sheets;
  std::vector<int> totals;  // worksheet row of each phase's total line

  StringGrid& summary = book.Summary.Grid;
  summary.SetRowCount(8);
  summary.SetCell(0, 0, element.Symbol);
  AmountHeaders(summary, 0, element);
  // Compact blocks take the element's weight from this cell as $A$2. The summary lines start at
  // column C and leave it intact.
  if (compact) summary.SetCell(0, 1, weight);
  // The summary lines end three rows after the number of phases, so up to ten phases stay above
  // the first block at row 14.
  int header = kFirstCompactBlockRow;  // worksheet row of the next compact block

  for (int s = 1; s <= kPhaseSlotCount; ++s) {
    if (run.PhaseSheetIndex[static_cast<size_t>(s)] < 1) continue;
    const CalcPhaseSlot& slot = calc.Slots[static_cast<size_t>(s)];
    const std::string prefix = Prefix(run.Xls, slot.Caption);
    std::vector<BalanceCompound> compounds;

    if (!compact) {
      // The rows of the process sheet: grid row r is worksheet row r + 1 on both.
      if (!SlotCompounds(calc, s, element, 317, compounds)) return false;
      BalanceSheet sheet;
      sheet.Name = slot.Caption;
      StringGrid& grid = sheet.Grid;
      // A slot grid of 6 rows gives n = 7: compounds lie in worksheet rows 2 to 6 and row 7 adds
      // them up.
      const int n = slot.Grid.RowCount() + 1;  // worksheet row of the total line
      grid.SetRowCount(n);
      grid.SetCell(0, 0, slot.Grid.Cell(0, 0));
      grid.SetCell(1, 0, "MW [g/mol]");
      grid.SetCell(2, 0, element.Item + " [mol/mol]");
      AmountHeaders(grid, 0, element);
      for (const BalanceCompound& c : compounds) {
        const std::string row = Row(c.GridRow + 1);
        grid.SetCell(0, c.GridRow, prefix + "A" + row);
        grid.SetCell(1, c.GridRow, c.MolarMass);
        // A compound without the element keeps its name and molar mass but gets no amounts; SUM
        // ignores the empty cells.
        if (!(c.Count > 0)) continue;
        grid.SetCell(2, c.GridRow, FloatToText8(c.Count));
        // For grid row 3 in grams, the text after the prefix is B4/B4*C4: the first B4 is the
        // amount on the process sheet, while the second B4 and C4 are the molar mass and element
        // count on this sheet.
        grid.SetCell(3, c.GridRow, prefix + "B" + row + c.InToMol(c.GridRow + 1) + "*C" + row);
        grid.SetCell(4, c.GridRow, prefix + "C" + row + c.OutToMol(c.GridRow + 1) + "*C" + row);
        // Column B of the total line holds the element's weight, not a molar mass, so mol of the
        // element become kg.
        grid.SetCell(5, c.GridRow, "=B" + Row(n) + "/1000*D" + row);
        grid.SetCell(6, c.GridRow, "=B" + Row(n) + "/1000*E" + row);
      }
      grid.SetCell(0, n - 1, std::string(kEndMark));
      grid.SetCell(1, n - 1, weight);
      for (char col = 'D'; col <= 'G'; ++col)
        grid.SetCell(col - 'A', n - 1,
                     "=SUM(" + std::string(1, col) + "2:" + col + Row(n - 1) + ")");
      book.Phases.push_back(std::move(sheet));
      sheets.push_back(slot.Caption);
      totals.push_back(n);
      continue;
    }

    // Compact: only the compounds holding the element, one after the other below the
    // block's header.
    if (!SlotCompounds(calc, s, element, 536, compounds)) return false;
    std::erase_if(compounds, [](const BalanceCompound& c) { return !(c.Count > 0); });
    // With the header in row 14 and two compounds, those take rows 15 and 16, the total is row 17
    // and the next header is row 19, leaving one blank row between blocks.
    const int total = header + 1 + static_cast<int>(compounds.size());
    EnsureRows(summary, total);
    summary.SetCell(0, header - 1, slot.Caption);
    summary.SetCell(1, header - 1, "MW [g/mol]");
    summary.SetCell(2, header - 1, element.Item + " [mol/mol]");
    AmountHeaders(summary, header - 1, element);
    int at = header;  // grid row of the compound; worksheet row at + 1
    for (const BalanceCompound& c : compounds) {
      // Two row numbers are needed because filtering moves the compounds: row points into the
      // process sheet, own into this block.
      const std::string row = Row(c.GridRow + 1), own = Row(at + 1);
      summary.SetCell(0, at, prefix + "A" + row);
      summary.SetCell(1, at, c.MolarMass);
      summary.SetCell(2, at, FloatToText8(c.Count));
      summary.SetCell(3, at, prefix + "B" + row + c.InToMol(at + 1) + "*C" + own);
      summary.SetCell(4, at, prefix + "C" + row + c.OutToMol(at + 1) + "*C" + own);
      summary.SetCell(5, at, "=$A$2/1000*D" + own);
      summary.SetCell(6, at, "=$A$2/1000*E" + own);
      ++at;
    }
    summary.SetCell(0, total - 1, std::string(kEndMark));
    // With no compounds the total cells stay empty, and the summary's reference to them counts as
    // zero.
    if (!compounds.empty()) {
      const int first = header + 1, last = total - 1;
      for (char col = 'D'; col <= 'G'; ++col) {
        const std::string c(1, col);
        summary.SetCell(col - 'A', total - 1,
                        first == last ? "=" + c + Row(first)
                                      : "=SUM(" + c + Row(first) + ":" + c + Row(last) + ")");
      }
    }
    sheets.push_back(slot.Caption);
    totals.push_back(total);
    header = total + 2;
  }

  // Compact totals lie on the summary sheet itself and need no sheet name; otherwise the formula
  // names the phase's own sheet.
  SummaryLines(summary, sheets, [&](size_t i, char col) {
    const std::string cell = std::string(1, col) + Row(totals[i]);
    return compact ? "=" + cell : "='" + sheets[i] + "'!" + cell;
  });
  return true;
}

bool WriteBalanceWorkbook(WorkbookWriter& writer, const BalanceWorkbook& book,
                          const BalanceElement& element, const std::string& condition_sheet,
                          const std::function<void(const std::string&, int)>& status) {
  MessageLog& log = AplMsg();
  log.AddMessage(mlInformation, 661,
                 element.Symbol + " Balance; Data Transfer to  LibreOffice Calc, please wait");
  const int sheets = 1 + (book.Compact ? 0 : static_cast<int>(book.Phases.size()));
  if (writer.ExcelOpenWorkbook(sheets) <= 0) return false;
  // Sheet 1 is kept for the summary, so phase sheets start at 2. In compact mode Phases is empty
  // and the loop does nothing.
  int index = 2;
  for (const BalanceSheet& sheet : book.Phases) {
    if (status) status(element.Symbol + " Balance for [" + sheet.Name + "], please wait", 10);
    if (writer.ExcelWriteGrid(sheet.Grid, index++, sheet.Name) <= 0) return false;
  }
  log.AddMessage(mlInformation, 692, element.Symbol + " Balance; Finalisation, please wait");
  std::string name = element.Item + "." + condition_sheet;
  // Excel allows at most 31 characters in a sheet name, so a long item or condition name is cut at
  // the end.
  if (name.size() > kSummaryNameLimit) name.resize(kSummaryNameLimit);
  // Written after the phase sheets, whose names its formulas use when the book is not compact.
  if (writer.ExcelWriteGrid(book.Summary.Grid, 1, name) <= 0) return false;
  writer.ExcelTrimSheets(sheets + 1);
  writer.ExcelShow();
  if (status) status("Balance complete", 2);
  log.AddMessage(mlInformation, 730, "Balance complete");
  return true;
}

}  // namespace kelmor
