/*
 * Builds the cell tables of a starter process workbook in memory, then hands them to a
 * WorkbookWriter one by one. The tables are made first because the writer is opened with their
 * count, and a table's place in the vector plus one is its sheet number. The sheets refer to each
 * other by text: "System" names the phase, recorder and visual sheets, and "Visual" holds formulas
 * on "System", so a renamed sheet or a moved row must be changed on both sides.
 */
#include "equilibrium/workbook/new_process_workbook.h"

#include <algorithm>

#include "common/data/message_log.h"

namespace kelmor {

namespace {

using Row = std::vector<std::string>;

// The texts may cover less than the grid; the other cells stay as StringGrid made them. "System",
// for instance, has 13 rows of text in a grid of 15. SetCell takes the column before the row, the
// reverse of cells[r][c].
NewProcessSheet SheetOf(const std::string& name, int cols, int rows,
                        const std::vector<Row>& cells) {
  NewProcessSheet sheet{name, StringGrid(cols, rows)};
  for (size_t r = 0; r < cells.size(); ++r)
    for (size_t c = 0; c < cells[r].size(); ++c)
      sheet.Cells.SetCell(static_cast<int>(c), static_cast<int>(r), cells[r][c]);
  return sheet;
}

// Names with their input amounts [kg] ("" none).
NewProcessSheet PhaseSheetOf(const std::string& name, bool gas, const std::string& kind,
                             const std::vector<Row>& names) {
  std::vector<Row> cells = {
      {kind, "in [kg]", "out [kg]", "x", gas ? "f" : "a", gas ? "f.c." : "a.c.", "Rel.", "Inf."}};
  for (const Row& substance : names) cells.push_back(substance);
  // The mark must be added before the row count is taken: ten gases give 1 + 10 + 1 = 12 rows.
  // Without it ReadPhaseSheet would report error 482.
  cells.push_back({"EOT"});
  return SheetOf(name, 8, static_cast<int>(cells.size()), cells);
}

}  // namespace

// Positions on "System" matter: the precision must land in B7, the iterations in B8, and the
// formulas expect the temperature in B2. The gas amounts suit a complete burn: CH4 + 2 O2 takes 64
// g of oxygen for 16 g of methane, so 4 kg for 1 kg.
std::vector<NewProcessSheet> NewProcessSheets(const std::string& precision,
                                              const std::string& iterations) {
  std::vector<NewProcessSheet> sheets;
  sheets.push_back(SheetOf("System", 9, 15,
                           {{"eql"},
                            {"T [C]", "300"},
                            {"P [bar]", "1"},
                            {"Phases", "gas.1", "liq.1", "sol.1"},
                            {"Calculation Conditions"},
                            {"Count"},
                            {"Precision", precision},
                            {"Iterations Steps", iterations},
                            {"Visualisation", "Visual"},
                            {"Following Calculation"},
                            {"Recorder", "rec"},
                            {"T [C]", "=B2"},
                            {"EOT"}}));
  // Methane burnt with air: without an input the first calculation would have nothing
  // to calculate.
  sheets.push_back(PhaseSheetOf("gas.1", true, "(g)",
                                {{"CH4", "1"},
                                 {"CO"},
                                 {"CO2"},
                                 {"CS2"},
                                 {"H2"},
                                 {"H2O"},
                                 {"N2", "13"},
                                 {"NO"},
                                 {"O2", "4"},
                                 {"SO2"}}));
  sheets.push_back(PhaseSheetOf("liq.1", false, "(l)", {{"H2O (l)"}}));
  sheets.push_back(PhaseSheetOf("sol.1", false, "(s)", {{"C"}, {"S"}}));
  sheets.push_back(SheetOf("rec", 1, 2, {}));
  sheets.push_back(SheetOf("Visual", 8, 7,
                           {{"visual", "F1", "F2", "F3", "Left", "Top", "Width", "Height"},
                            {"W", "", "", "", "10", "10", "600", "400"},
                            {"I", "visual.jpg"},
                            {"F", "Arial", "8"},
                            {"1", "T [C]:", "='System'!B2", "Temperature", "10", "10", "100", "18"},
                            {"2", "P [bar]:", "='System'!B3", "Pressure", "10", "30", "100", "18"},
                            {"EOT"}}));
  return sheets;
}

bool CreateNewProcess(WorkbookWriter& writer, const std::string& precision,
                      const std::string& iterations) {
  MessageLog& log = AplMsg();
  log.AddMessage(mlWarning, 1056, "Creating New Process Table, please wait");
  const std::vector<NewProcessSheet> sheets = NewProcessSheets(precision, iterations);
  if (writer.ExcelOpenWorkbook(static_cast<int>(sheets.size())) < 0) return false;
  for (size_t i = 0; i < sheets.size(); ++i) {
    // A negative result means failure, as for the opening call. The first failure ends the loop,
    // and nothing here takes back the sheets written before it.
    if (writer.ExcelWriteGrid(sheets[i].Cells, static_cast<int>(i) + 1, sheets[i].Name) < 0) {
      log.AddMessage(mlInformation, 1144, "Process Table end");
      return false;
    }
  }
  log.AddMessage(mlInformation, 1143, "New Process Table is created");
  return true;
}

}  // namespace kelmor
