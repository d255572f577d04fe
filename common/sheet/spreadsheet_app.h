// The live spreadsheet application as the workbook code needs it: attach to a running
// instance or start one, its open workbooks, their sheets and cells. One object is one
// connection; several objects (in one or several programs) may reach the same instance
// and then see the same workbooks.
//
// Workbooks are named by a BookId that stays valid while the object lives, whatever
// opens or closes meanwhile; sheets, rows and columns are counted from 1. Every
// operation but Attach, Start and Connected throws SheetError when it fails.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelmor {

using BookId = int;  // 0 is no workbook

struct WorkbookInfo {
  BookId Id = 0;
  std::string Name;  // file name ("P.xlsx"), or the title of a workbook never saved
  std::string Path;  // full path of its file; empty until saved
};

struct CellPosition {
  int Row = 0;
  int Col = 0;
};

// Locked: another office holds the file (the text names who and since when); OwnLock: a lock
// of the user's own that may be left from an earlier run (see SpreadsheetSession). NoAnswer: the
// office did not answer within its bound, or the link to it was lost; the application has
// said so once, and callers add no message of their own.
enum class SheetErrorKind {
  Failed,
  FileNotFound,
  PathNotFound,
  AccessDenied,
  BadFormat,
  Locked,
  OwnLock,
  NoAnswer
};

class SheetError : public std::runtime_error {
 public:
  explicit SheetError(const std::string& what, SheetErrorKind kind = SheetErrorKind::Failed)
      : std::runtime_error(what), kind_(kind) {}
  SheetErrorKind Kind() const { return kind_; }

 private:
  SheetErrorKind kind_;
};

class SpreadsheetApp {
 public:
  virtual ~SpreadsheetApp() = default;

  // Connects to a running instance; false with the reason in Error when none answers.
  virtual bool Attach(std::string& error) = 0;
  // Launches an instance and connects to it within a bounded time. Headless suits
  // tests and unattended runs; without a display the start is headless anyway.
  virtual bool Start(bool headless, std::string& error) = 0;
  virtual bool Connected() const = 0;
  // True only when Start launched the instance that answered (not when the launch
  // handed over to an instance that was already running).
  virtual bool StartedHere() const = 0;
  // The instance answered was found running, started without windows by a program of the
  // suite: it holds no work of a user, and a run's results are saved from it to disk.
  virtual bool StartedHeadlessBySuite() const { return false; }
  virtual std::string Version() = 0;
  // The application and its workbooks visible; later workbooks open visible.
  virtual void Show() = 0;
  // Ends the instance; the object is disconnected afterwards.
  virtual void Quit() = 0;

  // The open workbooks in opening order.
  virtual std::vector<WorkbookInfo> Workbooks() = 0;
  virtual WorkbookInfo AddWorkbook() = 0;
  // Returns once the workbook is loaded; a workbook of that file that is open already
  // is returned as it is. The error kind tells a missing file from an unreadable one.
  virtual WorkbookInfo OpenWorkbook(const std::string& path) = 0;
  virtual void SaveWorkbook(BookId book) = 0;
  // The application would refuse to save it (a read-only file or file system).
  virtual bool ReadOnly(BookId book) = 0;
  // Without saving; its lock file goes with it.
  virtual void CloseWorkbook(BookId book) = 0;
  // The format follows the extension (.xlsx, .xls, .ods); the workbook then belongs
  // to that file.
  virtual void SaveWorkbookAs(BookId book, const std::string& path) = 0;

  virtual int SheetCount(BookId book) = 0;
  virtual std::string SheetName(BookId book, int sheet) = 0;
  virtual void SetSheetName(BookId book, int sheet, const std::string& name) = 0;
  // Appends a sheet and returns its index.
  virtual int AddSheet(BookId book) = 0;
  // Without asking anyone; the only sheet of a workbook cannot be deleted.
  virtual void DeleteSheet(BookId book, int sheet) = 0;
  virtual void ActivateSheet(BookId book, int sheet) = 0;

  // The value the application computed, as text: numbers in the suite's format
  // (FloatToText), texts as they are, "" for an empty cell. Throws for a cell whose
  // formula ends in an error.
  virtual std::string CellValue(BookId book, int sheet, int row, int col) = 0;
  // The text the cell shows ("#DIV/0!" for an error).
  virtual std::string CellText(BookId book, int sheet, int row, int col) = 0;
  // Typed input (see ClassifyTypedInput): "=..." a formula in A1 syntax with "!"
  // sheet and "[Book]" workbook references and "," separators, a number a number,
  // other text text, "" clears. Dependent formulas are computed again.
  virtual void SetCell(BookId book, int sheet, int row, int col, std::string_view input) = 0;
  // A block of Rows x Cols cells from (FirstRow, FirstCol), row by row: the values as
  // CellValue gives them, none for a cell whose formula ends in an error; and typed input
  // into such a block as SetCell takes it. Each is one call into the application where it
  // allows (a call costs far more than a cell); the defaults go cell by cell.
  virtual std::vector<std::optional<std::string>> CellValues(BookId book, int sheet, int first_row,
                                                             int first_col, int rows, int cols);
  virtual void SetCells(BookId book, int sheet, int first_row, int first_col, int rows, int cols,
                        const std::vector<std::string>& inputs);
  // The last row and the last column that hold anything; 1, 1 for an empty sheet.
  virtual CellPosition LastUsedCell(BookId book, int sheet) = 0;
  // A whole new row above Row; references to the cells below follow them.
  virtual void InsertRow(BookId book, int sheet, int row) = 0;
  // Computes every formula again, references into other workbooks included.
  virtual void Recalculate(BookId book) = 0;
};

// Makes a new application object for an automation identifier (the program settings
// file's "OleObject" value, or "Excel.Application").
using SpreadsheetFactory = std::function<std::unique_ptr<SpreadsheetApp>(const std::string&)>;

}  // namespace kelmor
