/*
 * Keeps one connection to the spreadsheet office together with the current workbook and sheet, and
 * turns failures of the office into messages and return codes. Attach or StartExcel sets up the
 * connection, and Rebind finds the current workbook again in it. OpenWorkbook and the Select and
 * List methods set the current workbook or sheet that the cell methods then use. Within a Batch,
 * reads go through snapshots_, which must be forgotten whenever the office or its set of workbooks
 * changes. Workbook and sheet positions count from 1, while the choosers' ItemIndex counts from 0.
 */
#include "common/sheet/spreadsheet_session.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>

#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/sheet/calc_app.h"
#include "common/sheet/office_lock.h"
#include "common/sheet/office_use.h"
#include "common/sheet/workbook_file.h"

namespace kelmor {

namespace {

std::string FileNameOf(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Accepts a drive with either slash ("C:\a", "C:/a") and a network path that begins with two
// backslashes.
bool IsWindowsPath(std::string_view path) {
  return path.find(":\\") != std::string_view::npos || path.starts_with("\\\\") ||
         (path.size() > 2 && path[1] == ':' && path[2] == '/');
}

// The names the shell gives its failures to open a file.
std::string OpenFailureName(SheetErrorKind kind) {
  switch (kind) {
    case SheetErrorKind::FileNotFound:
      return " | ERROR_FILE_NOT_FOUND";
    case SheetErrorKind::PathNotFound:
      return " | ERROR_PATH_NOT_FOUND";
    case SheetErrorKind::AccessDenied:
      return " | SE_ERR_ACCESSDENIED";
    case SheetErrorKind::BadFormat:
      return " | ERROR_BAD_FORMAT";
    case SheetErrorKind::Locked:
    case SheetErrorKind::OwnLock:
      return " | SE_ERR_SHARE";
    // These two kinds say nothing about the file, so no name is added to the message.
    case SheetErrorKind::Failed:
    case SheetErrorKind::NoAnswer:
      break;
  }
  return "";
}

}  // namespace

SpreadsheetSession::SpreadsheetSession(SpreadsheetFactory factory) : factory_(std::move(factory)) {
  if (!factory_) factory_ = MakeCalcApp;
  // Formats a sample number to learn the separator in use: "2,1" sets DecimalComma, "2.1" does
  // not.
  DecimalComma = FloatToText(2.1L).find(',') != std::string::npos;
}

void SpreadsheetSession::Report(int level, int number, const std::string& text) {
  // LastMessage is set even when the message is then kept out of the log, so a caller can still
  // read the cause.
  LastMessage = text;
  // The office that did not answer was named once: what failed because of it adds nothing.
  if (level < mlInformation && OfficeLost()) return;
  AplMsg().AddMessage(level, number, text);
}

bool SpreadsheetSession::OfficeLost() const {
  // Connected is what the session last established, ExcelApp->Connected() the state of the link
  // now. They differ in this way when an office that had answered has gone.
  return Connected && ExcelApp && !ExcelApp->Connected();
}

// ---- attaching and starting ----

bool SpreadsheetSession::Attach(bool report) {
  // Cached cells and workbook ids belong to the application object that is replaced here.
  snapshots_.Forget();
  ExcelApp = factory_(ProgID);
  std::string error;
  if (!ExcelApp || !ExcelApp->Attach(error)) {
    ExcelApp.reset();
    WasRunning = false;
    FoundSuiteOffice = false;
    Connected = false;
    BookCount = 0;
    if (report) Report(mlInformation, 168, "LibreOffice Calc is not running !");
    return false;
  }
  // An office that doesn't give its version only causes a warning; the attachment still stands.
  try {
    Report(mlInformation, 181, "Connecting to LibreOffice Calc Version: " + ExcelApp->Version());
  } catch (const SheetError&) {
    Report(mlWarning, 181, "No any connection to LibreOffice Calc!");
  }
  WasRunning = true;
  FoundSuiteOffice = ExcelApp->StartedHeadlessBySuite();
  Connected = true;
  // Must follow the change of ExcelApp: a BookId is valid only for the object that gave it, so
  // CurrentBook has to be looked up again.
  Rebind();
  return true;
}

bool SpreadsheetSession::StartExcel() {
  std::unique_ptr<SpreadsheetApp> app = factory_(ProgID);
  std::string error;
  if (!app || !app->Start(StartHeadless || CurrentOfficeUse() == OfficeUse::Unattended, error)) {
    ExcelApp.reset();
    Connected = false;
    BookCount = 0;
    // A stop asked for is said once, where the run ends.
    if (StopRequested()) return false;
    Report(mlError, 189, "LibreOffice Calc can not be started!");
    // The detailed reason is left out when the log already holds it.
    if (!error.empty() && !AplMsg().Contains(error)) Report(mlWarning, 189, error);
    return false;
  }
  ExcelApp = std::move(app);
  snapshots_.Forget();
  std::string version;
  try {
    // The version serves only the message, so a failure leaves it blank and the start goes on.
    version = ExcelApp->Version();
  } catch (const SheetError&) {
  }
  Report(mlInformation, 193, "Connecting to LibreOffice Calc Version: " + version);
  Connected = true;
  // A start that reached an instance already running has not started it: that one
  // is not ours to quit at the end of a run.
  if (!ExcelApp->StartedHere()) WasRunning = true;
  FoundSuiteOffice = ExcelApp->StartedHeadlessBySuite();
  Rebind();
  return true;
}

void SpreadsheetSession::Rebind() {
  // With no current workbook there is nothing to find again.
  if (CurrentBook == 0 || !ExcelApp) return;
  BookId found = 0;
  int index = 0;
  try {
    std::vector<WorkbookInfo> books = ExcelApp->Workbooks();
    for (size_t i = 0; i < books.size() && !found; ++i) {
      // Built the same way as BookFullName in MakeCurrent: the path, or the title of a workbook
      // never saved. Both must follow one rule or the comparison fails.
      std::string full = books[i].Path.empty() ? books[i].Name : books[i].Path;
      if (full == BookFullName) {
        found = books[i].Id;
        index = static_cast<int>(i) + 1;
      }
    }
  } catch (const SheetError&) {
  }
  // When the workbook is gone or the list can't be read, found is 0 and the session has no current
  // workbook. Otherwise the current sheet number is kept.
  CurrentBook = found;
  if (found)
    BookIndex = index;
  else
    CurrentSheet = 0;
}

int SpreadsheetSession::Reconnect() {
  CbxBook.Clear();
  CbxSheet.Clear();
  Attach(true);
  // Attach has just set WasRunning, so a start is tried only when no running office answered and
  // the caller allowed it.
  if (StartIfMissing && !WasRunning) StartExcel();
  if (!Connected) return 0;
  ListWorkbooks(1);
  // An office that was already running keeps the visibility it had. Failing to show a new one does
  // not undo the connection.
  if (!WasRunning) {
    try {
      ExcelApp->Show();
    } catch (const SheetError&) {
    }
  }
  return 1;
}

bool SpreadsheetSession::ShowExcel(int sheet) {
  if (!ExcelApp || !ExcelApp->Connected()) {
    if (!Attach(true)) return false;
  }
  try {
    ExcelApp->Show();
  } catch (const SheetError&) {
    return false;
  }
  // The sheet is optional: the result stays true when it can't be selected or activated, since the
  // office itself is shown.
  if (sheet > 0 && SelectWorksheet(sheet)) {
    try {
      ExcelApp->ActivateSheet(CurrentBook, sheet);
    } catch (const SheetError&) {
    }
  }
  return true;
}

// ---- workbooks ----

bool SpreadsheetSession::ReadBooks(std::vector<WorkbookInfo>& books) {
  if (!ExcelApp) return false;
  try {
    // In a batch the list is fetched once and copied from the snapshot; outside one every call
    // asks the office.
    books = batch_depth_ > 0 ? snapshots_.Books(*ExcelApp) : ExcelApp->Workbooks();
    return true;
  } catch (const SheetError&) {
    return false;
  }
}

SpreadsheetSession::Batch::Batch(SpreadsheetSession& session) : session_(session) {
  // Batches can be nested. Only the outermost one clears the snapshots, so an inner batch keeps
  // what the outer one has read.
  if (session_.batch_depth_++ == 0) session_.snapshots_.Forget();
}

SpreadsheetSession::Batch::~Batch() {
  // Whatever is asked after the batch is read anew: a user may change the workbook.
  if (--session_.batch_depth_ == 0) session_.snapshots_.Forget();
}

const SheetSnapshots::Sheet* SpreadsheetSession::Snapshot(int sheet) {
  // Outside a batch nullptr sends the caller to the office itself, as does a sheet that can't be
  // kept as a snapshot.
  if (batch_depth_ == 0 || !ExcelApp || CurrentBook == 0) return nullptr;
  return snapshots_.Of(*ExcelApp, CurrentBook, sheet);
}

int SpreadsheetSession::ListWorkbooks(int notify) {
  if (!ExcelApp) Reconnect();
  BusyCursor busy(OnBusy);
  std::vector<WorkbookInfo> books;
  // A list that cannot be read leaves the choosers as they were.
  if (!ReadBooks(books)) {
    Report(mlError, 288, "Data exchange is denied by LibreOffice Calc");
    return 0;
  }
  CbxBook.Clear();
  BookCount = static_cast<int>(books.size());
  for (const WorkbookInfo& b : books) CbxBook.Items.push_back(b.Name);
  CbxBook.ItemIndex = books.empty() ? -1 : 0;
  // A negative notify fills the chooser silently; the callback gets 1 for a changed workbook list
  // and, in ListWorksheets, 2 for a changed sheet list.
  if (notify >= 0 && OnBookSheetChanged) OnBookSheetChanged(1);
  return BookCount;
}

void SpreadsheetSession::MakeCurrent(const WorkbookInfo& book, int index) {
  // A sheet number means nothing in another workbook. Choosing the same workbook again keeps it.
  if (book.Id != CurrentBook) CurrentSheet = 0;
  CurrentBook = book.Id;
  BookName = book.Name;
  BookFullName = book.Path.empty() ? book.Name : book.Path;
  BookIndex = index;
}

int SpreadsheetSession::ListWorksheets(int book_index) {
  std::vector<WorkbookInfo> books;
  if (!ReadBooks(books)) {
    Report(mlError, 288, "Data exchange is denied by LibreOffice Calc");
    return 0;
  }
  BookCount = static_cast<int>(books.size());
  // A position of 0 or less lists the sheets of the current workbook without changing it and
  // without the callback.
  if (book_index > BookCount) return 0;
  if (book_index > 0) MakeCurrent(books[book_index - 1], book_index);
  BusyCursor busy(OnBusy);
  std::vector<std::string> names;
  try {
    SheetCount = ExcelApp->SheetCount(CurrentBook);
    for (int i = 1; i <= SheetCount; ++i) names.push_back(ExcelApp->SheetName(CurrentBook, i));
  } catch (const SheetError&) {
    Report(mlError, 288, "Data exchange is denied by LibreOffice Calc");
    return 0;
  }
  // The chooser is filled only after every name was read, so a failure halfway leaves its old
  // entries.
  CbxSheet.Items = std::move(names);
  CbxSheet.ItemIndex = SheetCount > 0 ? 0 : -1;
  if (book_index > 0 && OnBookSheetChanged) OnBookSheetChanged(2);
  return SheetCount;
}

int SpreadsheetSession::SelectWorkbook(int index) {
  // Positions outside the list return 0 and leave the current workbook as it was.
  if (index <= 0) return 0;
  std::vector<WorkbookInfo> books;
  if (!ReadBooks(books)) {
    Report(mlError, 288, "Data exchange is denied by LibreOffice Calc");
    return 0;
  }
  BookCount = static_cast<int>(books.size());
  if (index > BookCount) return 0;
  MakeCurrent(books[index - 1], index);
  ListWorksheets(index);
  return index;
}

// A path with a folder names one file: another open workbook of the same name is not
// it. A bare name (or a Windows path, which names no file here) is compared by name.
bool SpreadsheetSession::SameFile(const WorkbookInfo& book, const std::string& path, bool exact_case) const {
  bool has_folder = path.find_first_of("/\\") != std::string::npos && !IsWindowsPath(path);
  if (has_folder && !book.Path.empty()) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Compares the files themselves, so links and different spellings match. When that fails, for
    // instance because a file does not exist, the normalized paths are compared as text.
    if (fs::equivalent(book.Path, path, ec)) return true;
    return fs::path(book.Path).lexically_normal() == fs::absolute(path, ec).lexically_normal();
  }
  std::string name = FileNameOf(path);
  return exact_case ? book.Name == name : LowerAscii(book.Name) == LowerAscii(name);
}

int SpreadsheetSession::FindWorkbook(const std::string& path) {
  // -1 means that the list could not be had, 0 that the workbook is not open; any other result is
  // its position.
  if (!Connected) return -1;
  std::vector<WorkbookInfo> books;
  if (!ReadBooks(books)) {
    Report(mlError, 288, "Data exchange is denied by LibreOffice Calc");
    return -1;
  }
  for (size_t i = 0; i < books.size(); ++i)
    if (SameFile(books[i], path, false)) return static_cast<int>(i) + 1;
  return 0;
}

int SpreadsheetSession::IsCurrentWorkbook(const std::string& path) {
  if (path.empty() || !ExcelApp) return 0;
  std::vector<WorkbookInfo> books;
  if (!ReadBooks(books)) {
    Report(mlError, 288, "Data exchange is denied by LibreOffice Calc");
    return -1;
  }
  for (const WorkbookInfo& b : books)
    if (b.Id == CurrentBook) return SameFile(b, path, true) ? 1 : 0;
  return 0;  // no current workbook, or it was closed meanwhile
}

int SpreadsheetSession::OpenWorkbook(const std::string& path) {
  // Stays false when no office could be reached, which lets a caller tell that from a file that
  // failed to open, as both return -1.
  OpenTried = false;
  if (!Connected) {
    if (!Attach(false) && !StartExcel()) return -1;
  }
  if (!ExcelApp) return -1;
  OpenTried = true;

  int r = IsCurrentWorkbook(path);
  // 1 means that the workbook is current already, whatever its position, and -1 that the list
  // could not be read.
  if (r != 0) return r;
  int i = FindWorkbook(path);
  if (i < 0) return 0;
  if (i > 0) {
    SelectWorkbook(i);
    return i;
  }

  // Opened here and awaited: the workbook that becomes current is the one of this file,
  // found by its identity, not the last one in the list.
  std::vector<WorkbookInfo> before;
  ReadBooks(before);
  WorkbookInfo opened;
  // The loop runs a second time only after the user agreed to remove the lock. asked then prevents
  // another question, so a lock that is still there ends in the message below.
  for (bool asked = false;;) {
    try {
      opened = ExcelApp->OpenWorkbook(path);
      break;
    } catch (const SheetError& e) {
      // A lock of the user's own that the program cannot tell from one of an office still
      // holding the workbook: the user may know.
      if (e.Kind() == SheetErrorKind::OwnLock && !asked && AskUser &&
          AskUser(std::string(e.what()) + ".\n\nIf it was left by an earlier run of yours: remove it?")) {
        asked = true;
        std::error_code ec;
        // The error code overload keeps a failed removal from throwing; the next attempt to open
        // shows whether the lock is gone.
        std::filesystem::remove(OfficeLockPath(std::filesystem::absolute(path, ec).string()), ec);
        continue;
      }
      if (!StopRequested())
        Report(mlError, 406, path + " can not be opened, " + e.what() + OpenFailureName(e.Kind()));
      return -1;
    }
  }
  // A list cached by a running batch was read before this workbook opened and would not contain
  // it.
  snapshots_.Forget();
  CbxBook.Items.push_back(FileNameOf(path));
  std::vector<WorkbookInfo> books;
  if (!ReadBooks(books)) {
    Report(mlError, 288, "Data exchange is denied by LibreOffice Calc");
    return -1;
  }
  // The same file under another spelling may have been open already: then it is not ours.
  if (std::none_of(before.begin(), before.end(), [&](const WorkbookInfo& b) { return b.Id == opened.Id; }))
    OpenedBooks.push_back(opened.Path);
  for (size_t k = 0; k < books.size(); ++k)
    if (books[k].Id == opened.Id) {
      int index = static_cast<int>(k) + 1;
      // Also makes the workbook current, through MakeCurrent, as the position is above 0.
      ListWorksheets(index);
      return index;
    }
  Report(mlError, 406, path + " can not be opened, ");
  return -1;
}

int SpreadsheetSession::CloseWorkbook(const std::string& name) {
  const int i = FindWorkbook(name);
  if (i <= 0) return 0;
  std::vector<WorkbookInfo> books;
  try {
    // Asks the office directly, even in a batch, because the entry is about to be acted on.
    books = ExcelApp->Workbooks();
    const WorkbookInfo book = books.at(i - 1);
    snapshots_.Forget();
    ExcelApp->CloseWorkbook(book.Id);
    // Once closed, the workbook no longer counts as one that this session opened.
    std::erase(OpenedBooks, book.Path);
    if (book.Id == CurrentBook) {
      CurrentBook = 0;
      CurrentSheet = 0;
    }
    return 1;
  } catch (const std::exception& e) {
    Report(mlError, 343, name + " can not be closed: " + e.what());
    return -1;
  }
}

bool SpreadsheetSession::CurrentWorkbookUnsavable(std::string& cause) {
  if (!ExcelApp || CurrentBook == 0) return false;
  bool read_only = false;
  try {
    read_only = ExcelApp->ReadOnly(CurrentBook);
  } catch (const SheetError&) {
    return false;  // a failing office shows at the next call
  }
  // A cause found in the file itself is preferred; the general text serves when the office reports
  // read-only and the file gives no reason.
  cause = WriteProblem(BookFullName);
  if (read_only && cause.empty()) cause = "LibreOffice opened it read-only";
  return !cause.empty();
}

int SpreadsheetSession::SaveWorkbook(const std::string& name) {
  int i = FindWorkbook(name);
  if (i <= 0) return 0;
  std::vector<WorkbookInfo> books;
  try {
    books = ExcelApp->Workbooks();
    // The id comes from the new list, while i was found by the search above.
    ExcelApp->SaveWorkbook(books.at(i - 1).Id);
    return 1;
  } catch (const std::exception& e) {
    Report(mlError, 343, name + " can not be saved: " + e.what());
    return -1;
  }
}

int SpreadsheetSession::QuitExcel(const std::string& name) {
  if (FindWorkbook(name) > 1) return 0;
  try {
    if (!ExcelApp) throw SheetError("no application");
    ExcelApp->Quit();
  } catch (const SheetError&) {
    Report(mlError, 343, "LibreOffice Calc can not be closed ");
    return -1;
  }
  // The object is disconnected after Quit, so every id, position and snapshot taken from it is
  // dropped with it.
  ExcelApp.reset();
  snapshots_.Forget();
  Connected = false;
  BookCount = 0;
  CurrentBook = 0;
  CurrentSheet = 0;
  OpenedBooks.clear();
  return 1;
}

std::string SpreadsheetSession::ResolveBookPath(const std::string& name) const {
  if (name == "*") return BookFullName;
  size_t slash = BookFullName.find_last_of("/\\");
  // The folder keeps its final separator: "/data/P.ods" gives "/data/". A workbook never saved has
  // only a title and gives "".
  std::string folder = slash == std::string::npos ? "" : BookFullName.substr(0, slash + 1);
  return ExpandAppPath(folder, name);
}

// ---- worksheets ----

int SpreadsheetSession::FindWorksheet(const std::string& name) {
  if (!ExcelApp) return -1;
  try {
    // Names are compared without regard to ASCII case, and the first match is returned. A failing
    // office gives -1 just like a missing sheet.
    int count = ExcelApp->SheetCount(CurrentBook);
    for (int i = 1; i <= count; ++i)
      if (LowerAscii(ExcelApp->SheetName(CurrentBook, i)) == LowerAscii(name)) return i;
  } catch (const SheetError&) {
  }
  return -1;
}

std::string SpreadsheetSession::WorksheetName(int index) {
  if (!ExcelApp) return "!";
  try {
    return ExcelApp->SheetName(CurrentBook, index);
  } catch (const SheetError&) {
    // "!" stands for a name that could not be read, so callers must not take it for a sheet's
    // name.
    return "!";
  }
}

bool SpreadsheetSession::SelectWorksheet(int index) {
  if (index < 1) return false;
  try {
    if (!ExcelApp) throw SheetError("no application");
    // The count is asked of the office and not taken from SheetCount, since sheets may have been
    // added or deleted meanwhile.
    if (index > ExcelApp->SheetCount(CurrentBook)) return false;
  } catch (const SheetError&) {
    Report(mlWarning, 374, "Data exchange is denied by LibreOffice Calc: " + BookName + " | exo");
    return false;
  }
  CurrentSheet = index;
  return true;
}

bool SpreadsheetSession::ReadLastUsed(int sheet, CellPosition& last) {
  try {
    const SheetSnapshots::Sheet* read = Snapshot(sheet);
    // The snapshot already knows its last cell, which saves a call into the office.
    last = read ? read->Last : ExcelApp->LastUsedCell(CurrentBook, sheet);
  } catch (const SheetError&) {
    return false;
  }
  // These fields change only on success; after a failure they still describe the sheet read
  // before.
  LastUsedRow = last.Row;
  LastUsedColumn = last.Col;
  return true;
}

int SpreadsheetSession::LastRow(int sheet) {
  // 255 is returned when the sheet can't be selected or read, so it does not prove that row 255 is
  // in use. Selecting also makes the sheet current.
  if (!SelectWorksheet(sheet)) return 255;
  CellPosition last;
  if (!ReadLastUsed(sheet, last)) return 255;
  return last.Row;
}

// ---- single cells ----

std::string SpreadsheetSession::CellAddress(int row, int col) {
  std::string sheet_name;
  if (ExcelApp && CurrentBook && CurrentSheet > 0) {
    try {
      sheet_name = ExcelApp->SheetName(CurrentBook, CurrentSheet);
    } catch (const SheetError&) {
      // Messages about a failing office need an address too, so the name then comes from the
      // chooser's last list, if that reaches far enough.
      if (CurrentSheet <= static_cast<int>(CbxSheet.Items.size()))
        sheet_name = CbxSheet.Items[CurrentSheet - 1];
    }
  }
  std::string address = "[" + BookName + "][" + sheet_name + "]";
  // Row 3, column 2 adds "[B 3]"; with a row or column of 0 the address ends at the sheet.
  if (row > 0 && col > 0) address += "[" + ColumnLetters(col) + " " + std::to_string(row) + "]";
  return address;
}

std::string SpreadsheetSession::ColumnLetters(int col) {
  std::string letters;
  // Letters have no zero, hence the col - 1. Column 28 gives 27 % 26 = 1, "B", then 27 / 26 = 1,
  // "A", together "AB"; column 26 gives "Z" and stops at 0.
  for (; col > 0; col = (col - 1) / 26) letters.insert(letters.begin(), char('A' + (col - 1) % 26));
  return letters;
}

std::string SpreadsheetSession::ReadCell(int sheet, int row, int col, int message_number) {
  // Cleared first, so that a failed read returns "" and not the value of the cell before.
  LastCellText.clear();
  if (!SelectWorksheet(sheet)) return "";
  try {
    const SheetSnapshots::Sheet* read = Snapshot(CurrentSheet);
    const std::optional<std::string> value =
        read ? read->At(row, col)
             : std::optional<std::string>(ExcelApp->CellValue(CurrentBook, CurrentSheet, row, col));
    // A snapshot marks a formula error by an empty optional, where CellValue throws. Throwing here
    // gives both the same message.
    if (!value) throw SheetError("the cell's formula gives an error");
    LastCellText = *value;
  } catch (const SheetError&) {
    Report(mlWarning, message_number, "Error while read:  " + CellAddress(row, col));
  }
  return LastCellText;
}

bool SpreadsheetSession::WriteCell(int sheet, int row, int col, const std::string& text) {
  if (!SelectWorksheet(sheet)) return false;
  // While writes are deferred, true means that the input was queued, not that the office accepted
  // it. The message parts go along so that a later failure can be reported like a direct one.
  if (deferring_) {
    Defer(row, col, text, {mlWarning, 834, "Error while write:  "});
    return true;
  }
  try {
    Written();
    ExcelApp->SetCell(CurrentBook, CurrentSheet, row, col, text);
    return true;
  } catch (const SheetError&) {
    Report(mlWarning, 834, "Error while write:  " + CellAddress(row, col));
    return false;
  }
}

// Gives all callers the same session, created at the first call, so they share its connection and
// its current workbook and sheet.
SpreadsheetSession& SheetSession() {
  // Never destroyed: its office references must not be released after the UNO runtime
  // has gone at process exit.
  static SpreadsheetSession* wrapper = new SpreadsheetSession;
  return *wrapper;
}

}  // namespace kelmor
