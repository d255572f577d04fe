// The table window's own way to the spreadsheet application: it creates new workbooks and
// writes grids into them, cell by cell as typed input (so formulas stay formulas). It
// keeps its application object between exports and remembers the workbook it created,
// by identity, so a workbook opened meanwhile by anyone else is never written into.
#pragma once

#include <memory>
#include <string>

#include "common/data/string_grid.h"
#include "common/sheet/spreadsheet_app.h"

namespace kelmor {

class WorkbookWriter {
 public:
  // Factory makes the application object; the default drives LibreOffice Calc.
  explicit WorkbookWriter(SpreadsheetFactory factory = {});

  // A new workbook with at least SheetCount worksheets, shown: its index among the open
  // workbooks, or -1 with warning 1047 and the reason when no application can be reached
  // or it refuses the workbook.
  int ExcelOpenWorkbook(int sheet_count);
  // Grid cell (c, r) into sheet cell (r + 1, c + 1) of worksheet SheetIndex of that
  // workbook (a new last worksheet when it has fewer), named SheetName when given.
  // 1, or -1 with warning 1053 and the reason at the first cell that fails.
  int ExcelWriteGrid(const StringGrid& grid, int sheet_index, const std::string& sheet_name);
  // Deletes the worksheets from the last down to FirstSheet.
  void ExcelTrimSheets(int first_sheet);
  void ExcelShow();
  // The table window's export: a new workbook of one sheet, the grid on sheet 1; false
  // when that failed (and was reported).
  bool ExportGrid(const StringGrid& grid);

  std::string ExcelProgId = "Excel.Application";
  // Starts without windows even when the program's office use is for a user.
  bool StartHeadless = false;
  std::unique_ptr<SpreadsheetApp> App;
  BookId Book = 0;    // the workbook of the last ExcelOpenWorkbook
  int BookIndex = 0;  // its index when it was added

 private:
  SpreadsheetFactory factory_;
};

// The table window's writer of the running program.
WorkbookWriter& TableWorkbookWriter();

// TableWorkbookWriter().ExportGrid, shaped for the table window's export hook.
bool ExportGridToWorkbook(const StringGrid& grid);

// The notes around an export: 1297 before; 1373 after, only when it succeeded (a failure
// has been reported with its reason by then).
void NoteTransferStart(int level);
void NoteTransferEnd(bool succeeded);

}  // namespace kelmor
