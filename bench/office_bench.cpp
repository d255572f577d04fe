// What a workbook run costs in the real office, apart: the office's start (on a profile set
// up by an earlier start, and on a new one), one chained run of the example workbook (read
// the sheets, calculate, write the results and the recorder row), and the save. Needs
// LibreOffice; it starts a private headless office of its own (own profile folder and pipe)
// and ends it. Run by hand, as every benchmark here (each sets its own repetitions):
//   build/bin/office_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/element_selection.h"
#include "common/data/testing/program_folder.h"
#include "common/sheet/calc_app.h"
#include "common/sheet/spreadsheet_session.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "processcalc/workbook/eql_calculation.h"
#include "processcalc/workbook/eql_workbook_run.h"
#include "processcalc/workbook/process_run_loop.h"

namespace kelmor {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

CalcOptions BenchOffice(const std::string& tag = "") {
  const std::string id = std::to_string(getpid()) + tag;
  CalcOptions options;
  options.Connection = "pipe,name=kelmor-office-bench-" + id;
  options.ProfileUrl = "file:///tmp/kelmor-office-bench-" + id;
  return options;
}

void RemoveProfile(const CalcOptions& options) {
  std::error_code ec;
  fs::remove_all(options.ProfileUrl.substr(std::string("file://").size()), ec);
}

// From launch until the office answers, on a profile an earlier start has set up (as the
// programs' offices start after their first time); the quit is not timed.
void BM_OfficeStart(benchmark::State& state) {
  const CalcOptions options = BenchOffice("-start");
  {
    CalcApp first(options);
    std::string error;
    if (!first.Start(true, error)) return state.SkipWithError(error.c_str());
    first.Quit();
  }
  for (auto _ : state) {
    CalcApp app(options);
    std::string error;
    if (!app.Start(true, error)) return state.SkipWithError(error.c_str());
    state.PauseTiming();
    app.Quit();
    state.ResumeTiming();
  }
  RemoveProfile(options);
}
BENCHMARK(BM_OfficeStart)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same on a profile never used, every time.
void BM_OfficeFirstStart(benchmark::State& state) {
  int k = 0;
  for (auto _ : state) {
    const CalcOptions options = BenchOffice("-first-" + std::to_string(++k));
    CalcApp app(options);
    std::string error;
    if (!app.Start(true, error)) return state.SkipWithError(error.c_str());
    state.PauseTiming();
    app.Quit();
    RemoveProfile(options);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OfficeFirstStart)->Unit(benchmark::kMillisecond)->Iterations(3);

// The example workbook in the bench office, with the program's data loaded.
class ExampleRun {
 public:
  ExampleRun() : options_(BenchOffice()), run_(calc_, xls_, kernel_), loop_(run_) {
    Database().InitDatabase();
    TDynOprt().SetDatabase(std::string(KELMOR_SOURCE_DIR) + "/data/Kelmor.tdb");
    book_ = folder_.Path("reforming.ods");
    fs::copy_file(fs::path(KELMOR_SOURCE_DIR) / "examples" / "reforming.ods", book_);
    const CalcOptions options = options_;
    xls_ = SpreadsheetSession(
        [options](const std::string&) { return std::make_unique<CalcApp>(options); });
    xls_.StartHeadless = true;
    xls_.StartIfMissing = true;
  }
  ~ExampleRun() {
    xls_.QuitExcel("");
    RemoveProfile(options_);
  }

  // The whole chain of the example from its first count; the number of runs made.
  int Chain() {
    run_.NextParameters = "-x:" + book_ + " -c:System";
    if (xls_.OpenWorkbook(book_) <= 0) return 0;
    const int sheet = xls_.FindWorksheet("System");
    xls_.WriteCell(sheet, 6, 2, "0");
    int runs = 0;
    calc_.StatusHook = [&runs](const std::string& text, int) {
      runs += text.ends_with(": Calculation success");
    };
    loop_.RunLoop();
    return loop_.LastOk ? runs : 0;
  }
  bool Save() { return xls_.SaveWorkbook(book_) > 0; }

 private:
  ProgramFolder folder_;
  CalcOptions options_;
  std::string book_;
  SpreadsheetSession xls_;
  TEqlKernel kernel_;
  ElementSelection elements_;
  EqlCalculation calc_{kernel_, elements_};
  EqlWorkbookRun run_;
  ProcessRunLoop loop_;
};

// One chained run: the time of a whole chain over its number of runs.
void BM_ChainedRun(benchmark::State& state) {
  ExampleRun example;
  if (example.Chain() == 0) return state.SkipWithError("the example does not run");
  int runs = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const int made = example.Chain();
    const std::chrono::duration<double> seconds = Clock::now() - start;
    if (made == 0) return state.SkipWithError("a chain failed");
    runs += made;
    state.SetIterationTime(seconds.count() / made);
  }
  state.counters["runs"] = runs;
}
BENCHMARK(BM_ChainedRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_SaveWorkbook(benchmark::State& state) {
  ExampleRun example;
  if (example.Chain() == 0) return state.SkipWithError("the example does not run");
  for (auto _ : state)
    if (!example.Save()) return state.SkipWithError("the workbook was not saved");
}
BENCHMARK(BM_SaveWorkbook)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace kelmor

BENCHMARK_MAIN();
