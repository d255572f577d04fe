// Brantel as a user runs it, offscreen: a document opened, then "Calculation" clicked or
// a "Calculation by Variation" run from its dialog, with records and a chart of them.
// Times are processor time of the whole process. Systems: 49 gases of C, H, O, N, S and
// Ar with graphite from the example database at 1500 K; 2048 substances in 8 phases over
// 20 elements from a synthetic database.
// Counters: "kernel_ms", the kernel's own time for the same system (Calculate alone);
// "windows_ms", what a click costs beyond it; per variation run the records
// and the heap and resident memory after the run, so that repeated runs show whether a
// run leaves anything behind.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench/program_bench_support.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/element_table.h"
#include "common/data/message_log.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/record_window/calc_var_dlg.h"

namespace {

using namespace kelmor;
using kelmor::bench::ProcessSeconds;

struct PhaseRows {
  const char* section;  // Gas1 .. Solid3
  const char* caption;
  std::vector<std::pair<std::string, std::string>> rows;  // name with phase, amount
};

struct SystemText {
  std::vector<std::string> elements;
  double t = 1500;
  std::vector<PhaseRows> phases;
  // Recorded: the "out" of the row of phase 0 and "x" of the row after it.
  int recorded_row = 1;
  int variation_steps = 1000;
};

std::string Hex2(int value) {
  static const char digits[] = "0123456789ABCDEF";
  return {digits[(value >> 4) & 15], digits[value & 15]};
}

const char* kPhaseHeader = "\tin \tout \tx\tf\tf.c.\tRel.\tInf.\tT (in)\tComment";

int SlotOf(const std::string& section) {
  static const std::array<const char*, 8> names = {"Gas1",    "Gas2",   "Liquid1", "Liquid2",
                                                   "Liquid3", "Solid1", "Solid2",  "Solid3"};
  for (int i = 0; i < 8; ++i)
    if (section == names[static_cast<size_t>(i)]) return i + 1;
  return 0;
}

// An equilibrium document: the phases, a record of T, of the out of one substance and of
// its neighbour's mole fraction, the variation of T in 1 K steps from 1000 K, and the
// mole fraction drawn over T.
std::string DocumentText(const SystemText& s) {
  std::string ne;
  for (const std::string& symbol : s.elements)
    ne += std::to_string(Periodica().ElementIndex(symbol)) + ",";
  if (!ne.empty()) ne.back() = '.';
  std::string text = "[Information]\n  Created by Kelmor - Equilibrium\n[System]\n  ne=" + ne +
                     "\n  T=" + std::to_string(static_cast<int>(s.t)) +
                     " ;K \n  PVCont=0\n  P=1\n  CalcEnv=0\n  IterStep=98000\n  Precision=0.01\n"
                     "  IFa=0.98\n  nZero=1E-23\n  Extrapolation=1\n  MaxEntropy=1\n"
                     "  AutoCorr=1\n  FastIteration=0\n  FluidModel=0\n";
  for (const PhaseRows& phase : s.phases) {
    text += std::string("[") + phase.section + "]\nDesc=" + phase.caption + "\n" + kPhaseHeader +
            "\n";
    for (const auto& [name, amount] : phase.rows) text += name + "\t" + amount + "\t\t\t\t\t\t\t\t\n";
  }
  const PhaseRows& first = s.phases.front();
  const int slot = SlotOf(first.section);
  const int r = s.recorded_row;
  const std::string out = first.rows[static_cast<size_t>(r - 1)].first + " | out - " + first.caption;
  const std::string x = first.rows[static_cast<size_t>(r)].first + " | x - " + first.caption;
  text += "[Records]\nC\tT[ K ]\t" + out + "\t" + x + "\n";
  text += "[RecordDefinition]\nID\tVariable\tAdr.\n1\tT[ K ]\t0x 00 00 00 00\n2\t" + out +
          "\t0x 01 " + Hex2(slot) + " 02 " + Hex2(r) + "\n3\t" + x + "\t0x 01 " + Hex2(slot) +
          " 03 " + Hex2(r + 1) + "\n";
  text += "[CalculationVariable]\nID\tVariable\tBegin\tStep\tLimit\tDependence\tFactor\tAllocation\n"
          "1\tT[ K ]\t1000\t1\t" +
          std::to_string(1000 + s.variation_steps - 1) + "\t\t\t0x 00 00 00 00\n";
  text += "[GB1]\n  Alias=Y1\n  OC=1\n  Y1=" + x + "\n";
  for (int g = 2; g <= 8; ++g)
    text += "[GB" + std::to_string(g) + "]\n  Alias=Y" + std::to_string(g) + "\n  OC=0\n";
  text += "[X]\n  Alias=T[ K ]\n  xTime=0\n[Assign]\n  Style=1\n  00=1\n  01=3\n"
          "[Graphic]\n  Caption=Bench\n  FontName=Arial\n  FontSize=10\n  Style=1\n";
  return text;
}

// 49 gases and graphite, methane burnt with less oxygen than it needs in air with some
// hydrogen sulphide.
SystemText FiftySubstances() {
  static const char* gases[] = {
      "H",   "H2",   "O",    "O2",  "OH",  "H2O", "HO2", "H2O2", "O3",  "C",    "C2",  "C3", "CH",
      "CH2", "CH3",  "CH4",  "CO",  "CO2", "HCO", "HCHO", "CH3OH", "C2H2", "C2H4", "C2H6", "N",
      "N2",  "NO",   "NO2",  "N2O", "NH",  "NH2", "NH3", "HCN",  "HNC", "CN",   "HNO", "HNCO",
      "NCO", "S",    "S2",   "SO",  "SO2", "SO3", "H2S", "SH",   "COS", "CS",   "CS2", "Ar"};
  SystemText s;
  s.elements = {"H", "C", "N", "O", "S", "Ar"};
  PhaseRows gas{"Gas1", "Gas", {}};
  for (const char* formula : gases) {
    const std::string f = formula;
    const char* amount = f == "CH4" ? "1" : f == "O2" ? "1.5" : f == "N2" ? "5.64" :
                         f == "H2S" ? "0.05" : f == "Ar" ? "0.07" : "";
    gas.rows.emplace_back(f + " (g)", amount);
  }
  s.phases = {gas, PhaseRows{"Solid1", "Graphite", {{"C (s)", ""}}}};
  s.recorded_row = 17;  // the out of CO, the mole fraction of CO2
  return s;
}

// The synthetic database of BenchDatabase: 20 elements, each a monatomic gas of 1 mol,
// and compounds of one to three of them spread over the 8 phases as a big system would
// be (gases the most), with Gibbs energies at 1500 K that favour compounds moderately.
// Heat capacities are 0, so G does not depend on the temperature.
struct Synthetic {
  std::string database;  // file text
  SystemText system;
};

Synthetic SyntheticSystem(int total) {
  static const std::array<const char*, 20> symbols = {"H",  "C",  "N",  "O",  "F",  "Na", "Mg",
                                                      "Al", "Si", "P",  "S",  "Cl", "K",  "Ca",
                                                      "Ti", "Fe", "Ni", "Cu", "Zn", "Ar"};
  static const std::array<const char*, 8> sections = {"Gas1",    "Gas2",   "Liquid1", "Liquid2",
                                                      "Liquid3", "Solid1", "Solid2",  "Solid3"};
  const std::array<int, 8> per_slot = {total / 2,  total / 8,  total / 16, total / 16,
                                       total / 16, total / 16, total / 16, total / 16};
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> element(0, 19), count(1, 3), size(1, 3);
  std::uniform_real_distribution<double> bonus(0.0, 1.0);
  const double rt = 8.3143 * 1500;
  Synthetic out;
  out.database =
      "n\tSubstance\tPhase\tT[K]>\tT[K]<\tTo [K]\tHo [J/mol]\tSo [J/mol K]\ta\tb\tc\td\te\tf\t"
      "Tc [K]\tPc [bar]\tw\tMol-Definition\tDescr.\tRef.\tTime\tComment\n";
  out.system.elements.assign(symbols.begin(), symbols.end());
  std::set<std::string> names;
  int n = 0;
  for (int slot = 1; slot <= 8; ++slot) {
    const char* tag = slot <= 2 ? "(g)" : slot <= 5 ? "(l)" : "(s)";
    PhaseRows phase{sections[static_cast<size_t>(slot - 1)], sections[static_cast<size_t>(slot - 1)],
                    {}};
    while (static_cast<int>(phase.rows.size()) < per_slot[static_cast<size_t>(slot - 1)]) {
      std::array<int, 20> counts{};
      int atoms = 0;
      const bool monatomic = slot == 1 && phase.rows.size() < 20;
      if (monatomic) {
        counts[phase.rows.size()] = 1;
        atoms = 1;
      } else {
        for (int e = size(random); e > 0; --e) {
          const int k = count(random);
          counts[static_cast<size_t>(element(random))] += k;
          atoms += k;
        }
      }
      std::string formula, mol_def;
      for (size_t e = 0; e < 20; ++e) {
        if (counts[e] == 0) continue;
        mol_def += std::string(symbols[e]) + std::to_string(counts[e]);
        formula += symbols[e] + (counts[e] > 1 ? std::to_string(counts[e]) : "");
      }
      const double g = monatomic ? 0 : -rt * (2 * atoms * bonus(random) - 0.5 * atoms);
      if (!names.insert(formula + " " + tag).second) continue;
      out.database += std::to_string(++n) + "\t" + formula + "\t" + tag +
                      "\t298.15\t6000\t298.15\t" + std::to_string(g) +
                      "\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t" + mol_def + "\tbench\t\t\t\n";
      phase.rows.emplace_back(formula + " " + tag, monatomic ? "1" : "");
    }
    out.system.phases.push_back(std::move(phase));
  }
  out.system.recorded_row = 21;
  return out;
}

// The program, started once; each benchmark opens its document into it.
class Brantel {
 public:
  Brantel() {
    bench::BenchApplication();
    bench::Home();
    program_ = std::make_unique<BrantelProgram>();
    main_ = program_->EqlMainWnd.get();
    // "Start" in the variation dialog; no other dialog is expected.
    main_->ExecDialog = [this](QDialog& dialog) {
      if (auto* variation = dynamic_cast<TCalcVarDlg*>(&dialog)) {
        variation->CbxXax->setChecked(variation_as_x_);
        variation->ButtonStart->click();
      }
      return static_cast<int>(QDialog::Accepted);
    };
    bench::Settle();
  }

  // The database (empty: the example database), then the document.
  bool Open(const std::string& name, const std::string& document, const std::string& database) {
    const std::string folder = bench::Home().Folder().Path().string();
    if (database.empty()) {
      if (!own_database_.empty()) TDynOprt().SetDatabase(example_database_);
      own_database_.clear();
    } else {
      if (example_database_.empty()) example_database_ = TDynOprt().DatabaseFileName;
      own_database_ = folder + "/" + name + ".tdb";
      std::ofstream(own_database_, std::ios::binary) << database;
      TDynOprt().SetDatabase(own_database_);
    }
    const std::string path = folder + "/" + name + ".eql";
    std::ofstream(path, std::ios::binary) << document;
    const bool opened = program_->Document->OpenSystemFile(path) == 1;
    // A user follows the run in the chart and the record table.
    main_->BtnGraphicClick();
    main_->BtnRecordsClick();
    bench::Settle();
    return opened;
  }

  // The click and what it left for the event loop: widths, layout, painting.
  void Calculate() { bench::Click(*main_->BtnCalc); }
  // A temperature typed as a user does before the next click, so that results change.
  void TypeTemperature(double t) { bench::Type(*main_->EditTsys, t); }
  bool Succeeded() const { return main_->State.CalcSuccess; }
  // "Set as X in Graphics" ticked or not in the variation dialog before "Start".
  void VaryAsX(bool as_x) { variation_as_x_ = as_x; }
  void Vary() { main_->MnuCalcVarClick(); }
  void ShowMessages() {
    main_->BtnMsgClick();
    bench::Settle();
  }
  // "Clear Data?" of the record table answered Yes.
  void ClearRecords() { program_->TablOprtWnd->DeleteAllClick(); }
  int RecordCount() const { return program_->TablOprtWnd->SGT.RowCount() - 1; }

 private:
  std::unique_ptr<BrantelProgram> program_;
  TEqlMainWnd* main_ = nullptr;
  std::string example_database_, own_database_;
  bool variation_as_x_ = false;
};

Brantel& Program() {
  static Brantel* brantel = new Brantel;
  return *brantel;
}

// [ms] processor time of the kernel alone on the system of the last calculation.
double KernelMilliseconds() {
  constexpr int kRepeats = 20;
  const double start = ProcessSeconds();
  for (int i = 0; i < kRepeats; ++i) benchmark::DoNotOptimize(EqlKernel().Calculate());
  const double ms = (ProcessSeconds() - start) * 1000 / kRepeats;
  EqlKernel().TakeNotes();
  return ms;
}

void OpenSystem(benchmark::State& state, int size, int variation_steps = 1000) {
  Brantel& brantel = Program();
  bool opened = false;
  if (size == 50) {
    SystemText fifty = FiftySubstances();
    fifty.variation_steps = variation_steps;
    opened = brantel.Open("fifty", DocumentText(fifty), "");
  } else {
    const Synthetic synthetic = SyntheticSystem(size);
    opened = brantel.Open("synthetic" + std::to_string(size), DocumentText(synthetic.system),
                          synthetic.database);
  }
  if (!opened) state.SkipWithError("the document did not open");
}

// One click on "Calculation" and the event loop's turns after it until nothing is left
// (layout and painting), with another temperature typed before each click; the records
// grow by one row a click as they do for a user, and are cleared every 100 clicks.
void BM_BrantelCalculation(benchmark::State& state) {
  OpenSystem(state, static_cast<int>(state.range(0)));
  Brantel& brantel = Program();
  brantel.ClearRecords();
  brantel.Calculate();  // the first click reads everything for the first time
  if (!brantel.Succeeded()) state.SkipWithError("the calculation failed");
  const double click_ms = bench::MillisecondsPerClick(
      state, [&](int click) { brantel.TypeTemperature(click % 2 == 0 ? 1500 : 1510); },
      [&] { brantel.Calculate(); }, [&] { brantel.ClearRecords(); });
  const double kernel_ms = KernelMilliseconds();
  state.counters["kernel_ms"] = kernel_ms;
  state.counters["windows_ms"] = click_ms - kernel_ms;
  state.counters["succeeded"] = brantel.Succeeded();
}
BENCHMARK(BM_BrantelCalculation)
    ->Arg(50)
    ->Arg(2048)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// A whole variation of 1000 (or 10,001) steps, from the dialog's "Start" to the sorted
// records, the chart and the event loop's turn after it, repeated five times in one
// program, the records emptied by "Clear Data?" before each run.
void BM_BrantelVariation(benchmark::State& state) {
  const int steps = static_cast<int>(state.range(1));
  // Opened for the first of the five runs; the others repeat the run in the same program.
  static std::pair<int64_t, int64_t> opened{0, 0};
  if (opened != std::pair(state.range(0), state.range(1))) {
    OpenSystem(state, static_cast<int>(state.range(0)), steps);
    opened = {state.range(0), state.range(1)};
  }
  Brantel& brantel = Program();
  brantel.VaryAsX(false);
  bench::RunsAfterEmptying(
      state, [&] { brantel.ClearRecords(); }, [&] { brantel.Vary(); },
      [&] { return brantel.RecordCount(); });
  state.counters["steps"] = steps;
}
BENCHMARK(BM_BrantelVariation)
    ->Args({50, 1000})
    ->Args({50, 10001})
    ->Apply(bench::FiveRunsInOneProcess);

// The same variation of 10,001 steps run again and again as a user does: "Set as X in
// Graphics" ticked, the message window open, and the records of the runs before left in
// the table, so that each run adds 10,001 records to those of the runs before it. A run
// costs what the first one did, and the heap grows by what the records hold.
void BM_BrantelVariationRepeated(benchmark::State& state) {
  const int steps = static_cast<int>(state.range(0));
  static bool opened = false;
  Brantel& brantel = Program();
  if (!opened) {
    OpenSystem(state, 50, steps);
    brantel.ClearRecords();
    brantel.ShowMessages();
    opened = true;
  }
  brantel.VaryAsX(true);
  bench::RunsAfterEmptying(
      state, [] {}, [&] { brantel.Vary(); }, [&] { return brantel.RecordCount(); });
  state.counters["steps"] = steps;
}
BENCHMARK(BM_BrantelVariationRepeated)->Arg(10001)->Apply(bench::FiveRunsInOneProcess);

}  // namespace

BENCHMARK_MAIN();
