// A spreadsheet office in memory, for tests of the workbook code: workbooks, sheets and
// cells, files that can be opened, and a log of every access. Several application
// objects reach one FakeOffice as several programs reach one office, and see the same
// workbooks. Formulas are computed for numbers, strings, cell and range references
// (with sheet and workbook), + - * / ^ &, parentheses and SUM; anything else reads as
// the error "#NAME?".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/sheet/spreadsheet_app.h"

namespace kelmor {

struct FakeAccess {
  std::string Op;    // the interface operation: "SetCell", "CellValue", "Attach" ...
  std::string Book;  // name of the workbook touched, "" for none
  int Sheet = 0, Row = 0, Col = 0;
  std::string Text;  // text written, path opened, name set
};

struct FakeSheet {
  std::string Name;
  std::map<std::pair<int, int>, std::string> Cells;  // (row, column) -> typed input
};

struct FakeWorkbook {
  int Key = 0;  // identity inside the office
  std::string Name;
  std::string Path;
  std::vector<FakeSheet> Sheets;
  int ActiveSheet = 1;
  bool Visible = false;
  bool ReadOnly = false;  // opened from a file the office may not write
};

class FakeOffice {
 public:
  bool Running = false;         // Attach finds it
  bool StartedBySuite = false;  // running, started without windows by a program of the suite
  bool CanStart = true;         // Start brings it up
  bool StartHandsOver = false;  // Start finds another instance: it is not StartedHere
  std::string VersionText = "7.4.7.2";
  // New workbooks go to the front of the list, as an office that does not list them
  // in opening order.
  bool ListsNewestFirst = false;
  bool Visible = false;
  int QuitCount = 0;

  std::map<std::string, FakeWorkbook> Files;  // path -> what was saved there
  std::vector<FakeWorkbook> Books;            // open, in list order
  std::vector<FakeAccess> Log;
  // An access for which this returns true fails (throws SheetError, or makes Attach,
  // Start return false) after being logged.
  std::function<bool(const FakeAccess&)> FailWhen;

  // Set-up for tests, not logged. Sheet names default to "Sheet1".
  FakeWorkbook& AddBook(const std::string& name, const std::string& path = "",
                        const std::vector<std::string>& sheets = {"Sheet1"});
  FakeWorkbook& AddFile(const std::string& path,
                        const std::vector<std::string>& sheets = {"Sheet1"});
  FakeWorkbook* FindBook(const std::string& name);
  // Typed input as stored; sheet 1-based.
  void Put(const std::string& book, int sheet, int row, int col, const std::string& input);
  std::string Input(const std::string& book, int sheet, int row, int col) const;
  // The value the office computes, as CellValue gives it; "#..." for an error.
  std::string Value(const std::string& book, int sheet, int row, int col) const;

  // Accesses of one operation, in order.
  std::vector<FakeAccess> Accesses(const std::string& op) const;
  void ClearLog() { Log.clear(); }

  // Bumped when the office quits: connections made before are dead.
  int Generation = 0;
  int NextKey = 1;
  int Connections = 0;
};

class FakeSpreadsheetApp : public SpreadsheetApp {
 public:
  explicit FakeSpreadsheetApp(std::shared_ptr<FakeOffice> office);

  bool Attach(std::string& error) override;
  bool Start(bool headless, std::string& error) override;
  bool Connected() const override;
  bool StartedHere() const override { return started_here_; }
  bool StartedHeadlessBySuite() const override {
    return Connected() && !started_here_ && office_->StartedBySuite;
  }
  std::string Version() override;
  void Show() override;
  void Quit() override;

  std::vector<WorkbookInfo> Workbooks() override;
  WorkbookInfo AddWorkbook() override;
  WorkbookInfo OpenWorkbook(const std::string& path) override;
  void SaveWorkbook(BookId book) override;
  bool ReadOnly(BookId book) override;
  void CloseWorkbook(BookId book) override;
  void SaveWorkbookAs(BookId book, const std::string& path) override;

  int SheetCount(BookId book) override;
  std::string SheetName(BookId book, int sheet) override;
  void SetSheetName(BookId book, int sheet, const std::string& name) override;
  int AddSheet(BookId book) override;
  void DeleteSheet(BookId book, int sheet) override;
  void ActivateSheet(BookId book, int sheet) override;

  std::string CellValue(BookId book, int sheet, int row, int col) override;
  std::string CellText(BookId book, int sheet, int row, int col) override;
  void SetCell(BookId book, int sheet, int row, int col, std::string_view input) override;
  CellPosition LastUsedCell(BookId book, int sheet) override;
  void InsertRow(BookId book, int sheet, int row) override;
  void Recalculate(BookId book) override;

  bool LastStartHeadless = false;

 private:
  void Access(const std::string& op, BookId book = 0, int sheet = 0, int row = 0, int col = 0,
              std::string_view text = {});
  bool Fails(const FakeAccess& access) const;
  FakeWorkbook& Book(BookId book);
  FakeSheet& SheetOf(BookId book, int sheet);
  BookId IdOf(const FakeWorkbook& book) const { return book.Key + id_offset_; }
  std::string NameOf(BookId book) const;

  std::shared_ptr<FakeOffice> office_;
  bool connected_ = false;
  bool started_here_ = false;
  int generation_ = -1;
  // Ids are this object's own, as with a real office.
  int id_offset_ = 0;
};

// Application objects on one fake office; Identifiers receives what each was made for.
SpreadsheetFactory FakeSpreadsheetFactory(std::shared_ptr<FakeOffice> office,
                                          std::vector<std::string>* identifiers = nullptr);

}  // namespace kelmor
