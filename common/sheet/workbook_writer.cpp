/*
 * Creates workbooks in a spreadsheet application and writes grids of text into them. Opening
 * connects to the application, adds a workbook and keeps its id; writing and trimming address that
 * id, so an open must succeed first. A failed open clears both the connection and the id, and the
 * next open connects afresh. Errors the application throws end in these methods: opening and
 * writing return -1 and log a warning unless the application gave no answer, while trimming and
 * showing stay quiet. One shared writer serves the table export.
 */
#include "common/sheet/workbook_writer.h"

#include <algorithm>

#include "common/data/message_log.h"
#include "common/sheet/calc_app.h"
#include "common/sheet/office_use.h"

namespace kelmor {

WorkbookWriter::WorkbookWriter(SpreadsheetFactory factory) : factory_(std::move(factory)) {
  if (!factory_) factory_ = MakeCalcApp;
}

int WorkbookWriter::ExcelOpenWorkbook(int sheet_count) {
  if (!App || !App->Connected()) {
    App = factory_(ExcelProgId);
    std::string error;
    const bool headless = StartHeadless || CurrentOfficeUse() == OfficeUse::Unattended;
    // A running office is tried first; Start runs just when Attach fails, so the headless choice
    // has no bearing on an attached one.
    if (!App || (!App->Attach(error) && !App->Start(headless, error))) {
      App.reset();
      Book = 0;
      AplMsg().AddMessage(mlWarning, 1047, "LibreOffice Calc can not be started!");
      if (!error.empty()) AplMsg().AddMessage(mlWarning, 1047, error);
      return -1;
    }
  }
  try {
    App->Show();
    WorkbookInfo added = App->AddWorkbook();
    Book = added.Id;
    BookIndex = 0;
    std::vector<WorkbookInfo> books = App->Workbooks();
    // Counts from 1; a workbook missing from the list leaves 0, which ExportGrid takes as a
    // failure.
    for (size_t i = 0; i < books.size(); ++i)
      if (books[i].Id == Book) BookIndex = static_cast<int>(i) + 1;
    while (App->SheetCount(Book) < sheet_count) App->AddSheet(Book);
    return BookIndex;
  } catch (const SheetError& e) {
    // The application went away since the last export, or refused the workbook: the next
    // export connects again. One that did not answer has said so.
    App.reset();
    Book = 0;
    if (e.Kind() != SheetErrorKind::NoAnswer)
      AplMsg().AddMessage(mlWarning, 1047,
                          std::string("LibreOffice Calc gives no new workbook: ") + e.what());
    return -1;
  }
}

namespace {

// Grid column C (0-based) and sheet row R: "A 3" up to column Y, then "27;3".
std::string FailedCellText(int col, int row) {
  // Column 24 is still a letter, Y; column 25 in row 3 already gives "25;3", where the column
  // counts from 0 and the row from 1.
  if (col < 25) return std::string(1, char('A' + col)) + " " + std::to_string(row);
  return std::to_string(col) + ";" + std::to_string(row);
}

}  // namespace

int WorkbookWriter::ExcelWriteGrid(const StringGrid& grid, int sheet_index,
                                   const std::string& sheet_name) {
  std::string book_name;
  int sheet = 0;
  try {
    if (!App || !Book) throw SheetError("no workbook was created");
    for (const WorkbookInfo& b : App->Workbooks())
      if (b.Id == Book) book_name = b.Name;
    int count = App->SheetCount(Book);
    // Adds one sheet at most: index 5 in a workbook of 1 sheet writes to the new sheet 2. An index
    // below 1 becomes 1.
    sheet = count < sheet_index ? App->AddSheet(Book) : std::max(sheet_index, 1);
    if (!sheet_name.empty()) App->SetSheetName(Book, sheet, sheet_name);
  } catch (const SheetError& e) {
    if (e.Kind() != SheetErrorKind::NoAnswer)
      AplMsg().AddMessage(mlWarning, 1053,
                          "Error while write in [" + book_name + "][" + sheet_name + "]: " + e.what());
    return -1;
  }
  // The whole grid in one call; cell by cell only to find one that fails.
  std::vector<std::string> inputs;
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColCount(); ++c) inputs.push_back(grid.Cell(c, r));
  if (grid.RowCount() > 0 && grid.ColCount() > 0) {
    try {
      App->SetCells(Book, sheet, 1, 1, grid.RowCount(), grid.ColCount(), inputs);
      return 1;
    } catch (const SheetError& e) {
      if (e.Kind() == SheetErrorKind::NoAnswer) return -1;
    }
  }
  // Reached when the block was refused, or for an empty grid, which writes nothing and returns 1.
  // If each cell now succeeds, the result is 1 too; nothing takes back the cells written before a
  // failing one.
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColCount(); ++c) {
      try {
        App->SetCell(Book, sheet, r + 1, c + 1, grid.Cell(c, r));
      } catch (const SheetError& e) {
        if (e.Kind() != SheetErrorKind::NoAnswer)
          AplMsg().AddMessage(mlWarning, 1053,
                              "Error while write in [" + book_name + "][" + sheet_name + "][" +
                                  FailedCellText(c, r + 1) + "]: " + e.what());
        return -1;
      }
    }
  return 1;
}

void WorkbookWriter::ExcelTrimSheets(int first_sheet) {
  if (!App || !Book) return;
  // Goes from the last sheet down, so the numbers of those still to go do not shift: first_sheet 4
  // of 6 deletes 6, 5, 4.
  try {
    // The only worksheet of a workbook cannot go.
    for (int count = App->SheetCount(Book); count >= first_sheet && count > 1; --count)
      App->DeleteSheet(Book, count);
  } catch (const SheetError&) {
  }
}

void WorkbookWriter::ExcelShow() {
  if (!App) return;
  try {
    App->Show();
  } catch (const SheetError&) {
  }
}

bool WorkbookWriter::ExportGrid(const StringGrid& grid) {
  return ExcelOpenWorkbook(1) > 0 && ExcelWriteGrid(grid, 1, "") > 0;
}

WorkbookWriter& TableWorkbookWriter() {
  // Never destroyed: its office references must not be released after the UNO runtime
  // has gone at process exit.
  static WorkbookWriter* writer = new WorkbookWriter;
  return *writer;
}

bool ExportGridToWorkbook(const StringGrid& grid) {
  return TableWorkbookWriter().ExportGrid(grid);
}

void NoteTransferStart(int level) {
  AplMsg().AddInfo(level, 1297, "Data transfer to LibreOffice Calc, please wait");
}

void NoteTransferEnd(bool succeeded) {
  if (succeeded) AplMsg().AddInfo(mlInformation, 1373, "Data transfer to LibreOffice Calc is completed");
}

}  // namespace kelmor
