// The cells of a workbook's sheets as one read of each sheet's used area gave them, and the
// list of open workbooks as one listing gave it: kept while a run reads the same cells again
// and again, and forgotten as soon as anything is written (formulas may follow anywhere).
// Every call into the office costs far more than a cell.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/sheet/spreadsheet_app.h"

namespace kelmor {

class SheetSnapshots {
 public:
  // A sheet read whole: its last used cell and every value up to it, row by row (none for
  // a cell whose formula ends in an error); nullptr when it cannot be read so, or is too
  // large to be worth it.
  struct Sheet {
    BookId Book = 0;
    int Index = 0;
    CellPosition Last;
    std::vector<std::optional<std::string>> Values;
    // A cell's value; outside the used area "".
    std::optional<std::string> At(int row, int col) const;
  };
  const Sheet* Of(SpreadsheetApp& app, BookId book, int sheet);

  // The open workbooks, listed once.
  const std::vector<WorkbookInfo>& Books(SpreadsheetApp& app);

  // After a write: the cells.
  void ForgetCells() { sheets_.clear(); }
  // When workbooks open or close, or the office is another: everything.
  void Forget() {
    sheets_.clear();
    books_.reset();
  }

 private:
  std::deque<Sheet> sheets_;  // where they were put: callers hold them while they read
  std::optional<std::vector<WorkbookInfo>> books_;
};

}  // namespace kelmor
