// The run loop on the fake office: parsing, chained runs with their counter and recorder
// rows, and the end of an unattended run (mark, saving, quitting, closing).
#include "processcalc/workbook/process_run_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/sheet/office_use.h"
#include "processcalc/workbook/recorder_chain.h"
#include "processcalc/workbook/tests/workbook_run_fixture.h"

namespace kelmor {
namespace {

using testing::kPath;
using testing::Strings;

class ProcessRunLoopTest : public testing::WorkbookRunFixture {
 public:
  void SetUp() override {
    WorkbookRunFixture::SetUp();
    calc_.SwitchValues.clear();
    office_->Running = false;
    History().ReopenMenu = [](const Strings&) {};
  }

  // Steam reforming whose temperature follows the counter: B2 "=300+10*B6" [°C]; the
  // recorder "Rec" takes B2.
  void Reforming(const std::string& count_label = "Count", const std::string& limit = "2") {
    File({"System", "Gas", "Rec", "Notes"});
    Conditions("T [C]", "=300+10*B6", "1", {"Gas"}, count_label);
    Put("System", "C6", limit);
    PutAcross("System", "B10", {"*", "*"});
    Put("System", "B11", "Rec");
    PutDown("System", "A12", {"T", "EOT"});
    Put("System", "B12", "=B2");
    Phase("Gas", "(g)", {}, {"CH4", "H2O", "CO", "CO2", "H2"}, {"1", "2"});
    Put("Notes", "A1", "notes");
    Put("Notes", "B1", "in [mol]");
  }

  // The program's start-up with these arguments: attach to a running office (none
  // started), run, end.
  StartUpRunEnd StartUp(const std::string& parameters) {
    loop_.Unattended = true;
    xls_.StartHeadless = true;
    xls_.Reconnect();
    run_.NextParameters = parameters;
    loop_.RunLoop();
    return loop_.EndStartUpRun();
  }

  // A new office for the next case of a table, and a wrapper that knows nothing of the
  // last one.
  void ResetOffice() {
    *office_ = FakeOffice();
    xls_ = SpreadsheetSession(FakeSpreadsheetFactory(office_));
    statuses_.clear();
  }

  int Runs() const {
    int runs = 0;
    for (const std::string& s : statuses_) runs += s.ends_with(": Calculation success");
    return runs;
  }
  size_t Accesses(const std::string& op) const { return office_->Accesses(op).size(); }

  ProcessRunLoop loop_{run_};
};

// ---- parsing ----

TEST_F(ProcessRunLoopTest, ParseFailuresNameTheirCause) {
  struct Case {
    std::string parameters;
    std::string id, text;
  };
  const std::vector<Case> cases = {
      {"-c:System", "E:268", "No any spreadsheet file are defined in parameters"},
      {"-x:/w/None.xls -c:System", "E:432", "/w/None.xls can not be opened "},
      {"-x:  -c:System", "E:432", " can not be opened "},
      {"-x:/w/Proc.xls -c: -s:", "E:327", "Condition sheet is not defined in /w/Proc.xls"},
      {"-x:/w/Proc.xls -c:Nope", "E:335", "Nope: (condition sheet) is  not found in /w/Proc.xls"},
      {"-x:/w/Proc.xls", "E:335", " : (condition sheet) is  not found in /w/Proc.xls"},
      // The workbook after the sheet belongs to the sheet's name.
      {"-c:System -x:/w/Proc.xls", "E:335",
       "System -x:/w/Proc.xls: (condition sheet) is  not found in /w/Proc.xls"},
      {"-x:/w/Proc.xls -c:gas", "E:486",
       "[Proc.xls][gas][A1]!= \"eql\"; != \"zvr\" unknown calculation system. Calculation break !"},
      {"-x:/w/Proc.xls -c:Notes", "E:492",
       "[Proc.xls][Notes][A1]!= \"eql\"; != \"zvr\" unknown calculation system !"},
  };
  Reforming();
  office_->Running = true;
  Put("Notes", "A1", "");  // an empty A1 names no kind either
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    AplMsg().Clear();
    run_.NextParameters = c.parameters;
    EXPECT_EQ(loop_.ParseParameters(), -1);
    EXPECT_EQ(Logged(c.id), Strings{c.text});
    EXPECT_EQ(loop_.ShowMainRequest, c.id == "E:268");
  }
  EXPECT_EQ(Accesses("SetCell"), 0u);

  AplMsg().Clear();
  run_.NextParameters = "-x:/w/Proc.xls -c:SYSTEM -m:";
  bool on_top = false;
  loop_.MessagesOnTop = [&] { on_top = true; };
  EXPECT_EQ(loop_.ParseParameters(), 3);
  EXPECT_EQ(run_.ConditionSheetIndex, 1);
  EXPECT_EQ(calc_.SwitchValues[psKind], "eql");
  EXPECT_TRUE(on_top);
  EXPECT_EQ(Logged("I:295"), Strings{"Parameters:-x:/w/Proc.xls -c:SYSTEM -m:"});
}

// Results that could not be saved are refused before the first run, not after the chain; a
// run that saves nothing may read such a workbook.
TEST_F(ProcessRunLoopTest, AReadOnlyWorkbookIsRefusedBeforeTheFirstRun) {
  Reforming();
  office_->Files.at(kPath).ReadOnly = true;
  StartUpRunEnd end = StartUp("-x:/w/Proc.xls -c:System");
  EXPECT_EQ(Runs(), 0);
  EXPECT_EQ(Accesses("SetCell"), 0u);
  EXPECT_EQ(end.ExitStatus, 1);
  EXPECT_EQ(Logged("E:436"), Strings{"/w/Proc.xls can not be saved: LibreOffice opened it "
                                     "read-only; nothing is calculated"});

  ResetOffice();
  Reforming("Count", "");
  office_->Files.at(kPath).ReadOnly = true;
  end = StartUp("-x:/w/Proc.xls -c:System -r:");
  EXPECT_EQ(Runs(), 1);
  EXPECT_EQ(Accesses("SaveWorkbook"), 0u);
}

// ---- chains ----

TEST_F(ProcessRunLoopTest, AChainedWorkbookRunsUnattendedThenIsSavedAndTheOfficeQuit) {
  Reforming();
  const StartUpRunEnd end = StartUp("-x:/w/Proc.xls -c:System");

  EXPECT_EQ(Runs(), 3);
  EXPECT_EQ(office_->Accesses("Start").at(0).Text, "headless");
  EXPECT_EQ(Accesses("SaveWorkbook"), 1u);
  EXPECT_EQ(office_->QuitCount, 1);
  EXPECT_TRUE(end.Close);
  EXPECT_EQ(end.ExitStatus, 0);
  // What the saved file holds.
  ASSERT_TRUE(office_->Books.empty());
  EXPECT_EQ(At("System", "B1"), "success");
  EXPECT_EQ(At("System", "B6"), "3");
  EXPECT_EQ(At("System", "C2"), "320");
  EXPECT_EQ(At("Rec", "A1"), "T");
  EXPECT_EQ(At("Rec", "B1"), "EOT");
  EXPECT_EQ((Strings{At("Rec", "A2"), At("Rec", "A3"), At("Rec", "A4"), At("Rec", "A5")}),
            (Strings{"300", "310", "320", ""}));
  EXPECT_EQ(At("Notes", "B1"), "in [mol]");
  // The chained runs started from the solution of the run before; the option is back.
  EXPECT_EQ(kernel_.StepsText().rfind("W:", 0), 0u) << kernel_.StepsText();
  EXPECT_FALSE(kernel_.Options.WarmStart);
}

// A chain over the volume starts each run from the one before, as one over the
// temperature does, and ends where a calculation of its last volume alone ends.
TEST_F(ProcessRunLoopTest, AChainOverTheVolumeStartsEachRunFromTheOneBefore) {
  File({"System", "Gas", "Rec"});
  Conditions("T [K]", "3000", "=0.1+0.02*B6", {"Gas"});
  Put("System", "A3", "V [m3]");
  Put("System", "C6", "2");
  PutAcross("System", "B10", {"*", "*"});
  Put("System", "B11", "Rec");
  PutDown("System", "A12", {"V", "EOT"});
  Put("System", "B12", "=B3");
  Phase("Gas", "(g)", {}, {"H2", "O2", "H2O", "OH", "H (g)", "O"}, {"2", "1"});
  StartUp("-x:/w/Proc.xls -c:System");

  EXPECT_EQ(Runs(), 3);
  EXPECT_EQ(kernel_.ConditionMode(), cmVolumeOfGas1);
  EXPECT_EQ(kernel_.TargetVolume(), 0.14);
  EXPECT_EQ(kernel_.StepsText().rfind("W:", 0), 0u) << kernel_.StepsText();
  EXPECT_FALSE(kernel_.Options.WarmStart);
  const long double p = kernel_.P(), water = kernel_.Moles(3);
  ASSERT_TRUE(kernel_.Calculate().Succeeded());
  EXPECT_EQ(kernel_.StepsText().rfind("W:", 0), std::string::npos);
  EXPECT_NEAR(static_cast<double>(kernel_.P() / p), 1, 1e-9);
  EXPECT_NEAR(static_cast<double>(kernel_.Moles(3) / water), 1, 1e-8);
}

TEST_F(ProcessRunLoopTest, CountingModesDecideTheNumberOfRuns) {
  struct Case {
    std::string count_label, limit;
    int runs;
    std::string counter;
    std::string last_recorded;  // "+C" raises B6, and so T, before the first run
  };
  for (const Case& c : std::vector<Case>{{"Count", "2", 3, "3", "320"},
                                         {"Count +C", "2", 2, "2", "320"},
                                         {"Count", "", 1, "1", "300"},
                                         {"Count +C", "", 1, "1", "310"}}) {
    SCOPED_TRACE(c.count_label + " limit '" + c.limit + "'");
    ResetOffice();
    Reforming(c.count_label, c.limit);
    office_->Running = true;
    run_.NextParameters = "-x:/w/Proc.xls -c:System";
    loop_.RunLoop();
    EXPECT_EQ(Runs(), c.runs);
    EXPECT_TRUE(loop_.LastOk);
    EXPECT_EQ(At("System", "B6"), c.counter);
    EXPECT_EQ(At("Rec", "A" + std::to_string(c.runs + 1)), c.last_recorded);
    EXPECT_EQ(At("Rec", "A" + std::to_string(c.runs + 2)), "");
  }
}

TEST_F(ProcessRunLoopTest, ACountOutOfRangeIsRefusedBeforeTheFirstRun) {
  for (const std::string limit : {"-1", "100001", "1000000000", "many"}) {
    SCOPED_TRACE(limit);
    ResetOffice();
    AplMsg().Clear();
    Reforming("Count", limit);
    const StartUpRunEnd end = StartUp("-x:/w/Proc.xls -c:System");
    EXPECT_EQ(Runs(), 0);
    EXPECT_EQ(Logged("E:438"), Strings{"[Proc.xls][System][C 6] Count " + limit +
                                       " is not a number from 0 to 100000: no calculation"});
    EXPECT_EQ(end.ExitStatus, 1);
    EXPECT_EQ(At("System", "B1"), "error");
    EXPECT_EQ(At("System", "B6"), "");
  }
  // The largest count allowed runs as usual.
  ResetOffice();
  Reforming("Count +C", "100000");
  Put("System", "B2", "300");  // not following the counter this far
  Put("System", "B6", "99999");
  const StartUpRunEnd end = StartUp("-x:/w/Proc.xls -c:System");
  EXPECT_EQ(Runs(), 1);
  EXPECT_EQ(end.ExitStatus, 0);
}

TEST_F(ProcessRunLoopTest, AStopRequestEndsTheChainWithNothingSavedAndAFailure) {
  struct Case {
    const char* when;
    int stop_after_runs;
  } cases[] = {{"before the first run", 0}, {"in the middle of the chain", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    ResetOffice();
    AplMsg().Clear();
    Reforming("Count", "50");
    calc_.StatusHook = [&](const std::string& text, int) {
      statuses_.push_back(text);
      if (Runs() >= c.stop_after_runs) RequestStop();
    };
    const StartUpRunEnd end = StartUp("-x:/w/Proc.xls -c:System");
    ClearStopRequest();
    EXPECT_LE(Runs(), c.stop_after_runs + 1);
    EXPECT_TRUE(end.Close);
    EXPECT_EQ(end.ExitStatus, 1);
    EXPECT_EQ(Accesses("SaveWorkbook"), 0u);
    EXPECT_EQ(Logged("E:439"), Strings{"The run was stopped on request: no results are saved"});
    // The file as it was before the run.
    EXPECT_EQ(office_->Files.at(kPath).Sheets[0].Cells.count({6, 2}), 0u);
  }
}

TEST_F(ProcessRunLoopTest, AChainToAnotherSheetThatAsksToStayOpen) {
  Reforming("Count", "5");
  office_->Files.at(kPath).Sheets.push_back({"Step2", {}});
  PutAcross("System", "B10", {"*", "step2", "-s:"});
  PutDown("Step2", "A1", {"eql", "T [K]", "P [bar]", "Phases"});
  Put("Step2", "B2", "900");
  Put("Step2", "B3", "1");
  Put("Step2", "B4", "Gas");
  std::vector<int> chosen;
  loop_.ChooseConditionSheet = [&](int sheet) { chosen.push_back(sheet); };

  const StartUpRunEnd end = StartUp("-x:/w/Proc.xls -c:System");
  EXPECT_EQ(Runs(), 2);
  EXPECT_EQ(run_.NextParameters, "");
  EXPECT_FALSE(end.Close);
  EXPECT_EQ(Accesses("SaveWorkbook"), 0u);
  EXPECT_EQ(office_->QuitCount, 0);
  // The last sheet that ran is marked; the chain's first sheet counted once.
  EXPECT_EQ(At("Step2", "B1"), "success");
  EXPECT_EQ(At("Step2", "C2"), "900");
  EXPECT_EQ(At("System", "B1"), "");
  EXPECT_EQ(At("System", "B6"), "1");
  EXPECT_TRUE(chosen.empty());
}

// ---- the end of an unattended run ----

TEST_F(ProcessRunLoopTest, AFailedRunIsMarkedSavedAndEndsWithAFailureStatus) {
  Reforming();
  Put("Gas", "A4", "Xyz");
  const StartUpRunEnd end = StartUp("-x:/w/Proc.xls -c:System");
  EXPECT_EQ(Runs(), 0);
  EXPECT_EQ(Accesses("SaveWorkbook"), 1u);
  EXPECT_EQ(office_->QuitCount, 1);
  EXPECT_TRUE(end.Close);
  EXPECT_EQ(end.ExitStatus, 1);
  EXPECT_EQ(At("System", "B1"), "error");
  EXPECT_EQ(At("System", "B6"), "");
}

TEST_F(ProcessRunLoopTest, ASheetThatIsNoConditionSheetIsNeverMarked) {
  Reforming();
  const StartUpRunEnd end = StartUp("-x:/w/Proc.xls -c:Notes");
  EXPECT_EQ(Logged("E:486").size(), 1u);
  EXPECT_EQ(Accesses("SetCell"), 0u);
  EXPECT_EQ(Accesses("SaveWorkbook"), 0u);
  EXPECT_EQ(office_->QuitCount, 1);  // the office was started for the run
  EXPECT_TRUE(end.Close);
  EXPECT_EQ(end.ExitStatus, 1);
  EXPECT_EQ(At("Notes", "B1"), "in [mol]");
}

// In the user's own office only a workbook they had open before the run stays unsaved
// (theirs to save, said on stderr); one the run opened there is opened hidden, saved and
// closed, so that no window appears, the results are on disk and no lock is left.
TEST_F(ProcessRunLoopTest, AnOfficeFoundRunningKeepsOnlyTheUsersOpenWorkbookUnsaved) {
  struct Case {
    const char* what;
    bool open_before;
    bool save_fails;
    int status;
  } cases[] = {{"open before the run", true, false, 0},
               {"opened by the run", false, false, 0},
               {"opened by the run, not saved", false, true, 1}};
  const OfficeUse use = CurrentOfficeUse();
  SetOfficeUse(OfficeUse::Unattended);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetOffice();
    Reforming("Count", "");
    office_->Running = true;
    office_->Visible = true;
    if (c.open_before) {
      FakeWorkbook open = office_->Files.at(kPath);
      open.Key = office_->NextKey++;
      open.Visible = true;
      office_->Books.push_back(open);
    }
    if (c.save_fails)
      office_->FailWhen = [](const FakeAccess& access) { return access.Op == "SaveWorkbook"; };
    const StartUpRunEnd end = StartUp("-x:/w/Proc.xls -c:System");
    EXPECT_EQ(Runs(), 1);
    EXPECT_EQ(office_->QuitCount, 0);
    EXPECT_TRUE(end.Close);
    EXPECT_EQ(end.ExitStatus, c.status);
    if (c.open_before) {
      EXPECT_EQ(Accesses("SaveWorkbook"), 0u);
      EXPECT_EQ(end.UnsavedBooks, Strings{kPath});
      ASSERT_EQ(office_->Books.size(), 1u);
      EXPECT_EQ(At("System", "B1"), "success");  // in the open workbook
      EXPECT_EQ(office_->Files.at(kPath).Sheets[0].Cells.count({1, 2}), 0u);
    } else {
      EXPECT_EQ(Accesses("SaveWorkbook"), 1u);
      EXPECT_TRUE(end.UnsavedBooks.empty());
      ASSERT_EQ(Accesses("OpenWorkbook"), 1u);
      EXPECT_EQ(Accesses("CloseWorkbook"), 1u);
      EXPECT_TRUE(office_->Books.empty());
      EXPECT_EQ(office_->Files.at(kPath).Sheets[0].Cells.count({1, 2}), c.save_fails ? 0u : 1u);
    }
  }
  // Stopped, the run closes what it opened unsaved.
  ResetOffice();
  Reforming("Count", "50");
  office_->Running = true;
  calc_.StatusHook = [&](const std::string& text, int) {
    statuses_.push_back(text);
    if (Runs() >= 1) RequestStop();
  };
  const StartUpRunEnd end = StartUp("-x:/w/Proc.xls -c:System");
  ClearStopRequest();
  EXPECT_EQ(end.ExitStatus, 1);
  EXPECT_EQ(Accesses("SaveWorkbook"), 0u);
  EXPECT_TRUE(office_->Books.empty());
  EXPECT_EQ(office_->Files.at(kPath).Sheets[0].Cells.count({6, 2}), 0u);
  SetOfficeUse(use);
}

// An office found running that another program of the suite started headless holds no
// work of a user: the results go to disk, and that program's office stays for it.
TEST_F(ProcessRunLoopTest, AnOfficeStartedHeadlessByTheSuiteGetsTheResultsSaved) {
  Reforming("Count", "");
  office_->Running = true;
  office_->StartedBySuite = true;
  const StartUpRunEnd end = StartUp("-x:/w/Proc.xls -c:System");
  EXPECT_EQ(Runs(), 1);
  EXPECT_EQ(Accesses("SaveWorkbook"), 1u);
  EXPECT_EQ(office_->QuitCount, 0);
  EXPECT_TRUE(end.Close);
  EXPECT_EQ(end.ExitStatus, 0);
  EXPECT_TRUE(end.UnsavedBooks.empty());
  EXPECT_EQ(office_->Files.at(kPath).Sheets[0].Cells.count({1, 2}), 1u);  // B1 on disk

  // A save that fails is no success.
  ResetOffice();
  Reforming("Count", "");
  office_->Running = true;
  office_->StartedBySuite = true;
  office_->FailWhen = [](const FakeAccess& access) { return access.Op == "SaveWorkbook"; };
  EXPECT_EQ(StartUp("-x:/w/Proc.xls -c:System").ExitStatus, 1);
}

TEST_F(ProcessRunLoopTest, SwitchesThatKeepTheProgramOpenOrCountDown) {
  struct Case {
    std::string switches;
    bool saved, close;
    int ticks;
    std::string mark;
  };
  for (const Case& c : std::vector<Case>{{"-s:", false, false, 0, "success"},
                                         {"-r:", false, false, 0, ""},
                                         {"-t:5", true, false, 5, "success"},
                                         {"-t:5 -s:", false, false, 5, "success"},
                                         {"-t:", true, false, 2, "success"}}) {
    SCOPED_TRACE(c.switches);
    ResetOffice();
    Reforming("Count", "");
    const StartUpRunEnd end = StartUp("-x:/w/Proc.xls -c:System " + c.switches);
    EXPECT_EQ(Runs(), 1);
    EXPECT_EQ(Accesses("SaveWorkbook"), c.saved ? 1u : 0u);
    EXPECT_EQ(office_->QuitCount, c.saved ? 1 : 0);
    EXPECT_EQ(end.Close, c.close);
    EXPECT_EQ(end.ShutdownTicks, c.ticks);
    EXPECT_EQ(At("System", "B1"), c.mark);
    // A read-only run writes nothing at all.
    EXPECT_EQ(At("System", "B6").empty(), c.switches == "-r:");
    EXPECT_EQ(At("Rec", "A2").empty(), c.switches == "-r:");
  }
}

// ---- recorder and chaining, one step ----

class RecorderChainTest : public ProcessRunLoopTest {
 public:
  void SetUp() override {
    ProcessRunLoopTest::SetUp();
    office_->Running = true;
    Open({"System", "Rec"});
    Conditions("T [K]", "1000", "1", {"Gas"});
    Put("System", "B11", "Rec");
    run_.RecorderRow = kRecorderRow;
    run_.ProcessSheets = {"System"};
  }
};

TEST_F(RecorderChainTest, RecorderRowsTakeLabelsTimeAndSkipEmptyValues) {
  PutDown("System", "A12", {"T", "Time", "Again", "EOT"});
  PutDown("System", "B12", {"=B2", "t", "t"});
  const DateTime now{2024, 3, 7, 12, 0, 0, 0};
  EXPECT_DOUBLE_EQ(SpreadsheetDayNumber(now), 45358.5);

  WriteRecorder(run_, now);  // B6 empty: the first run
  EXPECT_EQ(run_.Counter, 1);
  EXPECT_EQ((Strings{At("Rec", "A1"), At("Rec", "B1"), At("Rec", "C1"), At("Rec", "D1")}),
            (Strings{"T", "Time", "Again", "EOT"}));
  // Only the first "t" is the time where numbers are written with a point.
  EXPECT_EQ((Strings{At("Rec", "A2"), At("Rec", "B2"), At("Rec", "C2"), At("Rec", "D2")}),
            (Strings{"1000", "45358.5", "t", ""}));

  // A last row in C11: empty values leave their cells; the labels are written once.
  Put("System", "B6", "1");
  Put("System", "C11", "13");
  Put("System", "B13", "");
  Put("Rec", "B3", "kept");
  Put("Rec", "A1", "user");
  WriteRecorder(run_, now);
  EXPECT_EQ(run_.Counter, 2);
  EXPECT_EQ(At("Rec", "A3"), "1000");
  EXPECT_EQ(At("Rec", "B3"), "kept");
  EXPECT_EQ(At("Rec", "C3"), "");
  EXPECT_EQ(At("Rec", "A1"), "user");

  // "+C": the counter is B6 as the run left it.
  run_.PlusCount = true;
  Put("System", "B6", "4");
  WriteRecorder(run_, now);
  EXPECT_EQ(run_.Counter, 4);
  EXPECT_EQ(At("Rec", "A5"), "1000");
}

TEST_F(RecorderChainTest, RecorderProblemsAreWarnedAndTheChainGoesOn) {
  PutDown("System", "A12", {"T", "EOT"});
  Put("System", "B12", "=B2");
  Put("System", "B11", "Missing");
  WriteRecorder(run_);
  EXPECT_EQ(Logged("E:624"), Strings{"Missing is not found to record"});

  // A counter below 1 would write over the labels.
  Put("System", "B11", "Rec");
  Put("System", "B6", "-3");
  WriteRecorder(run_);
  EXPECT_EQ(run_.Counter, -2);
  EXPECT_EQ(Logged("E:626"), Strings{"Rec: counter -2 below 1, not recorded"});
  EXPECT_EQ(At("Rec", "A1"), "");
}

TEST_F(RecorderChainTest, ChainNextBuildsTheNextParameterString) {
  struct Case {
    std::string what;
    Strings following;  // B10, C10, D10
    int counter, limit;
    bool plus_count;
    std::string next;
    bool repeat;
  };
  const std::vector<Case> cases = {
      {"same sheet again", {"*", "*", "-s:"}, 1, 2, false, "-x:/w/Proc.xls -c:System", true},
      {"another sheet", {"*", "Step2", "-s:"}, 1, 2, false, "-x:/w/Proc.xls -c:Step2 -s:", false},
      {"another workbook beside this one",
       {"Other.xls", "*", ""},
       2,
       2,
       false,
       "-x:/w/Other.xls -c:System ",
       false},
      {"no sheet", {"*", "", ""}, 1, 2, false, "", false},
      {"count exhausted", {"*", "*", ""}, 3, 2, false, "", false},
      {"+C at the limit", {"*", "*", ""}, 2, 2, true, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutAcross("System", "B10", c.following);
    run_.NextParameters = "-x:/w/Proc.xls -c:System";
    run_.Counter = c.counter;
    run_.CountLimit = c.limit;
    run_.PlusCount = c.plus_count;
    run_.RepeatSame = false;
    Put("System", "B6", "9");
    ChainNext(run_);
    EXPECT_EQ(run_.NextParameters, c.next);
    EXPECT_EQ(run_.RepeatSame, c.repeat);
    EXPECT_EQ(At("System", "B6"), c.plus_count ? "9" : std::to_string(c.counter));
  }

  // Exhausted at once, B10 "*": the chooser shows the sheet C10 names.
  std::vector<int> chosen;
  PutAcross("System", "B10", {"*", "rec", ""});
  run_.Counter = 6;
  run_.CountLimit = 0;
  ChainNext(run_, [&](int sheet) { chosen.push_back(sheet); });
  EXPECT_EQ(chosen, std::vector<int>{2});
  EXPECT_EQ(run_.NextParameters, "");

  // A read-only run counts and chains nothing.
  run_.ReadOnlyRun = true;
  PutAcross("System", "B10", {"*", "*", ""});
  run_.NextParameters = "-x:/w/Proc.xls -c:System";
  run_.Counter = 1;
  run_.CountLimit = 5;
  Put("System", "B6", "");
  ChainNext(run_);
  EXPECT_EQ(run_.NextParameters, "");
  EXPECT_EQ(At("System", "B6"), "");

  // A counter that cannot be written ends the chain instead of repeating for ever.
  run_.ReadOnlyRun = false;
  run_.PlusCount = false;
  run_.NextParameters = "-x:/w/Proc.xls -c:System";
  office_->FailWhen = [](const FakeAccess& a) { return a.Op == "SetCell"; };
  ChainNext(run_);
  EXPECT_EQ(run_.NextParameters, "");
  EXPECT_FALSE(run_.RepeatSame);
}

}  // namespace
}  // namespace kelmor
