// The spreadsheet application on Linux: LibreOffice Calc, driven over its UNO API
// through a pipe or socket connection. Every call is one or more synchronous round trips
// to the office.
#pragma once

#include <memory>
#include <string>

#include "common/sheet/spreadsheet_app.h"
#include "common/sheet/spreadsheet_connection.h"

namespace kelmor {

struct CalcOptions {
  // Connection description as the office's "--accept" takes it, without the protocol.
  std::string Connection = DefaultOfficeConnection();
  // A private user profile ("file:///tmp/..."); empty: the user's own.
  std::string ProfileUrl;
  std::string OfficeProgram = "/usr/lib/libreoffice/program/soffice";
  int StartTimeoutMs = 60000;  // [ms] from launch until the office accepts connections
  int QuitTimeoutMs = 10000;   // [ms] from the quit request until the process has ended
  // [ms] one call into the office, and one that opens, saves or makes a workbook; 0: 5 s
  // and 60 s where a user waits, 60 s and 300 s for work without a user. A call that takes
  // longer is taken as hung (a dialog of its own waiting for a user, a stopped process):
  // the link is dropped, and an office we started headless or on a private profile ended.
  // An office found running, or visible on the user's own profile, is only left.
  int CallTimeoutMs = 0;
  int FileTimeoutMs = 0;
};

class CalcApp : public SpreadsheetApp {
 public:
  explicit CalcApp(CalcOptions options);
  ~CalcApp() override;

  bool Attach(std::string& error) override;
  bool Start(bool headless, std::string& error) override;
  bool Connected() const override;
  bool StartedHere() const override;
  bool StartedHeadlessBySuite() const override;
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
  std::vector<std::optional<std::string>> CellValues(BookId book, int sheet, int first_row,
                                                     int first_col, int rows, int cols) override;
  void SetCells(BookId book, int sheet, int first_row, int first_col, int rows, int cols,
                const std::vector<std::string>& inputs) override;
  CellPosition LastUsedCell(BookId book, int sheet) override;
  void InsertRow(BookId book, int sheet, int row) override;
  void Recalculate(BookId book) override;

  const CalcOptions& Options() const { return options_; }
  // Process id of the office this object launched, 0 when none; after Quit, whether any
  // process of its group is left.
  int OfficePid() const;
  bool OfficeGone() const;
  // Start launched the office that answered, and without windows.
  bool StartedHeadless() const;
  // The office this object launched has ended within Wait [ms], or is ended now.
  void EndOwnOffice(int wait_ms);

 private:
  struct Impl;
  CalcOptions options_;
  std::unique_ptr<Impl> impl_;
};

// Ends every office that a CalcApp of this program started headless and still holds: such
// an office did the program's own work and shows nothing a user could go on with. Offices
// started visibly, or found running, stay. Called as the program ends.
void QuitOfficesStartedHeadless();

// The application object for an automation identifier: LibreOffice Calc on the
// connection that SpreadsheetConnection gives for it and the running program's
// settings file.
std::unique_ptr<SpreadsheetApp> MakeCalcApp(const std::string& identifier);

}  // namespace kelmor
