// Vindral and Ridovero as a user runs them, offscreen: the range typed, then "Update"
// clicked, with the table, its chart and the event loop's turns after it. The widest table
// a range gives is 1,023 rows; Vindral's batch mode takes as many rows as are pasted, here
// 2,000. Times are processor time of the whole process, two ranges taken in turn so that
// every click writes every row anew.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <string>

#include "bench/program_bench_support.h"
#include "common/data/behaviour_of_system.h"
#include "common/ui/grid_view.h"
#include "substance/ridovero_program.h"
#include "substance/vindral_program.h"

namespace {

using namespace kelmor;

template <typename Program>
auto& CalculatorOf(Program& program) {
  if constexpr (std::is_same_v<Program, VindralProgram>)
    return *program.PSubstWnd;
  else
    return *program.ReactWnd;
}

// One program of each kind for the whole benchmark, as a user keeps it open.
template <typename Program>
Program& Started() {
  static Program* program = [] {
    bench::BenchApplication();
    bench::Home();
    FluidModel = fmIdealGas;
    auto* made = new Program;
    bench::Settle();
    return made;
  }();
  return *program;
}

// [C] the range's first temperature, in steps of 1 C, the second range 1 C above the first.
template <typename Window>
void Fill(Window& window, const char* first, const char* last) {
  window.ETP->setText(QStringLiteral("1"));
  window.EditV1->setText(QString::fromLatin1(first));
  window.EditdV->setText(QStringLiteral("1"));
  window.EditV2->setText(QString::fromLatin1(last));
}

template <typename Program>
void UpdateRange(benchmark::State& state, const char* substance_or_reaction) {
  auto& window = CalculatorOf(Started<Program>());
  window.MainBox->setEditText(QString::fromLatin1(substance_or_reaction));
  state.counters["update_ms"] = bench::MillisecondsPerClick(
      state,
      [&](int click) {
        const bool odd = click % 2 != 0;
        Fill(window, odd ? "25" : "26", odd ? "1045" : "1046");
      },
      [&] { bench::Click(*window.BtnUpdate); });
  state.counters["rows"] = window.Inputs().SGT.RowCount() - 1;
}

void BM_VindralUpdate(benchmark::State& state) {
  UpdateRange<VindralProgram>(state, "H2O");
}
BENCHMARK(BM_VindralUpdate)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_RidoveroUpdate(benchmark::State& state) {
  UpdateRange<RidoveroProgram>(state, "CO + H2O = CO2 + H2");
}
BENCHMARK(BM_RidoveroUpdate)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Batch mode: 2,000 rows of temperatures and pressures pasted, then "Update".
void BM_VindralBatchUpdate(benchmark::State& state) {
  auto& window = CalculatorOf(Started<VindralProgram>());
  window.MainBox->setEditText(QStringLiteral("H2O"));
  if (!window.Table.BatchMode) window.MnuBatchCalculation->trigger();
  const auto paste = [&](int click) {
    QString rows;
    for (int row = 0; row < 2000; ++row)
      rows += QString::number(25 + click % 2 + row) + QStringLiteral("\t1\r\n");
    QApplication::clipboard()->setText(rows);
    window.SGTView->SelectCell(0, 1);
    window.PopPaste->trigger();
    bench::Settle();
  };
  state.counters["update_ms"] =
      bench::MillisecondsPerClick(state, paste, [&] { bench::Click(*window.BtnUpdate); });
  state.counters["rows"] = window.Inputs().SGT.RowCount() - 1;
  window.MnuBatchCalculation->trigger();
}
BENCHMARK(BM_VindralBatchUpdate)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
