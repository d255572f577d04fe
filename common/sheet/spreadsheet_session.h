// The process calculator's one way into the spreadsheet application: attach or start,
// a current workbook and worksheet, cells, rows, columns and lists read and written by
// the list rules of the process workbooks ("EOT" ends a list), save and quit. Failures
// become messages with fixed numbers and plain results; nothing throws.
//
// It shows no window: the choosers of the main window copy its two lists. Indices of
// workbooks, worksheets, rows and columns count from 1.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/data/string_grid.h"
#include "common/sheet/sheet_snapshots.h"
#include "common/sheet/spreadsheet_app.h"

namespace kelmor {

// A drop-down list's items and selection.
struct ChoiceList {
  std::vector<std::string> Items;
  int ItemIndex = -1;
  void Clear() {
    Items.clear();
    ItemIndex = -1;
  }
};

class SpreadsheetSession {
 public:
  // Factory makes the application objects; the default drives LibreOffice Calc.
  explicit SpreadsheetSession(SpreadsheetFactory factory = {});

  // While one lives, a sheet is read whole once and its cells served from that read until
  // the workbook is written, and the open workbooks are listed once: for a run, which reads
  // the same cells many times. Nested batches are one.
  class Batch {
   public:
    explicit Batch(SpreadsheetSession& session);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SpreadsheetSession& session_;
  };

  // While one lives, the session's writes wait, and go out at Flush (or at its end) as the
  // few blocks that cover them: for results written column by column. A failure is reported
  // then, for the cell that failed, as its write would have reported it.
  class DeferredWrites {
   public:
    explicit DeferredWrites(SpreadsheetSession& session);
    ~DeferredWrites();
    DeferredWrites(const DeferredWrites&) = delete;
    DeferredWrites& operator=(const DeferredWrites&) = delete;
    // False when a write failed.
    bool Flush();

   private:
    SpreadsheetSession& session_;
  };

  bool Attach(bool report);
  bool StartExcel();
  int Reconnect();
  bool ShowExcel(int sheet);

  int ListWorkbooks(int notify);
  int SelectWorkbook(int index);
  int FindWorkbook(const std::string& path);
  int IsCurrentWorkbook(const std::string& path);
  int OpenWorkbook(const std::string& path);
  int SaveWorkbook(const std::string& name);
  // Without saving: 1 closed, 0 not open, -1 failed.
  int CloseWorkbook(const std::string& name);
  // A save of the current workbook would fail (opened read-only, no permission, no space):
  // Cause says why.
  bool CurrentWorkbookUnsavable(std::string& cause);
  int QuitExcel(const std::string& name);
  std::string ResolveBookPath(const std::string& name) const;

  int ListWorksheets(int book_index);
  int FindWorksheet(const std::string& name);
  std::string WorksheetName(int index);
  bool SelectWorksheet(int index);
  int LastRow(int sheet);

  // Message 798; the visualisation window's entry reports 816.
  std::string ReadCell(int sheet, int row, int col, int message_number = 798);
  bool WriteCell(int sheet, int row, int col, const std::string& text);

  int ReadRowValues(int sheet, int row, int first_col, int last_col,
                    std::vector<std::string>& list);
  int ReadRowTexts(int sheet, int row, int first_col, int last_col, std::vector<std::string>& list);
  int ReadColumnValues(int sheet, int col, int first_row, int last_row,
                       std::vector<std::string>& list);
  int ReadColumnTexts(int sheet, int col, int first_row, int last_row,
                      std::vector<std::string>& list);
  int ReadColumnToGrid(int sheet, int col, int first_row, int last_row, StringGrid& grid,
                       int grid_col, int row_offset);
  int WriteColumnList(int sheet, int first_row, int col, const std::vector<std::string>& list);
  int WriteRowList(int sheet, int row, int first_col, const std::vector<std::string>& list);
  int WriteRowListSkipEmpty(int sheet, int row, int first_col,
                            const std::vector<std::string>& list);
  bool WriteGridColumn(int sheet, int sheet_col, const StringGrid& grid, int grid_col);
  int ClearColumnCells(int sheet, int col, int first_row, int last_row);
  int InsertRow(int sheet, int row);
  int FindInColumn(int sheet, int col, const std::string& text, int first_row, int last_row);

  // The office stopped answering (or went away) during a call: it was named in a message of
  // its own, and what failed because of it is not reported again. The next call reaches it
  // again once it answers.
  bool OfficeLost() const;

  // '[Book1.xls][System][B 12]'; without the cell part when row or column is 0.
  std::string CellAddress(int row, int col);
  // 1 "A", 26 "Z", 27 "AA"; "" below 1.
  static std::string ColumnLetters(int col);

  bool StopAtEmpty = true;
  std::string ProgID = "Excel.Application";
  std::unique_ptr<SpreadsheetApp> ExcelApp;
  BookId CurrentBook = 0;  // 0: none
  int CurrentSheet = 0;    // index in the current workbook; 0: none
  std::string BookName;
  std::string BookFullName;  // its path; the name while it was never saved
  int BookIndex = 0;
  int BookCount = 0;
  int SheetCount = 0;
  bool EotEnabled = true;
  std::string EndMark = "EOT";
  bool WasRunning = false;
  // Full paths of the workbooks this object opened in the office (not found open there).
  std::vector<std::string> OpenedBooks;
  // The office found running was started headless by a program of the suite.
  bool FoundSuiteOffice = false;
  bool Connected = false;
  bool StartIfMissing = false;
  bool OpenTried = false;
  int LastUsedColumn = 0;
  int LastUsedRow = 0;
  // Starts without windows even when the program's office use is for a user.
  bool StartHeadless = false;

  ChoiceList CbxBook;   // names of the open workbooks
  ChoiceList CbxSheet;  // names of the current workbook's worksheets

  // Whether the suite's general number format writes 2.1 with a comma.
  bool DecimalComma = false;
  std::string LastMessage;
  std::string LastCellText;

  // 1 after the workbook list, 2 after the worksheet list was refilled.
  std::function<void(int)> OnBookSheetChanged;
  // True while an operation over many cells runs (the hourglass), false after it.
  std::function<void(bool)> OnBusy;
  // A question to the user (Yes: true); unset, the answer is No.
  std::function<bool(const std::string& question)> AskUser;

 private:
  // The hourglass (OnBusy) for the life of the object.
  class BusyCursor {
   public:
    explicit BusyCursor(const std::function<void(bool)>& hook) : hook_(hook) {
      if (hook_) hook_(true);
    }
    ~BusyCursor() {
      if (hook_) hook_(false);
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

   private:
    const std::function<void(bool)>& hook_;
  };
  enum class ListKind { RowValues, RowTexts, ColumnValues, ColumnTexts };
  int ReadList(ListKind kind, int sheet, int line, int first, int last,
               std::vector<std::string>& list);
  int WriteList(bool along_row, bool skip_empty, int sheet, int line, int first,
                const std::vector<std::string>& list);
  class LineValues;
  // How a failed write of a cell is reported: level, number, text before the address.
  struct WriteReport {
    int Level = 0, Number = 0;
    std::string Text;
  };
  // Typed inputs into the current sheet along row Line (or down column Line) from First, in
  // blocks: the index of the input whose cell failed, or -1 when every cell was written (or
  // waits among the deferred writes, then reported so when it fails).
  int WriteCells(bool along_row, int line, int first, const std::vector<std::string>& inputs,
                 const WriteReport& report);
  struct DeferredCell {
    std::string Input;
    WriteReport Report;
  };
  struct DeferredSheet {
    BookId Book = 0;
    int Sheet = 0;
    std::map<std::pair<int, int>, DeferredCell> Cells;
  };
  void Defer(int row, int col, const std::string& input, const WriteReport& report);
  bool FlushDeferred();
  void Report(int level, int number, const std::string& text);
  // The application object is replaced: the current workbook is found again in it.
  void Rebind();
  void MakeCurrent(const WorkbookInfo& book, int index);
  bool ReadLastUsed(int sheet, CellPosition& last);
  bool SameFile(const WorkbookInfo& book, const std::string& path, bool exact_case) const;

  // The open workbooks (kept in a batch); false when they cannot be listed.
  bool ReadBooks(std::vector<WorkbookInfo>& books);
  // The current workbook's sheet as a batch keeps it; nullptr outside one.
  const SheetSnapshots::Sheet* Snapshot(int sheet);
  void Written() { snapshots_.ForgetCells(); }

  SpreadsheetFactory factory_;
  int batch_depth_ = 0;
  bool deferring_ = false;
  std::vector<DeferredSheet> deferred_;
  SheetSnapshots snapshots_;
};

// The spreadsheet session of the running program.
SpreadsheetSession& SheetSession();

}  // namespace kelmor
