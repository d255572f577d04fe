// The database file reader and the searches over what it read.
#include <algorithm>

#include "common/data/database.h"
#include "fuzz/fuzz_support.h"

using namespace kelmor;

// Require states what must hold for whatever bytes come in; calls whose result is ignored only
// have to return.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetGlobals();
  KelmorDatabase database;
  const int count = database.ReadDatabaseText(fuzz::Text(data, size));
  fuzz::Require(count == database.DatasetCount(), "the count returned is the count kept");
  // The loop below indexes these columns by dataset number, so their length has to match the count
  // first.
  for (const auto& column : database.DatabaseColumns)
    fuzz::Require(column.size() == static_cast<size_t>(count), "every column has every dataset");
  for (const auto& numbers : database.DatabaseNumbers)
    fuzz::Require(numbers.size() >= static_cast<size_t>(count) || numbers.empty(),
                  "the number arrays hold every dataset");

  // A few datasets through every search, at their bounds and beyond.
  const int step = std::max(1, count / 16);
  // With 100 datasets the step is 6 and 17 of them are searched; below 16 the quotient is 0, and
  // the minimum of 1 keeps the loop advancing.
  for (int i = 0; i < count; i += step) {
    const std::string formula = database.DatabaseColumns[dfSubstance][static_cast<size_t>(i)];
    const std::string phase = database.DatabaseColumns[dfPhase][static_cast<size_t>(i)];
    const double t_min = database.DatabaseNumbers[dfTMin][static_cast<size_t>(i)];
    database.CollectDatasets(formula, "(*)");
    for (double t : {t_min, t_min - 1, 1e308, -1e308, 0.0}) {
      // A negative result passes too; only an index at or beyond the count is wrong.
      const int found = database.FindDataset(formula, phase, t);
      fuzz::Require(found < count, "a search finds a dataset that exists");
    }
    database.FirstDataset(formula, phase);
    database.MolDefOf(formula, "(*)");
    database.DatasetPassesFilter(i, "*", formula);
    MolDefSymbols(database.DatabaseColumns[dfMolDef][static_cast<size_t>(i)]);
  }
  database.ClearCandidates();
  // The count is one past the last index, so this asks for a dataset that does not exist.
  database.LoadDataset(count, false, "", "", 0);
  return 0;
}
