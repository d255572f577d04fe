// Tavrix against a real LibreOffice. The program itself runs unattended from a folder of
// its own (its settings file names a private office connection, its home a private office
// profile), starts that office headless, and must end by itself with the right status and
// leave no office behind. A second private office of this test prepares the workbooks and
// reads the saved files back.
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/chart/core/jpeg_codec.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/element_table.h"
#include "common/data/message_log.h"
#include "common/data/testing/scoped_environment.h"
#include "common/data/text_encoding.h"
#include "common/data/text_tools.h"
#include "common/sheet/calc_app.h"
#include "common/sheet/office_lock.h"
#include "common/sheet/office_use.h"
#include "common/sheet/spreadsheet_connection.h"
#include "common/sheet/spreadsheet_session.h"
#include "common/sheet/tests/office/office_session.h"
#include "common/sheet/workbook_writer.h"
#include "common/ui/office_wait_note.h"
#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/test_application.h"
#include "common/ui/user_dialogs.h"
#include "equilibrium/inverse_solver/tests/synthetic_equilibrium.h"
#include "processcalc/tavrix_program.h"

namespace kelmor {
namespace {

namespace fs = std::filesystem;
using testing::OfficeSession;
using Strings = std::vector<std::string>;

constexpr int kRunSeconds = 180;  // one unattended run, office start included

// Processes whose command line holds Text.
std::vector<pid_t> ProcessesWith(const std::string& text) {
  std::vector<pid_t> found;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string cmdline;
    try {
      std::ifstream file(entry.path() / "cmdline", std::ios::binary);
      cmdline.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
      continue;  // the process ended while it was read
    }
    if (cmdline.find(text) != std::string::npos && std::stoi(name) != getpid())
      found.push_back(std::stoi(name));
  }
  return found;
}

// The program in a folder of its own: bin/ with the program, Kelmor.sys and Tavrix.ini,
// data/ with the example database, and a home for its office profile. With a connection
// of its own the settings file names it; without, the program finds its office by the
// default connection of its user and profile.
class TavrixFolder {
 public:
  explicit TavrixFolder(const std::string& name = "", bool own_connection = true) {
    root_ = fs::path(KELMOR_BINARY_DIR) /
            ("tavrix-office-test-" + std::to_string(getpid()) + (name.empty() ? "" : "-" + name));
    pipe_ = "kelmor-tavrix-test-" KELMOR_SHEET_TAG "-" + std::to_string(getpid()) +
            (name.empty() ? "" : "-" + name);
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "data");
    fs::create_directories(root_ / "home");
    std::error_code ec;
    fs::create_hard_link(TAVRIX_PROGRAM, root_ / "bin" / "Tavrix", ec);
    if (ec) fs::copy_file(TAVRIX_PROGRAM, root_ / "bin" / "Tavrix");
    fs::copy_file(fs::path(TAVRIX_PROGRAM).parent_path() / "Kelmor.sys",
                  root_ / "bin" / "Kelmor.sys");
    for (const char* file : {"Kelmor.tdb", "Kelmor.ref"})
      fs::copy_file(fs::path(KELMOR_SOURCE_DIR) / "data" / file, root_ / "data" / file);
    std::ofstream ini(root_ / "bin" / "Tavrix.ini");
    if (own_connection) {
      ini << "[EXCEL]\r\n  OleObject=pipe,name=" << pipe_ << "\r\n";
    } else {
      ScopedEnvironment home({{"HOME", (root_ / "home").c_str()}, {"XDG_CONFIG_HOME", nullptr}});
      pipe_ = OfficeConnectionOf(DefaultOfficeConnection()).substr(std::string("pipe,name=").size());
    }
  }
  ~TavrixFolder() {
    EndOffices();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  std::string File(const std::string& name) const { return (root_ / name).string(); }
  std::string Pipe() const { return pipe_; }

  // The exit status of Tavrix with these arguments; -1 when it did not end in time (it
  // is killed then).
  int Run(const Strings& arguments) const { return Wait(Launch(arguments)); }

  // Tavrix started with these arguments; its process id. Its standard error goes to
  // Stderr().
  pid_t Launch(const Strings& arguments) const {
    const std::string errors = File("stderr.txt");
    const pid_t pid = fork();
    if (pid == 0) {
      const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd >= 0) ::dup2(fd, 2);
      setenv("HOME", (root_ / "home").c_str(), 1);
      unsetenv("XDG_CONFIG_HOME");
      // As from cron or ssh without a session: no runtime folder, no display, no platform
      // chosen for Qt.
      for (const char* variable :
           {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        unsetenv(variable);
      const std::string program = (root_ / "bin" / "Tavrix").string();
      std::vector<char*> argv = {const_cast<char*>(program.c_str())};
      for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    return pid;
  }

  // The exit status of the program; -1 when it did not end within Seconds (it is killed
  // then).
  static int Wait(pid_t pid, int seconds = kRunSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // What the last program launched wrote on its standard error.
  std::string Stderr() const { return ReadFileBytes(File("stderr.txt")).value_or(""); }

  // Offices on the program's connection; any found are ended.
  int EndOffices() const {
    const std::vector<pid_t> left = ProcessesWith("pipe,name=" + pipe_);
    for (pid_t pid : left) {
      const pid_t group = getpgid(pid);
      if (group > 1 && group != getpgrp()) kill(-group, SIGKILL);
      kill(pid, SIGKILL);
    }
    return static_cast<int>(left.size());
  }

 private:
  fs::path root_;
  std::string pipe_;
};

OfficeSession* session = nullptr;

class OfficeEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    session_ = std::make_unique<OfficeSession>("tavrix");
    session = session_.get();
  }
  void TearDown() override {
    session = nullptr;
    session_.reset();
  }

 private:
  std::unique_ptr<OfficeSession> session_;
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new OfficeEnvironment);

// This test's office for the time of one task; quit afterwards, so that the program's
// office finds the files unlocked.
template <typename Task>
void WithOffice(Task task) {
  std::unique_ptr<CalcApp> app = session->NewApp();
  std::string error;
  ASSERT_TRUE(app->Start(true, error)) << error;
  task(*app);
  try {
    app->Quit();
  } catch (const SheetError& e) {
    ADD_FAILURE() << e.what();
  }
  EXPECT_TRUE(app->OfficeGone());
}

// Tavrix in this process, on this test's office, as a user at a display drives it; its
// questions are answered Yes. Prepare readies the office before the program starts.
template <typename Prepare, typename Task>
void WithProgramOnOffice(Prepare prepare, Task task) {
  TestApplication();
  IsolatedHome home;
  WithOffice([&](CalcApp& app) {
    SpreadsheetFactory factory = [](const std::string&) -> std::unique_ptr<SpreadsheetApp> {
      return session->NewApp();
    };
    SheetSession() = SpreadsheetSession(factory);
    TableWorkbookWriter() = WorkbookWriter(factory);
    Dialogs().Ask = [](QWidget*, const QString&, const QString&, bool) { return true; };
    prepare(app);
    {
      TavrixProgram program;
      task(app, program);
    }
    ResetDialogs();
    SheetSession() = SpreadsheetSession();
    TableWorkbookWriter() = WorkbookWriter();
  });
}

using Cells = std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>>;

// A workbook of sheets given row by row, saved as Path.
void MakeWorkbook(const std::string& path, const Cells& sheets) {
  WithOffice([&](CalcApp& app) {
    const BookId book = app.AddWorkbook().Id;
    while (app.SheetCount(book) < static_cast<int>(sheets.size())) app.AddSheet(book);
    for (size_t s = 0; s < sheets.size(); ++s) {
      const int sheet = static_cast<int>(s) + 1;
      app.SetSheetName(book, sheet, sheets[s].first);
      const auto& rows = sheets[s].second;
      for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
          if (!rows[r][c].empty())
            app.SetCell(book, sheet, static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
    }
    app.SaveWorkbookAs(book, path);
  });
  // A lock left by an office that quit would keep the program's office out of the file.
  const fs::path file(path);
  EXPECT_FALSE(fs::exists(file.parent_path() / (".~lock." + file.filename().string() + "#")));
}

// Values of the saved file, by sheet name, row and column.
class SavedWorkbook {
 public:
  explicit SavedWorkbook(const std::string& path) {
    WithOffice([&](CalcApp& app) {
      const BookId book = app.OpenWorkbook(path).Id;
      for (int s = 1; s <= app.SheetCount(book); ++s) {
        auto& sheet = sheets_[app.SheetName(book, s)];
        const CellPosition last = app.LastUsedCell(book, s);
        sheet.assign(static_cast<size_t>(last.Row), Strings(static_cast<size_t>(last.Col)));
        for (int r = 1; r <= last.Row; ++r)
          for (int c = 1; c <= last.Col; ++c)
            sheet[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)] =
                app.CellValue(book, s, r, c);
      }
    });
  }
  std::string At(const std::string& sheet, int row, int col) const {
    const auto found = sheets_.find(sheet);
    if (found == sheets_.end() || row > static_cast<int>(found->second.size())) return "";
    const Strings& cells = found->second[static_cast<size_t>(row - 1)];
    return col <= static_cast<int>(cells.size()) ? cells[static_cast<size_t>(col - 1)] : "";
  }

 private:
  std::map<std::string, std::vector<Strings>> sheets_;
};

// Steam reforming whose temperature [°C] follows the counter, recorded in "Rec".
Cells Reforming(const std::string& third_gas = "CO") {
  return {
      {"System",
       {{"eql"},
        {"T [C]", "=300+10*B6"},
        {"P [bar]", "1"},
        {"Phases", "Gas"},
        {"Calculation Conditions"},
        {"Count", "", "2"},
        {"Precision"},
        {"Iterations Steps"},
        {"Visualisation"},
        {"Following Calculation", "*", "*"},
        {"Recorder", "Rec"},
        {"T [C]", "=B2"},
        {"EOT"}}},
      {"Gas",
       {{"(g)", "In [mol]"}, {"CH4", "1"}, {"H2O", "2"}, {third_gas}, {"CO2"}, {"H2"}, {"EOT"}}},
      {"Rec", {}}};
}

// The lines of the program's standard error that carry an error message.
Strings ErrorLines(const std::string& text) {
  Strings lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    if (line.starts_with("Tavrix E:")) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The user's own office, listening on the program's pipe: started without the mark of the
// suite's headless offices, so that the program takes it for one a user works in.
std::unique_ptr<CalcApp> StartUsersOffice(const TavrixFolder& folder) {
  const std::string program = folder.File("users-office");
  std::ofstream(program) << "#!/bin/sh\n"
                            "for a; do shift; [ \"$a\" = -env:KelmorHeadless=1 ] || set -- \"$@\" \"$a\"; done\n"
                            "exec /usr/lib/libreoffice/program/soffice \"$@\"\n";
  ::chmod(program.c_str(), 0700);
  CalcOptions options = session->options;
  options.Connection = "pipe,name=" + folder.Pipe();
  options.ProfileUrl = "file://" + folder.File("users-profile");
  options.OfficeProgram = program;
  auto office = std::make_unique<CalcApp>(options);
  std::string error;
  EXPECT_TRUE(office->Start(true, error)) << error;
  return office;
}

// A small file system of its own at Folder, for a test to fill or make read-only; Mounted()
// is false where the test may not mount one.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const std::string& folder) : folder_(folder) {
    fs::create_directories(folder_);
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=1m") == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  bool MakeReadOnly() const {
    return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=1m") == 0;
  }
  // Takes every byte left.
  void Fill() const {
    std::ofstream filler(folder_ + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }

 private:
  std::string folder_;
  bool mounted_ = false;
};

class TavrixOfficeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(session, nullptr); }
  TavrixFolder folder_;
};

TEST_F(TavrixOfficeTest, AnUnattendedChainRunsSavesAndEndsWithNoOfficeLeft) {
  const std::string book = folder_.File("reforming.ods");
  MakeWorkbook(book, Reforming());
  EXPECT_EQ(folder_.Run({"-x:" + book, "-c:System"}), 0);
  EXPECT_EQ(folder_.EndOffices(), 0) << "the program's office was left running";
  EXPECT_EQ(folder_.Stderr(), "");  // its caller's to read: only what went wrong

  const SavedWorkbook saved(book);
  EXPECT_EQ(saved.At("System", 1, 2), "success");
  EXPECT_EQ(saved.At("System", 6, 2), "3");
  EXPECT_EQ(saved.At("System", 2, 3), "320");
  EXPECT_EQ(saved.At("Rec", 1, 1), "T [C]");
  EXPECT_EQ((Strings{saved.At("Rec", 2, 1), saved.At("Rec", 3, 1), saved.At("Rec", 4, 1),
                     saved.At("Rec", 5, 1)}),
            (Strings{"300", "310", "320", ""}));
  EXPECT_FALSE(saved.At("Gas", 6, 3).empty());  // H2 out
}

TEST_F(TavrixOfficeTest, ChainsUnderTwoProfilesRunAtOnceEachInItsOwnOffice) {
  // No connection in the settings: each program finds the office of its own profile.
  const TavrixFolder first("first", false), second("second", false);
  ASSERT_NE(first.Pipe(), second.Pipe());
  Cells hotter = Reforming();
  hotter[0].second[1][1] = "=500+10*B6";
  MakeWorkbook(first.File("reforming.ods"), Reforming());
  MakeWorkbook(second.File("reforming.ods"), hotter);
  const pid_t a = first.Launch({"-x:" + first.File("reforming.ods"), "-c:System"});
  const pid_t b = second.Launch({"-x:" + second.File("reforming.ods"), "-c:System"});
  EXPECT_EQ(TavrixFolder::Wait(a), 0);
  EXPECT_EQ(TavrixFolder::Wait(b), 0);
  EXPECT_EQ(first.EndOffices(), 0) << "the first program's office was left running";
  EXPECT_EQ(second.EndOffices(), 0) << "the second program's office was left running";

  struct Case {
    const TavrixFolder& folder;
    const char* last_t;
  } cases[] = {{first, "320"}, {second, "520"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.Pipe());
    const SavedWorkbook saved(c.folder.File("reforming.ods"));
    EXPECT_EQ(saved.At("System", 1, 2), "success");
    EXPECT_EQ(saved.At("System", 6, 2), "3");
    EXPECT_EQ(saved.At("System", 2, 3), c.last_t);
    EXPECT_EQ(saved.At("Rec", 4, 1), c.last_t);
  }
}

TEST_F(TavrixOfficeTest, ARunStoppedWhileItsOfficeStartsLeavesNothingBehind) {
  const std::string book = folder_.File("reforming.ods");
  MakeWorkbook(book, Reforming());
  const std::optional<std::string> before = ReadFileBytes(book);
  ASSERT_TRUE(before);

  const pid_t pid = folder_.Launch({"-x:" + book, "-c:System"});
  // The office is on its way up: its process exists, the run has not begun.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (ProcessesWith("pipe,name=" + folder_.Pipe()).empty() &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_FALSE(ProcessesWith("pipe,name=" + folder_.Pipe()).empty()) << "no office was started";
  const auto stopped = std::chrono::steady_clock::now();
  ::kill(pid, SIGTERM);
  EXPECT_EQ(TavrixFolder::Wait(pid, 30), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(15));

  EXPECT_EQ(folder_.EndOffices(), 0) << "the program's office was left running";
  EXPECT_FALSE(fs::exists(OfficeLockPath(book))) << "a lock file was left beside the workbook";
  EXPECT_EQ(ReadFileBytes(book), before) << "the workbook on disk changed";
  EXPECT_EQ(ErrorLines(folder_.Stderr()),
            Strings{"Tavrix E:439 The run was stopped on request: no results are saved"});
}

TEST_F(TavrixOfficeTest, AFailedRunIsMarkedErrorSavedAndEndsWithAFailureStatus) {
  const std::string book = folder_.File("broken.ods");
  MakeWorkbook(book, Reforming("Xyz"));
  EXPECT_EQ(folder_.Run({"-x:" + book, "-c:System"}), 1);
  EXPECT_EQ(folder_.EndOffices(), 0) << "the program's office was left running";
  const SavedWorkbook saved(book);
  EXPECT_EQ(saved.At("System", 1, 2), "error");
  EXPECT_EQ(saved.At("System", 6, 2), "");
}

TEST_F(TavrixOfficeTest, ANewProcessFromTheMainWindowCalculatesAtOnce) {
  WithProgramOnOffice([](CalcApp&) {},
                      [&](CalcApp& app, TavrixProgram& program) {
                        TCalcStartWnd& main = *program.CalcStartWnd;
                        QTest::keyClick(&main, Qt::Key_N, Qt::ControlModifier);
                        ASSERT_EQ(main.CbxCond->currentText(), "System");
                        main.BtnCalculateClick();
                        EXPECT_TRUE(program.Calc.CalcSuccess) << program.Calc.BreakReason;
                        const std::vector<WorkbookInfo> books = app.Workbooks();
                        ASSERT_FALSE(books.empty());
                        EXPECT_EQ(app.CellValue(books.back().Id, 1, 2, 3), "300");
                        // 1 kg of methane burnt to carbon dioxide [kg], to the shipped precision
                        // 0.01.
                        EXPECT_NEAR(TextToFloat(app.CellValue(books.back().Id, 2, 4, 3)),
                                    44.010 / 16.043, 0.03);
                      });
}

// In an office the user had running, a workbook they had open stays unsaved there (theirs to
// save, said on stderr); one the run opened is opened hidden, saved and closed, its lock
// with it.
TEST_F(TavrixOfficeTest, InTheUsersRunningOfficeOnlyAWorkbookTheyHadOpenStaysUnsaved) {
  const std::string book = folder_.File("reforming.ods");
  const std::string open_book = folder_.File("open.ods");
  MakeWorkbook(book, Reforming());
  MakeWorkbook(open_book, Reforming());
  const std::optional<std::string> before = ReadFileBytes(open_book);
  std::unique_ptr<CalcApp> users = StartUsersOffice(folder_);
  ASSERT_TRUE(users->Connected());
  const BookId open = users->OpenWorkbook(open_book).Id;

  EXPECT_EQ(folder_.Run({"-x:" + book, "-c:System"}), 0) << folder_.Stderr();
  EXPECT_FALSE(fs::exists(OfficeLockPath(book))) << "a lock file was left beside the workbook";
  for (const WorkbookInfo& left : users->Workbooks()) EXPECT_NE(left.Path, book);
  EXPECT_EQ(folder_.Run({"-x:" + open_book, "-c:System"}), 0) << folder_.Stderr();
  EXPECT_NE(folder_.Stderr().find("the results stand unsaved in " + open_book), std::string::npos)
      << folder_.Stderr();
  EXPECT_EQ(users->CellValue(open, 1, 1, 2), "success");
  EXPECT_EQ(ReadFileBytes(open_book), before) << "the user's open workbook was saved";
  users->Quit();
  EXPECT_EQ(folder_.EndOffices(), 0);

  const SavedWorkbook saved(book);
  EXPECT_EQ(saved.At("System", 1, 2), "success");
  EXPECT_EQ(saved.At("Rec", 4, 1), "320");
}

// A lock of the user's own whose office no longer runs is removed; another user's stops the
// run with who holds the workbook.
TEST_F(TavrixOfficeTest, AStaleLockOfTheUsersOwnIsRemovedAndAnotherUsersIsNamed) {
  const std::string book = folder_.File("reforming.ods");
  MakeWorkbook(book, Reforming());
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  const std::string lock = OfficeLockPath(book);
  std::ofstream(lock) << "," << ::getpwuid(::getuid())->pw_name << "," << host
                      << ",13.12.2026 02:40,file://" << folder_.File("gone-profile") << ";";
  EXPECT_EQ(folder_.Run({"-x:" + book, "-c:System"}), 0) << folder_.Stderr();
  EXPECT_FALSE(fs::exists(lock));
  EXPECT_EQ(folder_.EndOffices(), 0);

  std::ofstream(lock) << "Ann Smith,ann,lab7,13.12.2026 02:40,file:///home/ann/.config/libreoffice/4;";
  EXPECT_EQ(folder_.Run({"-x:" + book, "-c:System"}), 1);
  const Strings errors = ErrorLines(folder_.Stderr());
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0], "Tavrix E:406 " + book +
                           " can not be opened, reforming.ods is locked by Ann Smith on lab7 since "
                           "13.12.2026 02:40 | SE_ERR_SHARE");
  EXPECT_TRUE(fs::exists(lock));
  EXPECT_EQ(folder_.EndOffices(), 0);
}

// A workbook the run could not save, or not open, is refused before the first run with what
// stands in the way: an empty file, a read-only file system, a full one.
TEST_F(TavrixOfficeTest, AWorkbookThatCannotBeSavedIsRefusedBeforeTheRunWithItsCause) {
  const std::string empty = folder_.File("empty.ods");
  std::ofstream(empty).close();
  EXPECT_EQ(folder_.Run({"-x:" + empty, "-c:System"}), 1);
  EXPECT_EQ(ErrorLines(folder_.Stderr()),
            (Strings{"Tavrix E:406 " + empty +
                         " can not be opened, it is an empty file (0 bytes), not a workbook | "
                         "ERROR_BAD_FORMAT",
                     "Tavrix E:432 " + empty + " can not be opened "}));

  const std::string mount = folder_.File("small");
  const SmallFileSystem small(mount);
  if (!small.Mounted()) GTEST_SKIP() << "no file system may be mounted here";
  const std::string book = mount + "/reforming.ods";
  MakeWorkbook(folder_.File("reforming.ods"), Reforming());
  fs::copy_file(folder_.File("reforming.ods"), book);
  const std::optional<std::string> before = ReadFileBytes(book);
  ASSERT_TRUE(small.MakeReadOnly());
  EXPECT_EQ(folder_.Run({"-x:" + book, "-c:System"}), 1);
  EXPECT_EQ(ErrorLines(folder_.Stderr()),
            Strings{"Tavrix E:436 " + book +
                    " can not be saved: the file system that holds it is mounted read-only; "
                    "nothing is calculated"});
  EXPECT_EQ(folder_.EndOffices(), 0);
  EXPECT_EQ(ReadFileBytes(book), before);

  ASSERT_EQ(::mount(nullptr, mount.c_str(), nullptr, MS_REMOUNT, "size=1m"), 0);
  small.Fill();
  EXPECT_EQ(folder_.Run({"-x:" + book, "-c:System"}), 1);
  const Strings errors = ErrorLines(folder_.Stderr());
  ASSERT_FALSE(errors.empty()) << folder_.Stderr();
  EXPECT_NE(errors[0].find(book + " can not be "), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("no space is left on the file system that holds it"), std::string::npos)
      << errors[0];
  EXPECT_EQ(folder_.EndOffices(), 0);
  EXPECT_EQ(ReadFileBytes(book), before);
}

// A user's office that stops answering during a calculation: the window goes on repainting
// and says that it waits, one message names what did not answer, and once the office
// answers again the next Calculation reaches it by itself, on the same workbook.
TEST_F(TavrixOfficeTest, AFrozenOfficeIsWaitedForVisiblyAndTheNextCommandReachesItAgain) {
  Cells cells = Reforming();
  cells[0].second[5][2] = "";  // no limit: one run per click
  const std::string path = folder_.File("frozen.ods");
  MakeWorkbook(path, cells);
  TestApplication();
  IsolatedHome home;
  const OfficeUse use = CurrentOfficeUse();
  SetOfficeUse(OfficeUse::ForUser);
  InstallOfficeWaitNote();
  WithOffice([&](CalcApp& office) {
    const BookId book = office.OpenWorkbook(path).Id;
    CalcOptions options = session->options;
    options.CallTimeoutMs = 2000;
    SpreadsheetFactory factory = [options](const std::string&) -> std::unique_ptr<SpreadsheetApp> {
      return std::make_unique<CalcApp>(options);
    };
    SheetSession() = SpreadsheetSession(factory);
    TableWorkbookWriter() = WorkbookWriter(factory);
    {
      TavrixProgram program;
      TCalcStartWnd& main = *program.CalcStartWnd;
      main.CbxXls->setCurrentIndex(main.CbxXls->findText("frozen.ods"));
      emit main.CbxXls->activated(main.CbxXls->currentIndex());
      ASSERT_EQ(main.CbxCond->currentText(), "System");
      main.BtnCalculateClick();
      ASSERT_TRUE(program.Calc.CalcSuccess) << program.Calc.BreakReason;

      ASSERT_TRUE(testing::StopGroup(office.OfficePid()));
      int ticks = 0;
      bool noted = false;
      QTimer timer;
      QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        noted = noted || OfficeWaitNote() != nullptr;
      });
      timer.start(50);
      main.BtnCalculateClick();
      timer.stop();
      ::kill(-office.OfficePid(), SIGCONT);
      EXPECT_FALSE(program.Loop.LastOk);
      EXPECT_GE(ticks, 10) << "the window did not go on while it waited";
      EXPECT_TRUE(noted) << "nothing said that the program waits";
      EXPECT_EQ(OfficeWaitNote(), nullptr);
      Strings problems;
      for (const MessageEntry& entry : AplMsg().Entries())
        if (entry.Id.starts_with("E:") || entry.Id.starts_with("W:"))
          problems.push_back(entry.Id + " " + entry.Event);
      ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
      EXPECT_TRUE(problems[0].starts_with("E:374 LibreOffice did not answer within 2 s while "))
          << problems[0];
      EXPECT_EQ(main.CbxXls->currentText(), "frozen.ods");

      // Once the office answers again, the next click works as the first.
      QTest::qWait(1500);
      ASSERT_TRUE(testing::AnswersAnotherProgram(KELMOR_SHEET_PEER, options.Connection, 60));
      main.BtnCalculateClick();
      EXPECT_TRUE(program.Loop.LastOk);
      EXPECT_TRUE(program.Calc.CalcSuccess) << program.Calc.BreakReason;
      EXPECT_EQ(main.CbxXls->currentText(), "frozen.ods");
    }
    EXPECT_EQ(office.CellValue(book, 1, 6, 2), "2");  // the counter of both runs
    SheetSession() = SpreadsheetSession();
    TableWorkbookWriter() = WorkbookWriter();
  });
  SetOfficeWaitHook({});
  SetOfficeUse(use);
}

TEST_F(TavrixOfficeTest, AnUnattendedInverseRunWritesEveryComputedActivity) {
  // The synthetic equilibrium at 1000 K: four references give every other compound.
  Database().InitDatabase();
  ASSERT_GT(TDynOprt().SetDatabase(std::string(KELMOR_SOURCE_DIR) + "/data/Kelmor.tdb"), 0);
  auto activity = [](const std::string& name) {
    return testing::SyntheticActivity(name, testing::kSyntheticT, kDefaultFluidModel);
  };
  const Strings names = {"H2O", "CO2", "CO", "CH4", "H2", "N2", "NH3"};
  const Strings references = {"H2O", "CO2", "CH4", "N2"};
  std::vector<Strings> gas = {{"(g)"}};
  for (const std::string& name : names) {
    Strings row(11);
    row[0] = name;
    if (std::find(references.begin(), references.end(), name) != references.end()) {
      row[4] = FloatToText(activity(name));  // E
      row[10] = "1";                         // K
    }
    gas.push_back(row);
  }
  gas.push_back({"EOT"});
  const std::string book = folder_.File("inverse.ods");
  MakeWorkbook(book, {{"System",
                       {{"zvr"},
                        {"T [K]", "1000"},
                        {"P [bar]", "1"},
                        {"Phases", "Gas"},
                        {"Columns"},
                        {"Count"},
                        {"Correlation"}}},
                      {"Gas", gas}});
  EXPECT_EQ(folder_.Run({"-x:" + book, "-c:System"}), 0);
  EXPECT_EQ(folder_.EndOffices(), 0) << "the program's office was left running";

  const SavedWorkbook saved(book);
  EXPECT_EQ(saved.At("System", 1, 2), "success");
  EXPECT_EQ(saved.At("System", 7, 3), "1");
  EXPECT_EQ(saved.At("Gas", 1, 12), "f(c)");
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_NEAR(TextToFloat(saved.At("Gas", static_cast<int>(i) + 2, 12)) / activity(names[i]), 1,
                6e-8)
        << names[i];
}

TEST_F(TavrixOfficeTest, TheCarbonBalanceOfARunEvaluatesInTheOffice) {
  // 1 kg of methane burnt in air at 1500 K; the balance workbook's formulas read the
  // process workbook, and the office computes them.
  const std::string path = folder_.File("burner.ods");
  MakeWorkbook(path, {{"System",
                       {{"eql"},
                        {"T [K]", "1500"},
                        {"P [bar]", "1"},
                        {"Phases", "Gas"},
                        {"Calculation Conditions"},
                        {"Count"},
                        {"Precision", "0.000001"}}},
                      {"Gas",
                       {{"(g)", "In [kg]", "Out [kg]"},
                        {"CH4", "1"},
                        {"O2", "4.5"},
                        {"N2", "15"},
                        {"CO2"},
                        {"CO"},
                        {"H2O"},
                        {"H2"},
                        {"EOT"}}}});
  WithProgramOnOffice([&](CalcApp& app) { app.OpenWorkbook(path); },
                      [&](CalcApp& app, TavrixProgram& program) {
                        TCalcStartWnd& main = *program.CalcStartWnd;
                        main.CbxXls->setCurrentIndex(main.CbxXls->findText("burner.ods"));
                        emit main.CbxXls->activated(main.CbxXls->currentIndex());
                        ASSERT_EQ(main.CbxCond->currentText(), "System");
                        main.BtnCalculateClick();
                        ASSERT_TRUE(program.Calc.CalcSuccess) << program.Calc.BreakReason;
                        program.ElementsDlg->Selection().SelectedFlags = {};
                        program.ElementsDlg->Selection().SelectedFlags[6] = 1;
                        main.BtnElBalaceClick();
                        TXelBalDlg& dialog = *program.XelBalDlg;
                        ASSERT_EQ(dialog.CBE->currentText(), "C");
                        for (bool compact : {true, false}) {
                          SCOPED_TRACE(compact ? "compact" : "full");
                          dialog.CbxCompact->setChecked(compact);
                          dialog.BtnBalanceClick(true);
                          const BookId balance = app.Workbooks().back().Id;
                          EXPECT_EQ(app.SheetName(balance, 1), "C.System");
                          auto value = [&](int row, int col) {
                            return TextToFloat(app.CellValue(balance, 1, row, col));
                          };
                          // SUM in row 3, Diff in row 4: 1000 g / 16.043 g/mol of carbon in and
                          // out.
                          EXPECT_EQ(app.CellValue(balance, 1, 3, 3), "SUM");
                          EXPECT_NEAR(value(3, 4), 1000 / 16.043, 0.01);
                          EXPECT_NEAR(value(3, 5) / value(3, 4), 1, 1e-5);
                          EXPECT_NEAR(value(4, 5), 0, 1e-3);
                          EXPECT_NEAR(value(3, 6), 12.011 / 1000 * value(3, 4), 1e-4);
                        }
                      });
}

TEST_F(TavrixOfficeTest, CompoundsStateFunctionsAndTheVisualSheetInTheOffice) {
  const std::string path = folder_.File("plant.ods");
  const std::string picture = folder_.File("plant.jpg");
  std::ofstream(picture, std::ios::binary) << EncodeJpeg(RgbImage(64, 48));
  MakeWorkbook(path, {{"System", {{"eql"}, {"T [C]", "25"}, {"P [bar]", "1"}, {"Phases", "Gas"}}},
                      {"Gas", {{"(g)"}, {"CO"}, {"CO2"}, {"EOT"}}},
                      {"Notes", {{"=Gas!A3", "=ROW(Gas!A4)"}}},
                      {"Visual",
                       {{"visual"},
                        {"I", picture},
                        {"5", "CO2", "=Gas!A3", "", "20", "30", "120", "22"},
                        {"EOT"}}}});
  WithProgramOnOffice([&](CalcApp& app) { app.OpenWorkbook(path); },
                      [&](CalcApp& app, TavrixProgram& program) {
                        TCalcStartWnd& main = *program.CalcStartWnd;
                        main.CbxXls->setCurrentIndex(main.CbxXls->findText("plant.ods"));
                        emit main.CbxXls->activated(main.CbxXls->currentIndex());
                        ASSERT_EQ(main.CbxCond->currentText(), "System");
                        BookId book = 0;
                        for (const WorkbookInfo& info : app.Workbooks())
                          if (info.Name == "plant.ods") book = info.Id;
                        ASSERT_NE(book, 0);

                        // A compound chosen in the dialog goes above "EOT" as a whole row: the
                        // notes still show CO2, and their row reference follows "EOT".
                        std::string chosen;
                        program.SheetCompounds->ExecDialog = [&](QDialog&) {
                          CompoundSelection& compounds = program.CompoundsDlg->Compounds;
                          chosen = compounds.Lists[CompoundSelection::SourceList].at(0).Caption;
                          compounds.MoveRow(CompoundSelection::SourceList, 0);
                          program.CompoundsDlg->ButtonOkClick();
                          return 1;
                        };
                        program.ElementsDlg->Selection().SelectedFlags = {};
                        main.MnuCompounds->actions().at(0)->trigger();
                        ASSERT_FALSE(chosen.empty());
                        EXPECT_EQ(app.CellValue(book, 2, 4, 1), chosen);
                        EXPECT_EQ(app.CellValue(book, 2, 5, 1), "EOT");
                        EXPECT_EQ(app.CellValue(book, 3, 1, 1), "CO2");
                        EXPECT_EQ(app.CellValue(book, 3, 1, 2), "5");

                        // Cp of carbon dioxide at 25 °C: 37.12 J/(mol K) as an ideal gas (NIST);
                        // the real gas of the fluid model in use adds a little at 1 bar.
                        TSetStFnDlg& state = *program.SetStFnDlg;
                        state.CbxF->setCurrentIndex(1);
                        state.CbxDim->setCurrentIndex(0);
                        state.CbxC->setCurrentIndex(2);
                        state.BtnSetClick();
                        EXPECT_EQ(app.CellValue(book, 2, 1, 11), "Cp [J/mol K] (25[°C])");
                        EXPECT_NEAR(TextToFloat(app.CellValue(book, 2, 3, 11)), 37.12, 0.8);

                        // The visual sheet: the field at its place, moved, saved, and read back the
                        // same.
                        main.MnuVisualisationClick(false);
                        TPresViewWnd& visual = *program.PresViewWnd;
                        ASSERT_NE(visual.Edits[5], nullptr);
                        EXPECT_EQ(visual.Edits[5]->text(), "CO2 CO2");
                        EXPECT_EQ(visual.ImageBG->pixmap().size(), QSize(64, 48));
                        visual.Panel.MoveField(5, 3, 4);
                        visual.MnuSavePositionsClick();
                        VisualPanel again;
                        again.SheetIndex = visual.Panel.SheetIndex;
                        again.UpdateView(SheetSession(), 1920, 1080);
                        const VisualRect& place = again.Fields[5].Place;
                        EXPECT_EQ(
                            (std::vector<int>{place.Left, place.Top, place.Width, place.Height}),
                            (std::vector<int>{23, 34, 120, 22}));
                      });
}

}  // namespace
}  // namespace kelmor
