// What the benchmarks of whole programs share: one offscreen application, a private
// home for the programs' user settings, every question answered, and the processor time
// and heap of the process.
#pragma once

#include <malloc.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QLineEdit>
#include <memory>
#include <string>

#include "common/data/testing/scoped_environment.h"
#include "common/data/testing/temporary_folder.h"
#include "common/sheet/office_use.h"
#include "common/ui/user_dialogs.h"

namespace kelmor::bench {

// The application of the benchmark program, made once, never destroyed; offscreen unless
// the caller chose a platform. Every Yes/No question is answered Yes, every note dropped.
inline QApplication& BenchApplication() {
  static QApplication* application = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    SetOfficeUse(OfficeUse::Unattended);
    static int argc = 1;
    static char name[] = "kelmor_bench";
    static char* argv[] = {name, nullptr};
    auto* made = new QApplication(argc, argv);
    Dialogs().Ask = [](QWidget*, const QString&, const QString&, bool) { return true; };
    Dialogs().Inform = [](QWidget*, const QString&, const QString&, BoxKind) {};
    Dialogs().AskOkCancel = [](QWidget*, const QString&, const QString&) { return true; };
    return made;
  }();
  return *application;
}

// A home folder of the benchmark's own for as long as the process runs: no program
// started here writes into the user's settings.
class BenchHome {
 public:
  const TemporaryFolder& Folder() const { return folder_; }

 private:
  TemporaryFolder folder_;
  ScopedEnvironment environment_{{"HOME", folder_.Path().c_str()}, {"XDG_CONFIG_HOME", nullptr}};
};

inline BenchHome& Home() {
  static BenchHome* home = new BenchHome;
  return *home;
}

// [s] processor time of the whole process so far.
inline double ProcessSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// [MB] heap in use (big blocks that malloc maps apart included), and the resident set of
// the process.
inline double HeapMegabytes() {
  const struct mallinfo2 heap = ::mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}
inline double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

// Posted events and deferred deletes done, as between two user actions.
inline void Settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// What an action left for the event loop done whole, as between two user actions: turns
// of the loop until one finds nothing to do. Qt's item views lay themselves out on a zero
// timer, which a turn serves only when no posted event is waiting, so one turn leaves it
// (and the drawing it asks for) to the next action.
inline void SettleWhole() {
  constexpr int kMostTurns = 50;
  Settle();
  QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
  for (int turn = 0; turn < kMostTurns && loop->processEvents(QEventLoop::AllEvents); ++turn) {
  }
}

// [s] processor time of the event loop's turns after the clicks so far.
inline double& EventLoopSeconds() {
  static double seconds = 0;
  return seconds;
}

// A click and what it left for the event loop: widths, layout, painting.
inline void Click(QAbstractButton& button) {
  button.click();
  const double start = ProcessSeconds();
  SettleWhole();
  EventLoopSeconds() += ProcessSeconds() - start;
}

// A number typed into a field as a user does before the next click.
inline void Type(QLineEdit& field, double value) {
  field.setText(QString::number(value));
  SettleWhole();
}

// [ms] the processor time of one Click, on average over the benchmark's iterations: each
// after Prepare (given the click's number from 1), which it leaves out; every 100 clicks
// Empty (if given) outside the benchmark's own timing, as the records a user clears. The
// counter "events_ms" is the part of it the event loop took after the click.
inline double MillisecondsPerClick(benchmark::State& state, const std::function<void(int)>& prepare,
                                   const std::function<void()>& click,
                                   const std::function<void()>& empty = {}) {
  int clicks = 0;
  double seconds = 0;
  const double events_before = EventLoopSeconds();
  for (auto _ : state) {
    if (++clicks % 100 == 0 && empty) {
      state.PauseTiming();
      empty();
      state.ResumeTiming();
    }
    prepare(clicks);
    const double start = ProcessSeconds();
    click();
    seconds += ProcessSeconds() - start;
  }
  state.counters["events_ms"] = (EventLoopSeconds() - events_before) * 1000 / std::max(clicks, 1);
  return seconds * 1000 / std::max(clicks, 1);
}

// A run per iteration of the benchmark (in a benchmark of five repetitions, the same run
// five times in one program), each after Empty outside the benchmark's timing; then the
// records the last run left, and the heap and resident memory, so that repeated runs show
// whether a run leaves anything behind.
inline void RunsAfterEmptying(benchmark::State& state, const std::function<void()>& empty,
                              const std::function<void()>& run,
                              const std::function<int()>& records) {
  for (auto _ : state) {
    state.PauseTiming();
    empty();
    Settle();
    state.ResumeTiming();
    run();
    Settle();
  }
  state.counters["records"] = records();
  state.counters["heap_MB"] = HeapMegabytes();
  state.counters["rss_MB"] = ResidentMegabytes();
}

// For BENCHMARK(...)->Apply: one run an iteration, five repetitions of it in one process,
// in processor time of the whole process.
inline void FiveRunsInOneProcess(benchmark::internal::Benchmark* runs) {
  runs->Iterations(1)->Repetitions(5)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}

}  // namespace kelmor::bench
