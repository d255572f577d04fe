// The syntax check over a database file as the editor loads it: the whole table, the
// first dataset as the dataset grid of a replace, the findings sorted and written as the
// "-Check.csv" file; and the Morvane open of the file.
#include "admin/database/syntax_check.h"
#include "admin/database/database_table.h"
#include "admin/database/syntax_check_report.h"
#include "common/data/grid_files.h"
#include "fuzz/fuzz_support.h"

using namespace kelmor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetGlobals();
  const std::string& file = fuzz::InputFile(fuzz::Text(data, size));
  StringGrid table(kDatasetFieldCount, 2);
  if (LoadGridFromFile(file, 0, table, true, 0) < 0) return 0;

  SyntaxCheck check;
  check.CheckTable(table, nullptr);
  for (const SyntaxFinding& finding : check.Findings) {
    fuzz::Require(finding.Field >= 1 && finding.Field < kDatasetFieldCount,
                  "a finding names a field");
    FindingRow(finding, table);
  }
  for (int column = 0; column < 5; ++column) SortFindings(check.Findings, column);
  SaveSyntaxCheckFile(fuzz::SlotFile(1), check.Findings);

  StringGrid dataset(2, kDatasetFieldCount);
  for (int row = 0; row < kDatasetFieldCount; ++row) dataset.SetCell(1, row, table.Cell(row, 1));
  check.CheckDatasetChars(dataset);
  check.CheckDatasetGrid(dataset);

  DatabaseTable editor;
  editor.OpenDatabase(file);
  fuzz::ResetGlobals();
  return 0;
}
