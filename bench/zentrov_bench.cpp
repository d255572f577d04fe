// Zentrov as a user runs it, offscreen: the reforming gas of the examples opened, the
// temperature and the methane's fugacity recorded, then "Calculation" clicked or a
// "Calculation by Variation" of the temperature run from its dialog. Times are processor
// time of the whole process, the event loop's turns after the action included.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "bench/program_bench_support.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "equilibrium/document/eql_variation.h"
#include "equilibrium/record_window/calc_var_dlg.h"
#include "equilibrium/record_window/rcrd_def_dlg.h"
#include "inverse/zentrov_program.h"

namespace {

using namespace kelmor;

class Zentrov {
 public:
  Zentrov() {
    bench::BenchApplication();
    const std::string path = bench::Home().Folder().File("reforming.zvr");
    std::filesystem::copy_file(KELMOR_SOURCE_DIR "/examples/reforming.zvr", path,
                               std::filesystem::copy_options::overwrite_existing);
    program_ = std::make_unique<ZentrovProgram>();
    main_ = program_->ZentrovMainWnd.get();
    opened_ = main_->Documents->OpenFile(QString::fromStdString(path));
    // T and the methane's fugacity recorded, as the variation test of the program does.
    main_->ExecDialog = [](QDialog& dialog) {
      auto& d = static_cast<TRcrdDefDlg&>(dialog);
      d.CBState->setCurrentIndex(0);
      d.ButtonAdd0->click();
      d.CBWnd->setCurrentIndex(0);
      d.CBWndChange();
      d.CBRow->setCurrentIndex(1);
      d.CBRowChange();
      d.CBCol->setCurrentIndex(d.CBCol->findText("f (c)"));
      d.ButtonAdd1->click();
      d.ButtonAccept->click();
      return static_cast<int>(QDialog::Accepted);
    };
    main_->findChild<QAction*>("BtnRecordVar")->trigger();
    bench::Settle();
  }

  bool Opened() const { return opened_; }
  void Calculate() { bench::Click(*main_->BtnCalc); }
  void TypeTemperature(double t) { bench::Type(*main_->EditTsys, t); }
  bool Succeeded() const { return main_->State.CalcResult == 1; }
  // The temperature from 1000 K in Steps steps of 1 K, the first run adding its row.
  void Vary(int steps) {
    main_->ExecDialog = [steps](QDialog& dialog) {
      auto& v = static_cast<TCalcVarDlg&>(dialog);
      if (v.Variation.RowCount() == 2 && v.Variation.Cell(vcVariable, 1).empty()) {
        v.CBState->setCurrentIndex(0);
        v.ButtonAdd0->click();
      }
      v.Variation.SetCell(vcBegin, 1, "1000");
      v.Variation.SetCell(vcStep, 1, "1");
      v.Variation.SetCell(vcLimit, 1, std::to_string(1000 + steps - 1));
      v.ButtonStart->click();
      return static_cast<int>(QDialog::Accepted);
    };
    main_->findChild<QAction*>("MnuCalcVar")->trigger();
    bench::Settle();
  }
  void ClearRecords() { program_->TablOprtWnd->DeleteAllClick(); }
  int RecordCount() const { return program_->TablOprtWnd->SGT.RowCount() - 1; }

 private:
  std::unique_ptr<ZentrovProgram> program_;
  TZentrovMainWnd* main_ = nullptr;
  bool opened_ = false;
};

Zentrov& Program() {
  static Zentrov* zentrov = new Zentrov;
  return *zentrov;
}

// One click on "Calculation" after another temperature was typed.
void BM_ZentrovCalculation(benchmark::State& state) {
  Zentrov& zentrov = Program();
  if (!zentrov.Opened()) state.SkipWithError("the document did not open");
  zentrov.ClearRecords();
  state.counters["click_ms"] = bench::MillisecondsPerClick(
      state, [&](int click) { zentrov.TypeTemperature(click % 2 == 0 ? 1000 : 1010); },
      [&] { zentrov.Calculate(); }, [&] { zentrov.ClearRecords(); });
  state.counters["succeeded"] = zentrov.Succeeded();
}
BENCHMARK(BM_ZentrovCalculation)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A variation of 1000 steps repeated five times in one program on emptied records.
void BM_ZentrovVariation(benchmark::State& state) {
  Zentrov& zentrov = Program();
  const int steps = static_cast<int>(state.range(0));
  bench::RunsAfterEmptying(
      state, [&] { zentrov.ClearRecords(); }, [&] { zentrov.Vary(steps); },
      [&] { return zentrov.RecordCount(); });
  state.counters["messages"] = static_cast<double>(AplMsg().Entries().size());
}
BENCHMARK(BM_ZentrovVariation)->Arg(1000)->Apply(bench::FiveRunsInOneProcess);

}  // namespace

BENCHMARK_MAIN();
