// Reading a database of 30,000 datasets and looking substances up in it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/data/database.h"
#include "common/data/text_encoding.h"

namespace {

using kelmor::KelmorDatabase;

// The example database repeated until it holds 30,000 datasets, renumbered.
const std::string& LargeDatabaseText() {
  // Built on the first call and kept for the whole process, so both benchmarks share one text and
  // neither builds it inside its timed loop.
  static const std::string text = [] {
    auto bytes = kelmor::ReadFileBytes(std::string(KELMOR_SOURCE_DIR) + "/data/Kelmor.tdb");
    std::string source = bytes.value_or("");
    size_t header_end = source.find('\n') + 1;
    std::string header = source.substr(0, header_end);
    std::vector<std::string> body;
    for (size_t start = header_end; start < source.size();) {
      size_t end = source.find('\n', start);
      std::string line = source.substr(start, end - start + 1);
      // Cutting at the first tab drops the row's old number but keeps the tab and the line's end,
      // so a new number can be put straight in front.
      body.push_back(line.substr(line.find('\t')));
      start = end + 1;
    }
    std::string out = header;
    // The rows are taken in turn: with 400 of them, n = 401 starts again at the first.
    for (int n = 1; n <= 30000; ++n)
      out += std::to_string(n) + body[static_cast<size_t>(n - 1) % body.size()];
    return out;
  }();
  return text;
}

void BM_ReadDatabase(benchmark::State& state) {
  const std::string& text = LargeDatabaseText();
  KelmorDatabase db;
  for (auto _ : state) benchmark::DoNotOptimize(db.ReadDatabaseText(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["datasets"] = db.DatasetCount();
}
BENCHMARK(BM_ReadDatabase)->Unit(benchmark::kMillisecond);

void BM_FindDataset(benchmark::State& state) {
  KelmorDatabase db;
  db.ReadDatabaseText(LargeDatabaseText());
  struct Query {
    std::string formula, phase;
    double t;
  };
  std::vector<Query> queries;
  const auto& numbers = db.DatabaseNumbers;
  // The index runs from 1 to DatasetCount() - 1 and wraps to 1, never touching 0; with a count of
  // 5 it goes 1, 2, 3, 4, 1.
  for (int i = 1; queries.size() < 10000; i = i % (db.DatasetCount() - 1) + 1) {
    const auto k = static_cast<size_t>(i);
    double t = 0.5 * (numbers[kelmor::dfTMin][k] + numbers[kelmor::dfTMax][k]);
    // Every tenth query, 1,000 of the 10,000, asks for a temperature above its own dataset's upper
    // limit; the others ask for the middle of the range.
    if (queries.size() % 10 == 9) t = numbers[kelmor::dfTMax][k] + 5000;  // out of every range
    queries.push_back({db.DatabaseColumns[kelmor::dfSubstance][k],
                       db.DatabaseColumns[kelmor::dfPhase][k], t});
    // Called before the timed loop, so its cost stays out of the lookup time.
    db.CollectDatasets(queries.back().formula, "(*)");
  }
  // One iteration is all 10,000 lookups, so the reported milliseconds are for the whole set.
  for (auto _ : state) {
    for (const auto& q : queries) benchmark::DoNotOptimize(db.FindDataset(q.formula, q.phase, q.t));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * queries.size()));
  // The inverted rate is in seconds per lookup: 10,000 lookups in 2 ms give 2e-7, which the
  // console shows as 200n.
  state.counters["ns_per_lookup"] = benchmark::Counter(
      static_cast<double>(state.iterations() * queries.size()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindDataset)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
