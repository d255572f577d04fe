// The database editor without its window: the table of the database file (row 0 the
// headers, row i dataset i, column 0 the dataset number), the dataset grid in which one
// dataset is edited field by field, and the commands that change them. Every command
// keeps the in-memory database Database() the mirror of the table (database_mirror.h),
// so that searches and state functions see the datasets as edited.
//
// The shown dataset (CurrentRow) follows its row through sorts, moves, inserts and
// deletes; "Replace" therefore always writes into the row the dataset grid came from.
#pragma once

#include <functional>
#include <string>

#include "admin/database/dataset_fields.h"
#include "common/data/grid_clipboard.h"
#include "common/data/string_grid.h"

namespace kelmor {

// After the character check of a dataset grid (its CharStatus): false with error 730 for
// forbidden characters; for unusual ones error 734 and the question whether to go on
// (Ask, true for Yes).
bool CharacterCheckAllows(int status, const std::function<bool(const std::string&)>& ask);

class DatabaseTable {
 public:
  DatabaseTable();

  StringGrid SGTable{kDatasetFieldCount, 2};
  // Column 0 the field names, column 1 the dataset being edited (row 0 its number).
  StringGrid SGDataSet{2, kDatasetFieldCount};

  // Set while a file is read, added or saved and during start-up; the window's selection
  // handlers do nothing meanwhile.
  bool Busy = true;
  bool Changed = false;  // the table differs from the file
  int CurrentRow = 0;    // the table row shown in the dataset grid; 0 none
  int NextIndex = 0;     // the number of the next dataset added
  std::string FileName;  // empty for a new table
  std::string StatusText;
  // The change state of the status bar: "-", "Changed" or "Changed " and a number.
  std::string ChangeState = "-";

  // 22 columns with their headers, which also name the dataset grid's rows.
  void SetHeaders();
  // Column 0 of rows 1 to the last := "1", "2", ...
  void Renumber();

  enum class OpenResult { Opened, Missing, Unreadable, NotADatabase };
  // A file that is missing, unreadable or not a database (its first line no database
  // header) leaves everything as it was, with error 442.
  OpenResult OpenDatabase(const std::string& file_name);
  // The table into the file (backup, then a complete new file or none). False with the
  // table still marked changed when the file cannot be written, and Reason (when given)
  // saying why.
  bool SaveDatabase(const std::string& file_name, std::string* reason = nullptr);
  // An empty, unnamed table; the in-memory database follows it and numbering starts at 1.
  void NewTable();
  // The datasets of another database file appended and everything renumbered; the count
  // of datasets added, -1 when the file cannot be read or is not a database.
  int AddDatabase(const std::string& file_name);

  // An empty dataset inserted at Row, numbered NextIndex. False for Row <= 0.
  bool AddDataset(int row);
  // "DeleteDataset <n>:<substance> <phase>", the question before DeleteDataset.
  std::string DeleteQuestion(int row) const;
  bool DeleteDataset(int row);

  // The checks of the dataset grid before a replace (the syntax check sets them): the
  // character status (< 0 errors, > 0 unusual characters) and whether the rules reported
  // anything. Unset, the dataset passes.
  std::function<int(const StringGrid& dataset_grid)> CheckChars;
  std::function<bool(const StringGrid& dataset_grid)> CheckDatasetGrid;
  // The Yes/No questions of a replace (title, text); true for Yes.
  std::function<bool(const std::string& title, const std::string& text)> Ask;
  enum class ReplaceResult { NotDone, Stopped, Replaced };
  // Fields 1 to 21 of the dataset grid, trimmed, into row CurrentRow (the number stays);
  // with TimeStamp the Time field becomes the present time in both grids.
  ReplaceResult ReplaceDataset(bool time_stamp);

  // Tag 0 by number, 1 by formula, 17 by mol definition, 18 by description. Neither
  // renumbers nor marks the table changed.
  void Sort(int tag);
  void RenewIndex();
  // A row dragged from From to To in the view (the grid has moved it already).
  void RowMoved(int from, int to);

  // Tags 1 first, 2 previous, 3 next, 4 last, 0 none; CurrentRow then kept within the
  // datasets.
  void Navigate(int tag);
  // Row CurrentRow into the dataset grid and its summary into StatusText; false when
  // CurrentRow is no dataset.
  bool LoadDatasetGrid();
  // Substance, phase, range [C], mol definition, description, references and time.
  std::string DatasetSummary(int row) const;
  // The reference texts of a Ref. field as the behaviour of the system finds them.
  std::string ReferenceTexts(const std::string& ref_field) const;

  // Column 1 of the dataset grid emptied from row 1 on, then a buffer line per row.
  void PasteToDatasetGrid(const GridClipboard& buffer);

 private:
  void MarkChanged(std::string state);
};

}  // namespace kelmor
