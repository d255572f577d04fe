// Process workbooks in the fake office, run with the real kernel and the example
// database: a workbook "Proc.xls" whose first sheet is the condition sheet "System", and
// the helpers that put cells into it and read them back by address.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/data/behaviour_of_system.h"
#include "common/data/document_history.h"
#include "common/data/element_selection.h"
#include "common/data/message_log.h"
#include "common/data/state_functions.h"
#include "common/data/testing/example_database_test.h"
#include "common/data/text_tools.h"
#include "common/sheet/spreadsheet_session.h"
#include "common/sheet/testing/fake_spreadsheet_app.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "processcalc/workbook/eql_calculation.h"
#include "processcalc/workbook/eql_workbook_run.h"

namespace kelmor::testing {

using Strings = std::vector<std::string>;
using CellSet = std::set<std::tuple<std::string, int, int>>;  // sheet, row, column

inline constexpr const char* kBook = "Proc.xls";
inline constexpr const char* kPath = "/w/Proc.xls";

// "B12" as row 12, column 2.
inline std::pair<int, int> CellOf(const std::string& address) {
  int col = 0;
  size_t i = 0;
  for (; i < address.size() && std::isalpha(static_cast<unsigned char>(address[i])); ++i)
    col = col * 26 + (address[i] - 'A' + 1);
  return {std::stoi(address.substr(i)), col};
}

// Public: the cases of a table change the workbook through it.
class WorkbookRunFixture : public ExampleDatabaseTest {
 public:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ExampleDatabaseTest::SetUp());
    kernel_.Options.Precision = 1e-6;
    calc_.SwitchValues = {"/w/Proc.xls", "System"};
    calc_.StatusHook = [this](const std::string& text, int) { statuses_.push_back(text); };
    office_->Running = true;
  }
  void TearDown() override {
    History() = DocumentHistory();
    ExampleDatabaseTest::TearDown();
  }

  // The workbook with its sheets, the first the condition sheet "System", attached and
  // current. Cells are put afterwards, the log starts empty.
  void Open(const Strings& sheets) {
    office_->AddBook(kBook, kPath, sheets);
    ASSERT_TRUE(xls_.Attach(false));
    ASSERT_EQ(xls_.SelectWorkbook(1), 1);
    run_.ConditionSheetIndex = xls_.FindWorksheet("System");
    ASSERT_GT(run_.ConditionSheetIndex, 0);
  }
  // The same workbook as a file that no office has open.
  void File(const Strings& sheets) { office_->AddFile(kPath, sheets); }
  // The open workbook, else the file.
  FakeWorkbook& Workbook() const {
    if (FakeWorkbook* book = office_->FindBook(kBook)) return *book;
    return office_->Files.at(kPath);
  }
  int SheetIndex(const std::string& sheet) const {
    const FakeWorkbook& book = Workbook();
    for (size_t i = 0; i < book.Sheets.size(); ++i)
      if (book.Sheets[i].Name == sheet) return static_cast<int>(i) + 1;
    ADD_FAILURE() << "no sheet " << sheet;
    return 0;
  }
  void Put(const std::string& sheet, const std::string& address, const std::string& input) {
    const auto [row, col] = CellOf(address);
    PutAt(SheetIndex(sheet), row, col, input);
  }
  // Down the column from the cell.
  void PutDown(const std::string& sheet, const std::string& address, const Strings& inputs) {
    auto [row, col] = CellOf(address);
    for (const std::string& input : inputs) PutAt(SheetIndex(sheet), row++, col, input);
  }
  void PutAcross(const std::string& sheet, const std::string& address, const Strings& inputs) {
    auto [row, col] = CellOf(address);
    for (const std::string& input : inputs) PutAt(SheetIndex(sheet), row, col++, input);
  }
  std::string At(const std::string& sheet, const std::string& address) const {
    const auto [row, col] = CellOf(address);
    const auto& cells = Workbook().Sheets.at(static_cast<size_t>(SheetIndex(sheet) - 1)).Cells;
    const auto cell = cells.find({row, col});
    return cell == cells.end() ? std::string() : cell->second;
  }

  // The condition sheet: labels, T and P, the phase sheets of row 4, a counter.
  void Conditions(const std::string& t_label, const std::string& t, const std::string& p,
                  const Strings& phases, const std::string& count_label = "Count") {
    PutDown(
        "System", "A1",
        {"eql", t_label, "P [bar]", "Phases", "Calculation Conditions", count_label, "Precision",
         "Iterations Steps", "Visualisation", "Following Calculation", "Recorder"});
    Put("System", "B2", t);
    Put("System", "B3", p);
    PutAcross("System", "B4", phases);
  }
  // A phase sheet: the kind in A1, headers B1.., the names closed by "EOT", the amounts.
  void Phase(const std::string& sheet, const std::string& kind, const Strings& headers,
             const Strings& names, const Strings& amounts) {
    Put(sheet, "A1", kind);
    PutAcross(sheet, "B1", headers);
    Strings column = names;
    column.push_back("EOT");
    PutDown(sheet, "A2", column);
    PutDown(sheet, "B2", amounts);
  }
  // H2 and O2 at 3000 K in the gas sheet "Gas" (named "gas" in B4).
  void HydrogenOxygen(const Strings& sheets = {"System", "Gas", "Notes"}) {
    Open(sheets);
    Conditions("T [K]", "3000", "1", {"gas"});
    Phase("Gas", "(g)", {"In [mol]", "Out [mol]", "x", "", "", "", "", "H [kJ/mol]", "comment"},
          {"H2", "O2", "H2O", "OH", "H (g)", "O"}, {"2", "1"});
    Put("Gas", "K2", "user");
    Put("Gas", "C9", "below the list");
    Put("Notes", "A1", "notes");
    office_->ClearLog();
    AplMsg().Clear();
  }

  void PutAt(int sheet, int row, int col, const std::string& input) {
    auto& cells = Workbook().Sheets.at(static_cast<size_t>(sheet - 1)).Cells;
    if (input.empty())
      cells.erase({row, col});
    else
      cells[{row, col}] = input;
  }

  CellSet Written() const {
    CellSet cells;
    const FakeWorkbook* book = office_->FindBook(kBook);
    for (const FakeAccess& a : office_->Accesses("SetCell")) {
      EXPECT_EQ(a.Book, kBook);
      cells.insert({book->Sheets[static_cast<size_t>(a.Sheet - 1)].Name, a.Row, a.Col});
    }
    return cells;
  }
  static double Number(const std::string& text) { return TextToFloat(text); }

  std::shared_ptr<FakeOffice> office_ = std::make_shared<FakeOffice>();
  SpreadsheetSession xls_{FakeSpreadsheetFactory(office_)};
  TEqlKernel kernel_;
  ElementSelection elements_;
  EqlCalculation calc_{kernel_, elements_};
  EqlWorkbookRun run_{calc_, xls_, kernel_};
  Strings statuses_;
};

}  // namespace kelmor::testing
