// Against a real LibreOffice: one private headless office for this program, started
// before the tests and ended after them.
#include "common/sheet/calc_app.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "common/data/message_log.h"
#include "common/data/testing/temporary_folder.h"
#include "common/sheet/spreadsheet_session.h"
#include "common/sheet/tests/office/office_session.h"
#include "common/sheet/workbook_writer.h"

namespace kelmor {
namespace {

using testing::OfficeSession;
using testing::StopGroup;
using Strings = std::vector<std::string>;

OfficeSession* session = nullptr;
CalcApp* office = nullptr;  // the connection that started the office

class OfficeEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    session_ = std::make_unique<OfficeSession>("main");
    app_ = session_->NewApp();
    session = session_.get();
    office = app_.get();
    std::string error;
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(app_->Start(true, error)) << error;
    std::printf("office up after %lld ms\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - start)
                                           .count()));
    ASSERT_TRUE(app_->StartedHere());
  }
  void TearDown() override {
    if (app_->Connected()) app_->Quit();
    EXPECT_TRUE(app_->OfficeGone()) << "office process group " << app_->OfficePid() << " is left";
    office = nullptr;
    session = nullptr;
    app_.reset();
    session_.reset();
  }

 private:
  std::unique_ptr<OfficeSession> session_;
  std::unique_ptr<CalcApp> app_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new OfficeEnvironment);

SpreadsheetFactory SessionFactory() {
  return [](const std::string&) -> std::unique_ptr<SpreadsheetApp> { return session->NewApp(); };
}

class OfficeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(office, nullptr);
    ASSERT_TRUE(office->Connected());
    AplMsg().Clear();
    AplMsg().TimeUpwards = true;
    ASSERT_TRUE(folder.Valid());
  }

  int IndexOf(BookId book) {
    std::vector<WorkbookInfo> books = office->Workbooks();
    for (size_t i = 0; i < books.size(); ++i)
      if (books[i].Id == book) return static_cast<int>(i) + 1;
    return 0;
  }

  TemporaryFolder folder;
};

TEST_F(OfficeTest, GridWrittenByTheTableWriterReadsBackThroughTheWrapper) {
  WorkbookWriter writer(SessionFactory());
  int index = writer.ExcelOpenWorkbook(2);
  ASSERT_GT(index, 0);
  StringGrid grid(4, 4);
  const std::vector<Strings> rows = {{"(g)", "In [m³]", "Out", " padded "},
                                     {"CO2 (g)", "2.5", "=B2*2", "1,5"},
                                     {"N2", "-1E-3", "=C2+B3", ""},
                                     {"EOT", "", "", "0012"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) grid.SetCell(c, r, rows[r][c]);
  ASSERT_EQ(writer.ExcelWriteGrid(grid, 2, "gas.1"), 1);
  EXPECT_TRUE(AplMsg().Entries().empty());

  SpreadsheetSession xls(SessionFactory());
  ASSERT_TRUE(xls.Attach(false));
  AplMsg().Clear();
  ASSERT_EQ(xls.SelectWorkbook(index), index);
  EXPECT_EQ(xls.CbxSheet.Items, (Strings{"Sheet1", "gas.1"}));
  Strings list;
  EXPECT_EQ(xls.ReadColumnValues(2, 1, 1, 0, list), 4);
  EXPECT_EQ(list, (Strings{"(g)", "CO2 (g)", "N2", "EOT"}));
  EXPECT_EQ(xls.ReadRowValues(2, 1, 1, 4, list), 4);
  EXPECT_EQ(list, (Strings{"(g)", "In [m³]", "Out", "padded"}));
  EXPECT_EQ(xls.ReadColumnValues(2, 2, 2, 3, list), 2);
  EXPECT_EQ(list, (Strings{"2.5", "-0.001"}));
  EXPECT_EQ(xls.ReadColumnValues(2, 3, 2, 3, list), 2);
  EXPECT_EQ(list, (Strings{"5", "4.999"}));
  EXPECT_EQ(xls.ReadCell(2, 2, 4), "1,5");  // not a number: stays text
  EXPECT_EQ(xls.ReadCell(2, 4, 4), "12");   // a number
  EXPECT_EQ(xls.ReadCell(2, 1, 4), " padded ");
  EXPECT_EQ(xls.LastRow(2), 4);
  EXPECT_EQ(xls.LastUsedColumn, 4);
  EXPECT_TRUE(AplMsg().Entries().empty());
}

TEST_F(OfficeTest, FormulaIsComputedAgainAfterItsInputChanges) {
  BookId book = office->AddWorkbook().Id;
  office->SetCell(book, 1, 2, 2, "21");
  office->SetCell(book, 1, 3, 2, "=B2*2");
  EXPECT_EQ(office->CellValue(book, 1, 3, 2), "42");
  office->SetCell(book, 1, 2, 2, "5");
  EXPECT_EQ(office->CellValue(book, 1, 3, 2), "10");
  EXPECT_EQ(office->CellText(book, 1, 3, 2), "10");

  office->SetCell(book, 1, 2, 2, "abc");
  EXPECT_EQ(office->CellValue(book, 1, 2, 2), "abc");
  EXPECT_THROW(office->CellValue(book, 1, 3, 2), SheetError);  // "abc"*2
  EXPECT_EQ(office->CellText(book, 1, 3, 2), "#VALUE!");
  office->SetCell(book, 1, 2, 2, "");
  EXPECT_EQ(office->CellValue(book, 1, 2, 2), "");
  EXPECT_EQ(office->CellValue(book, 1, 3, 2), "0");
  office->SetCell(book, 1, 4, 2, "=1/0");
  EXPECT_EQ(office->CellText(book, 1, 4, 2), "#DIV/0!");
}

TEST_F(OfficeTest, ABlockOfCellsIsWrittenAndReadAsTheSingleCellsAre) {
  // The same typed inputs once cell by cell and once as one block: the office must end
  // with the same cells, read alike either way.
  const Strings inputs = {"2.5", "=A1*2", "abc", "", "1,5", "=1/0", " padded ", "0012", "=C1&\"x\""};
  const BookId book = office->AddWorkbook().Id;
  office->SetCell(book, 1, 2, 5, "old");  // overwritten by the block's empty input
  office->SetCells(book, 1, 1, 4, 3, 3, inputs);
  for (int k = 0; k < 9; ++k) office->SetCell(book, 1, 1 + k / 3, 1 + k % 3, inputs[k]);

  const std::vector<std::optional<std::string>> block = office->CellValues(book, 1, 1, 4, 3, 3);
  const std::vector<std::optional<std::string>> single = office->CellValues(book, 1, 1, 1, 3, 3);
  const std::vector<std::optional<std::string>> expected = {
      "2.5", "5", "abc", "", "1,5", std::nullopt, " padded ", "12", "abcx"};
  EXPECT_EQ(single, expected);
  EXPECT_EQ(block, expected);
  for (int k = 0; k < 9; ++k) {
    if (expected[k]) {
      EXPECT_EQ(office->CellValue(book, 1, 1 + k / 3, 4 + k % 3), *expected[k]);
    }
  }
  EXPECT_THROW(office->CellValue(book, 1, 2, 6), SheetError);
  // Formulas follow an input written as a block as any other.
  office->SetCells(book, 1, 1, 1, 1, 1, {"4"});
  EXPECT_EQ(office->CellValue(book, 1, 1, 2), "8");
  EXPECT_EQ(office->CellValue(book, 1, 1, 5), "8");
  EXPECT_THROW(office->SetCells(book, 1, 1, 1, 2, 2, {"1"}), SheetError);  // inputs missing
}

TEST_F(OfficeTest, InsertedRowKeepsAFormulaOnTheSameContent) {
  BookId book = office->AddWorkbook().Id;
  office->SetCell(book, 1, 2, 2, "21");
  office->SetCell(book, 1, 3, 3, "=B2*2");
  office->InsertRow(book, 1, 2);
  EXPECT_EQ(office->CellValue(book, 1, 3, 2), "21");
  EXPECT_EQ(office->CellValue(book, 1, 4, 3), "42");
  EXPECT_EQ(office->CellValue(book, 1, 2, 2), "");
  office->SetCell(book, 1, 3, 2, "4");
  EXPECT_EQ(office->CellValue(book, 1, 4, 3), "8");
  EXPECT_EQ(office->LastUsedCell(book, 1).Row, 4);
  // The used area follows every kind of write.
  office->SetCells(book, 1, 7, 1, 1, 2, {"x", "5"});
  EXPECT_EQ(office->LastUsedCell(book, 1).Row, 7);
  office->InsertRow(book, 1, 1);
  EXPECT_EQ(office->LastUsedCell(book, 1).Row, 8);
  office->SetCell(book, 1, 9, 5, "1");
  EXPECT_EQ(office->LastUsedCell(book, 1).Row, 9);
  EXPECT_EQ(office->LastUsedCell(book, 1).Col, 5);
}

TEST_F(OfficeTest, SheetAndWorkbookReferencesOfTheSuitesFormulas) {
  BookId process = office->AddWorkbook().Id;
  office->SetSheetName(process, 1, "System");
  ASSERT_EQ(office->AddSheet(process), 2);
  office->SetSheetName(process, 2, "gas.1");
  ASSERT_EQ(office->AddSheet(process), 3);
  office->SetSheetName(process, 3, "My Sheet");
  office->SetCell(process, 2, 1, 1, "7");
  office->SetCell(process, 2, 2, 1, "6");
  office->SetCell(process, 3, 1, 1, "100");
  const std::array<std::pair<const char*, const char*>, 6> cases = {{
      {"='My Sheet'!A1*3", "300"},
      {"=SUM(gas.1!A1:A2,5)", "18"},
      {"=IF(gas.1!A1>6,\"big, really\",\"small\")", "big, really"},
      {"=SUM((gas.1!A1,gas.1!A2))", "13"},
      {"=ROUND(2.5,0)+SUM({1,2;3,4})", "13"},
      {"='gas.1'!$A$2&\" mol\"", "6 mol"},
  }};
  int row = 1;
  for (const auto& [formula, value] : cases) {
    office->SetCell(process, 1, row, 5, formula);
    EXPECT_EQ(office->CellValue(process, 1, row, 5), value) << formula;
    ++row;
  }

  // A workbook whose formulas read the process workbook by its name.
  std::string path = folder.File("P.xlsx");
  office->SaveWorkbookAs(process, path);
  BookId balance = office->AddWorkbook().Id;
  office->SetCell(balance, 1, 1, 1, "='[P.xlsx]gas.1'!A2*1000/B1");
  office->SetCell(balance, 1, 1, 2, "4");
  office->SetCell(balance, 1, 2, 1, "=[P.xlsx]System!E1/3");
  EXPECT_EQ(office->CellValue(balance, 1, 1, 1), "1500");
  EXPECT_EQ(office->CellValue(balance, 1, 2, 1), "100");
  office->SetCell(process, 2, 2, 1, "2");
  office->Recalculate(balance);
  EXPECT_EQ(office->CellValue(balance, 1, 1, 1), "500");
}

TEST_F(OfficeTest, SheetsAreCountedNamedAddedAndDeleted) {
  BookId book = office->AddWorkbook().Id;
  EXPECT_EQ(office->SheetCount(book), 1);
  EXPECT_EQ(office->SheetName(book, 1), "Sheet1");
  EXPECT_EQ(office->AddSheet(book), 2);
  EXPECT_EQ(office->AddSheet(book), 3);
  EXPECT_EQ(office->SheetName(book, 3), "Sheet3");
  // A reaction names its export's sheet whole.
  office->SetSheetName(book, 2, "CO(g)+H2O(g)=CO2(g)+H2(g)");
  EXPECT_EQ(office->SheetName(book, 2), "CO(g)+H2O(g)=CO2(g)+H2(g)");
  office->SetSheetName(book, 2, "Rec");
  EXPECT_THROW(office->SetSheetName(book, 3, "Rec"), SheetError);
  EXPECT_THROW(office->SetSheetName(book, 3, "a[1]"), SheetError);
  office->ActivateSheet(book, 2);
  office->DeleteSheet(book, 1);
  EXPECT_EQ(office->SheetCount(book), 2);
  EXPECT_EQ(office->SheetName(book, 1), "Rec");
  office->DeleteSheet(book, 2);
  EXPECT_THROW(office->DeleteSheet(book, 1), SheetError);
  EXPECT_THROW(office->SheetName(book, 2), SheetError);
  EXPECT_THROW(office->CellValue(book, 2, 1, 1), SheetError);
  EXPECT_EQ(office->LastUsedCell(book, 1).Row, 1);
  office->Show();  // nothing to show without a display, and no failure either
}

TEST_F(OfficeTest, ASecondProgramSeesTheSameWorkbooks) {
  BookId book = office->AddWorkbook().Id;
  std::string path = folder.File("Seen.xlsx");
  office->SaveWorkbookAs(book, path);
  office->AddWorkbook();
  std::string command =
      std::string(KELMOR_SHEET_PEER) + " --list '" + session->options.Connection + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  EXPECT_EQ(pclose(pipe), 0) << output;
  EXPECT_NE(output.find("Seen.xlsx\t" + path + "\n"), std::string::npos) << output;
  EXPECT_NE(output.find("Untitled"), std::string::npos) << output;
  // In opening order: the one saved as Seen.xlsx before the one added after it.
  EXPECT_LT(output.find("Seen.xlsx"), output.rfind("Untitled")) << output;
}

// A program that used an office ends only after its link has: a bridge thread still ending
// while the program exits crashed it now and then (about one end in a hundred) after it had
// done its work. Many short programs in a row show such an end.
TEST_F(OfficeTest, AProgramThatReachedTheOfficeEndsCleanlyEveryTime) {
  const std::string command = std::string(KELMOR_SHEET_PEER) + " --list '" +
                              session->options.Connection + "' >/dev/null 2>&1";
  std::vector<int> failed;
  for (int run = 1; run <= 200; ++run) {
    const int status = std::system(command.c_str());
    if (status != 0) failed.push_back(status);
  }
  EXPECT_TRUE(failed.empty()) << ::testing::PrintToString(failed);
}

TEST_F(OfficeTest, WrapperOpensTheNamedFileAndWritesOnlyThere) {
  // Run.xlsx in two folders, both with a sheet "System"; only b's is open, and current.
  ::mkdir(folder.File("a").c_str(), 0700);
  ::mkdir(folder.File("b").c_str(), 0700);
  std::string a = folder.File("a/Run.xlsx"), b = folder.File("b/Run.xlsx");
  BookId book = office->AddWorkbook().Id;
  office->SetSheetName(book, 1, "System");
  office->SetCell(book, 1, 1, 1, "a");
  office->SaveWorkbookAs(book, a);
  office->SetCell(book, 1, 1, 1, "b");
  office->SaveWorkbookAs(book, b);

  SpreadsheetSession xls(SessionFactory());
  ASSERT_TRUE(xls.Attach(false));
  ASSERT_EQ(xls.SelectWorkbook(IndexOf(book)), IndexOf(book));
  EXPECT_EQ(xls.IsCurrentWorkbook(b), 1);
  EXPECT_EQ(xls.IsCurrentWorkbook(a), 0);
  int opened = xls.OpenWorkbook(a);
  ASSERT_GT(opened, 0);
  EXPECT_EQ(xls.BookFullName, a);
  EXPECT_EQ(xls.BookName, "Run.xlsx");
  int sheet = xls.FindWorksheet("System");
  ASSERT_EQ(sheet, 1);
  EXPECT_EQ(xls.ReadCell(sheet, 1, 1), "a");
  ASSERT_TRUE(xls.WriteCell(sheet, 1, 2, "success"));
  EXPECT_EQ(xls.SaveWorkbook(a), 1);
  EXPECT_EQ(office->CellValue(book, 1, 1, 2), "");
  EXPECT_EQ(xls.OpenWorkbook(b), IndexOf(book));
  EXPECT_EQ(xls.ReadCell(sheet, 1, 1), "b");

  std::string missing = folder.File("none.xlsx");
  EXPECT_EQ(xls.OpenWorkbook(missing), -1);
  EXPECT_TRUE(AplMsg().Contains(missing + " can not be opened, the file does not exist | ERROR_FILE_NOT_FOUND"));
  EXPECT_EQ(xls.BookFullName, b);
}

// A second office of its own: saved, ended, started again and opened.
TEST_F(OfficeTest, SavedXlsxOpensAgainWithTheSameCells) {
  OfficeSession own("reopen");
  std::string path = folder.File("Kept.xlsx");
  {
    std::unique_ptr<CalcApp> app = own.NewApp();
    std::string error;
    ASSERT_TRUE(app->Attach(error) == false) << "someone else listens on the private pipe";
    ASSERT_TRUE(app->Start(true, error)) << error;
    BookId book = app->AddWorkbook().Id;
    app->SetSheetName(book, 1, "System");
    app->AddSheet(book);
    app->SetSheetName(book, 2, "gas.1");
    app->SetCell(book, 1, 1, 1, "eql");
    app->SetCell(book, 1, 2, 2, "1273.15");
    app->SetCell(book, 1, 12, 2, "=B2");
    app->SetCell(book, 2, 2, 1, "CO2 (g)");
    app->SetCell(book, 2, 2, 3, "='System'!B2/2");
    app->SaveWorkbookAs(book, path);
    std::vector<WorkbookInfo> books = app->Workbooks();
    ASSERT_EQ(books.size(), 1u);
    EXPECT_EQ(books[0].Name, "Kept.xlsx");
    EXPECT_EQ(books[0].Path, path);
    app->SetCell(book, 1, 1, 2, "ro");
    app->SaveWorkbook(book);
    app->SetCell(book, 1, 1, 3, "not saved");
    app->Quit();
    EXPECT_FALSE(app->Connected());
    EXPECT_TRUE(app->OfficeGone());
  }
  std::unique_ptr<CalcApp> app = own.NewApp();
  std::string error;
  ASSERT_TRUE(app->Start(true, error)) << error;
  EXPECT_THROW(app->OpenWorkbook(folder.File("none.xlsx")), SheetError);
  WorkbookInfo book = app->OpenWorkbook(path);
  EXPECT_EQ(book.Name, "Kept.xlsx");
  EXPECT_EQ(app->OpenWorkbook(path).Id, book.Id);  // open already: the same workbook
  EXPECT_EQ(app->SheetName(book.Id, 2), "gas.1");
  EXPECT_EQ(app->CellValue(book.Id, 1, 1, 1), "eql");
  EXPECT_EQ(app->CellValue(book.Id, 1, 1, 2), "ro");
  EXPECT_EQ(app->CellValue(book.Id, 1, 1, 3), "");
  EXPECT_EQ(app->CellValue(book.Id, 1, 12, 2), "1273.15");
  EXPECT_EQ(app->CellValue(book.Id, 2, 2, 3), "636.575");
  app->SetCell(book.Id, 1, 2, 2, "1000");
  EXPECT_EQ(app->CellValue(book.Id, 2, 2, 3), "500");
  app->Quit();
  EXPECT_TRUE(app->OfficeGone());
}

// An office started without windows marks its profile as used by this version, so that the
// next start is no first start: that one runs the graphics tests of a first start again
// (seconds, and their log written anew).
TEST_F(OfficeTest, AFreshProfileIsSetUpOnceAndTheNextStartIsNoFirstStart) {
  OfficeSession own("fresh");
  const std::string settings = own.profile_folder + "/user/registrymodifications.xcu";
  const std::string tests_log = own.profile_folder + "/user/GraphicsRenderTests.log";
  std::string error;
  {
    std::unique_ptr<CalcApp> app = own.NewApp();
    ASSERT_TRUE(app->Start(true, error)) << error;
    app->Quit();
  }
  std::ifstream file(settings);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"ooSetupLastVersion\""), std::string::npos) << text;
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(tests_log, ec);
  std::unique_ptr<CalcApp> app = own.NewApp();
  ASSERT_TRUE(app->Start(true, error)) << error;
  app->Quit();
  EXPECT_TRUE(app->OfficeGone());
  if (!ec) {
    EXPECT_EQ(std::filesystem::last_write_time(tests_log, ec), written)
        << "the second start ran the first start's tests";
  }
}

TEST_F(OfficeTest, NoOfficeAnswersOrComesUpWithinBoundedTime) {
  CalcOptions options;
  options.Connection = "pipe,name=kelmor-sheet-test-nobody-" + std::to_string(getpid());
  options.ProfileUrl = "file://" + folder.File("profile");
  std::string error;
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(CalcApp(options).Attach(error));
  EXPECT_NE(error.find("does not answer"), std::string::npos) << error;

  options.OfficeProgram = folder.File("no-such-office");
  EXPECT_FALSE(CalcApp(options).Start(true, error));
  EXPECT_NE(error.find("no-such-office"), std::string::npos) << error;

  options.OfficeProgram = "/bin/false";
  EXPECT_FALSE(CalcApp(options).Start(true, error));
  EXPECT_NE(error.find("ended with code 1"), std::string::npos) << error;

  // An office that never listens: given up after the start time, its processes ended.
  folder.Put("silent", "#!/bin/sh\nsleep 60 &\nexec sleep 60\n");
  ::chmod(folder.File("silent").c_str(), 0700);
  options.OfficeProgram = folder.File("silent");
  options.StartTimeoutMs = 1500;
  CalcApp silent(options);
  EXPECT_FALSE(silent.Start(true, error));
  EXPECT_NE(error.find("did not accept connections"), std::string::npos) << error;
  EXPECT_TRUE(silent.OfficeGone());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
}

// An office we launched that stops answering (stopped here, as one held by a dialog of
// its own would be) is given up after the call bound: the caller is told, nothing waits
// for ever, and the office's processes are ended.
TEST_F(OfficeTest, AnOfficeThatStopsAnsweringIsGivenUpWithinBoundedTime) {
  OfficeSession own("stopped");
  CalcOptions options = own.options;
  options.CallTimeoutMs = 2000;
  CalcApp app(options);
  std::string error;
  ASSERT_TRUE(app.Start(true, error)) << error;
  ASSERT_TRUE(app.StartedHere());

  ASSERT_TRUE(StopGroup(app.OfficePid()));
  auto start = std::chrono::steady_clock::now();
  try {
    app.Workbooks();
    ADD_FAILURE() << "a stopped office answered";
  } catch (const SheetError& e) {
    EXPECT_NE(std::string(e.what()).find("did not answer within 2 s"), std::string::npos)
        << e.what();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_FALSE(app.Connected());
  EXPECT_THROW(app.AddWorkbook(), SheetError);
  EXPECT_TRUE(app.OfficeGone()) << "office process group " << app.OfficePid();
  app.EndOwnOffice(0);
}

// An office found running may hold the user's work: one that stops answering is left,
// not ended. The call and a new connection both give up within the bound, each with one
// message; once the office answers again the next call reaches it by itself and finds its
// workbook again. Two objects of one program on one office share their link: a second one
// would make the office drop links of the program as unused.
TEST_F(OfficeTest, AFoundOfficeThatStopsAnsweringIsLeftAndReachedAgainLater) {
  OfficeSession own("users");
  CalcApp users(own.options);  // stands for the user's own office
  std::string error;
  ASSERT_TRUE(users.Start(true, error)) << error;
  const pid_t group = users.OfficePid();
  struct Cleanup {
    CalcApp& office;
    pid_t group;
    ~Cleanup() {
      ::kill(-group, SIGCONT);
      try {
        office.Quit();
      } catch (const SheetError&) {
      }
      office.EndOwnOffice(0);
    }
  } cleanup{users, group};

  CalcOptions options = own.options;
  options.CallTimeoutMs = 2000;
  CalcApp app(options);
  ASSERT_TRUE(app.Attach(error)) << error;
  ASSERT_FALSE(app.StartedHere());
  EXPECT_TRUE(app.StartedHeadlessBySuite());  // started headless by this suite
  EXPECT_FALSE(users.StartedHeadlessBySuite());
  const BookId book = app.AddWorkbook().Id;
  app.SaveWorkbookAs(book, folder.File("kept.ods"));
  app.SetCell(book, 1, 1, 1, "7");
  const BookId untitled = app.AddWorkbook().Id;

  ASSERT_TRUE(StopGroup(group));
  AplMsg().Clear();
  auto start = std::chrono::steady_clock::now();
  try {
    app.Workbooks();
    ADD_FAILURE() << "a stopped office answered";
  } catch (const SheetError& e) {
    const std::string message = e.what();
    EXPECT_EQ(e.Kind(), SheetErrorKind::NoAnswer);
    EXPECT_NE(message.find("did not answer within 2 s while listing the open workbooks"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("left running"), std::string::npos) << message;
    ASSERT_EQ(AplMsg().Entries().size(), 1u);
    EXPECT_EQ(AplMsg().Entries()[0].Event, message);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
  EXPECT_FALSE(app.Connected());
  EXPECT_FALSE(users.Connected());
  EXPECT_FALSE(users.OfficeGone());
  EXPECT_EQ(::kill(group, 0), 0);

  start = std::chrono::steady_clock::now();
  EXPECT_FALSE(app.Attach(error));
  EXPECT_NE(error.find("did not answer within 2 s"), std::string::npos) << error;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));

  ASSERT_EQ(::kill(-group, SIGCONT), 0);
  // Calls fail at once for a moment after the office was silent, then reach it again.
  std::optional<std::string> value;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!value && std::chrono::steady_clock::now() < deadline) {
    try {
      value = app.CellValue(book, 1, 1, 1);
    } catch (const SheetError& e) {
      EXPECT_EQ(e.Kind(), SheetErrorKind::NoAnswer) << e.what();
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  }
  EXPECT_EQ(value, "7");
  EXPECT_TRUE(app.Connected());
  // A workbook without a file cannot be told from others on the new link.
  EXPECT_THROW(app.SheetCount(untitled), SheetError);
  EXPECT_EQ(users.CellValue(users.Workbooks().at(0).Id, 1, 1, 1), "7");
  app.SetCell(book, 1, 1, 1, "8");
  EXPECT_EQ(app.CellValue(book, 1, 1, 1), "8");
}

TEST_F(OfficeTest, WrapperReportsAConnectionThatIsGone) {
  OfficeSession own("gone");
  SpreadsheetSession xls([&](const std::string&) -> std::unique_ptr<SpreadsheetApp> { return own.NewApp(); });
  xls.StartHeadless = true;
  xls.StartIfMissing = true;
  ASSERT_EQ(xls.Reconnect(), 1);
  EXPECT_FALSE(xls.WasRunning);
  EXPECT_EQ(xls.BookCount, 0);
  EXPECT_EQ(xls.QuitExcel(""), 1);
  EXPECT_FALSE(xls.Connected);
  EXPECT_EQ(xls.FindWorkbook("x.xlsx"), -1);
  xls.StartIfMissing = false;
  EXPECT_EQ(xls.Reconnect(), 0);
  EXPECT_TRUE(AplMsg().Contains("LibreOffice Calc is not running !"));
}

}  // namespace
}  // namespace kelmor
