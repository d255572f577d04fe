// The search for datasets in the database table by criteria over its fields, a step at
// a time forward or backward from the shown row, as the search dialog of the database
// editor runs it. It searches the table as displayed, not the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/data/string_grid.h"

namespace kelmor {

// The criteria as typed; texts are trimmed when read. A criterion takes part when its
// text is not empty, the exact substance and description also with an empty text (they
// then look for empty cells). An ID or T that is no number matches no row, and neither
// does a row whose number or range is none.
struct DatasetSearchCriteria {
  std::string Id;         // column 0: the same integer
  std::string Substance;  // column 1: equal with SubstanceExact, else contained; case matters
  bool SubstanceExact = false;
  std::string Phase;   // column 2: equal
  std::string T;       // [K] columns 3 and 4: T1 <= T <= T2
  std::string MolDef;  // column 17, by element (MolDefMode)
  int MolDefMode = 0;  // 0 the elements, 1 the elements and their mol, 2 exact
  // Column 18: equal to the trimmed cell with DescrExact, else contained regardless of case.
  std::string Descr;
  bool DescrExact = false;
  std::string Ref;  // columns 19 to 21: contained, regardless of case
  std::string Time;
  std::string Comment;
  bool And = false;  // all taking-part criteria must match, else any
};

class DatasetSearch {
 public:
  enum class Outcome { Found, Bof, Eof };
  struct Result {
    Outcome Kind = Outcome::Found;
    int Row = 0;  // the row found
  };

  // One step in Direction (-1 or +1) from CurrentRow. Without a criterion the next row
  // (kept within the datasets) is the one found.
  Result Search(const StringGrid& table, int current_row, int direction,
                const DatasetSearchCriteria& criteria);
  // The next step examines the shown row itself again (the dialog was opened or closed).
  void Restart() { ContinueSearch = false; }

  // The symbols of a typed mol definition and their amounts; false when there is none.
  bool PrepareMolDef(std::string_view text);
  bool MolDefMatches(std::string_view cell, int mode);

  // Set after a search step, cleared by Restart and when a search runs off either end.
  bool ContinueSearch = false;
  std::vector<std::string> SearchSymbols;
  std::vector<double> SearchAmounts;
  std::vector<std::string> RowPieces;  // the element entries of the row under test (mode 2)

 private:
  // Whether the shown row holds the dataset the last step found: only then does the
  // next step go past it. Another row chosen in the table meanwhile, or another dataset
  // sorted into the shown row, is examined itself; the found dataset followed to a new
  // row by a sort is not found again.
  bool ShowsLastFound(const StringGrid& table, int row) const;
  void NoteFound(const StringGrid& table, int row);
  // Reads the criteria, trimmed; whether any takes part.
  bool Prepare(const DatasetSearchCriteria& criteria);
  bool RowMatches(const StringGrid& table, int row);

  DatasetSearchCriteria criteria_;  // as Prepare read them, trimmed
  bool mol_def_given_ = false;
  std::vector<std::string> found_cells_;
};

}  // namespace kelmor
