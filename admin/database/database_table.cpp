/*
 * Runs the editing commands on two grids: SGTable holds one dataset per row, SGDataSet holds a
 * single dataset turned on its side, one field per row. LoadDatasetGrid carries row CurrentRow
 * from the first to the second and ReplaceDataset carries it back after its checks. Commands that
 * alter the table then bring Database() into line, by single row where row positions stay known
 * and by a full GridToDatabase after a load, sort or renumbering. CurrentRow 0 means that no row
 * is shown, and a replace is then refused.
 */
#include "admin/database/database_table.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "admin/database/database_mirror.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/document_history.h"
#include "common/data/grid_files.h"
#include "common/data/grid_operations.h"
#include "common/data/grid_sorts.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/record_table.h"
#include "common/data/settings_file.h"
#include "common/data/text_encoding.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

std::vector<std::string> RowCells(const StringGrid& grid, int row) {
  std::vector<std::string> cells;
  for (int c = 0; c < grid.ColCount(); ++c) cells.push_back(grid.Cell(c, row));
  return cells;
}

// The cells must cover the columns of the grid, as those that RowCells takes from the same grid
// do.
bool RowHolds(const StringGrid& grid, int row, const std::vector<std::string>& cells) {
  for (int c = 0; c < grid.ColCount(); ++c)
    if (grid.Cell(c, row) != cells[static_cast<size_t>(c)]) return false;
  return true;
}

// A database file read aside into Read: the lines read; -1 when it cannot be read, -2 when
// its first line is no database header (random bytes or an empty file would otherwise
// open as datasets of nonsense); both with error 442. A last line cut short is read and
// reported.
int ReadDatabaseFile(const std::string& file_name, StringGrid& read) {
  const std::optional<std::string> bytes = ReadFileBytes(file_name);
  if (!bytes) {
    AplMsg().AddMessage(mlError, 442,
                        file_name + ": file can not be read" +
                            (NamesNoFile(file_name) ? ". " + std::string(kNoFileText) : ""));
    return -1;
  }
  const std::string text = DecodeFileText(*bytes);
  const int lines = LoadGridFromText(text, 0, read, true, 0);
  const auto& headers = DatasetHeaders();
  if (lines == 0 || Trim(read.Cell(dfSubstance, 0)) != headers[dfSubstance] ||
      Trim(read.Cell(dfPhase, 0)) != headers[dfPhase]) {
    AplMsg().AddMessage(mlError, 442,
                        file_name +
                            ": not a database, its first line is not the header "
                            "\"n, Substance, Phase, ...\"");
    return -2;
  }
  ReportCutShortDatabase(text, file_name);
  return lines;
}

}  // namespace

DatabaseTable::DatabaseTable() {
  SetHeaders();
}

// The same texts run across row 0 of the table and down column 0 of the dataset grid. OpenDatabase
// calls this again after swapping in a file, so the file's own header line gives way to the
// standard one.
void DatabaseTable::SetHeaders() {
  const auto& headers = DatasetHeaders();
  GridUpdate table_update(SGTable);
  GridUpdate dataset_update(SGDataSet);
  SGTable.SetColCount(kDatasetFieldCount);
  SGDataSet.SetRowCount(kDatasetFieldCount);
  for (int c = 0; c < kDatasetFieldCount; ++c) {
    SGTable.SetCell(c, 0, headers[static_cast<size_t>(c)]);
    SGDataSet.SetCell(0, c, headers[static_cast<size_t>(c)]);
  }
}

void DatabaseTable::Renumber() {
  // The qualifier is needed because the member RenewIndex, which itself calls Renumber, would
  // otherwise hide the free function.
  kelmor::RenewIndex(SGTable);
}

DatabaseTable::OpenResult DatabaseTable::OpenDatabase(const std::string& file_name) {
  std::error_code error;
  if (file_name.empty() || !std::filesystem::exists(file_name, error)) {
    AplMsg().AddMessage(mlError, 442,
                        file_name.empty()
                            ? "no any valid database defined in \"" + AplStgs().SystemFile + "\" !"
                            : file_name + ": file does not exist");
    return OpenResult::Missing;
  }
  // Read aside first: a file that cannot be read must not leave an empty table behind
  // under the name of the database before, which a save would then overwrite.
  StringGrid read(kDatasetFieldCount, 2);
  if (const int lines = ReadDatabaseFile(file_name, read); lines < 0)
    return lines == -1 ? OpenResult::Unreadable : OpenResult::NotADatabase;
  Busy = true;
  {
    GridUpdate update(SGTable);
    SwapGrids(read, SGTable);
    SetHeaders();
    Renumber();
  }
  FileName = file_name;
  AplMsg().AddMessage(mlDetail, 481, "Kelmor Database:" + FileName);
  // The header row makes RowCount one more than the number of datasets, so it is the next free
  // number: 10 datasets give 11 rows and NextIndex 11.
  NextIndex = SGTable.RowCount();
  Busy = false;
  GridToDatabase(SGTable, Database());
  Database().DatabaseState.FileName = FileName;
  Changed = false;
  ChangeState = "-";
  History().AddToHistory(FileName);
  CurrentRow = 1;
  Navigate(0);
  // This has to follow GridToDatabase, because the summary looks up reference texts through the
  // Ref. column of Database().
  LoadDatasetGrid();
  return OpenResult::Opened;
}

bool DatabaseTable::SaveDatabase(const std::string& file_name, std::string* reason) {
  // A failed save returns before the name is adopted, so FileName and the mirror still point to
  // the file used before.
  if (SaveGridToFile(SGTable, file_name, reason) < 0) return false;
  FileName = file_name;
  Database().DatabaseState.FileName = FileName;
  Changed = false;
  ChangeState = "-";
  History().AddToHistory(FileName);
  return true;
}

void DatabaseTable::NewTable() {
  Changed = false;
  ChangeState = "-";
  FileName.clear();
  {
    GridUpdate update(SGTable);
    // Row 0 is spared, and the table keeps one emptied row as its first dataset. CurrentRow 0
    // below makes ReplaceDataset refuse until a row has been chosen.
    ClearCellsFrom(0, 1, SGTable);
    SGTable.SetRowCount(2);
  }
  // The mirror holds for a new table too, and its first dataset is number 1.
  NextIndex = 1;
  CurrentRow = 0;
  GridToDatabase(SGTable, Database());
  Database().DatabaseState.FileName.clear();
}

int DatabaseTable::AddDatabase(const std::string& file_name) {
  StringGrid read(kDatasetFieldCount, 2);
  const int lines = ReadDatabaseFile(file_name, read);
  if (lines < 0) {
    NextIndex = SGTable.RowCount();
    return -1;
  }
  Busy = true;
  // Line 0 is the header of the other file; a file of only a header adds nothing.
  const int added = std::max(lines - 1, 0);
  {
    GridUpdate update(SGTable);
    // New rows go below the existing ones, so CurrentRow stays right. With 4 table rows and a file
    // of 3 lines, added is 2: file rows 1 and 2 land in rows 4 and 5, and NextIndex becomes 6.
    const int first = SGTable.RowCount();
    SGTable.SetRowCount(first + added);
    for (int r = 0; r < added; ++r)
      for (int c = 0; c < SGTable.ColCount(); ++c)
        SGTable.SetCell(c, first + r, read.Cell(c, r + 1));
    Renumber();
  }
  GridToDatabase(SGTable, Database());
  MarkChanged("Changed");
  NextIndex = SGTable.RowCount();
  Busy = false;
  return added;
}

bool DatabaseTable::AddDataset(int row) {
  if (row <= 0) return false;
  // A row past the end is cut to RowCount, which appends.
  row = std::min(row, SGTable.RowCount());
  InsertRow(row, SGTable);
  SGTable.SetCell(0, row, std::to_string(NextIndex));
  // The slot must be opened before the row is copied, or the copy would overwrite the dataset that
  // stood there. The copy then brings the new number into the mirror.
  InsertDataset(row, Database());
  GridRowToDatabase(row, SGTable, Database());
  // The new row takes the shown row's place only when it is inserted above it; inserted
  // at the shown row, it is the row that "Replace" fills.
  if (row < CurrentRow) ++CurrentRow;
  ++NextIndex;
  MarkChanged("Changed");
  return true;
}

std::string DatabaseTable::DeleteQuestion(int row) const {
  return "DeleteDataset " + SGTable.Cell(0, row) + ":" + SGTable.Cell(dfSubstance, row) + " " +
         SGTable.Cell(dfPhase, row);
}

bool DatabaseTable::DeleteDataset(int row) {
  if (row <= 0 || row >= SGTable.RowCount()) return false;
  const int rows_before = SGTable.RowCount();
  DeleteRow(row, SGTable);
  // The row count tells whether DeleteRow removed the row or merely emptied it; the mirror must do
  // the same to keep its indexes equal to the table rows.
  if (SGTable.RowCount() < rows_before) {
    kelmor::DeleteDataset(row, Database());
  } else {
    // The last dataset of the table: the row stays, emptied.
    GridRowToDatabase(row, SGTable, Database());
  }
  // Deleting the shown row leaves none shown, so a later replace cannot overwrite the dataset that
  // moved into its place.
  if (row == CurrentRow)
    CurrentRow = 0;
  else if (row < CurrentRow)
    --CurrentRow;
  MarkChanged("Changed");
  return true;
}

bool CharacterCheckAllows(int status, const std::function<bool(const std::string&)>& ask) {
  if (status < 0) {
    AplMsg().AddMessage(mlError, 730, "Dataset can is not correct");
    return false;
  }
  if (status > 0) {
    const std::string text = "Dataset can cause errors in database !";
    AplMsg().AddMessage(mlError, 734, text);
    // Without a function to ask, the answer counts as No.
    return ask && ask(text + ", continue ?");
  }
  return true;
}

// The checks run from the characters through the rules to the identity of the target row, and
// nothing is written until they have passed. Any question answered No, or asked while Ask is
// unset, stops the replace with both grids untouched.
DatabaseTable::ReplaceResult DatabaseTable::ReplaceDataset(bool time_stamp) {
  if (Busy || CurrentRow <= 0 || CurrentRow >= SGTable.RowCount()) return ReplaceResult::NotDone;
  const std::string title = "Kelmor Database";
  auto ask = [&](const std::string& text) { return Ask && Ask(title, text); };

  if (CheckChars && !CharacterCheckAllows(CheckChars(SGDataSet), ask))
    return ReplaceResult::Stopped;
  if (CheckDatasetGrid && CheckDatasetGrid(SGDataSet) &&
      !ask("the dataset may be not correct, continue ?"))
    return ReplaceResult::Stopped;

  const std::string table_substance = SGTable.Cell(dfSubstance, CurrentRow);
  const std::string table_phase = SGTable.Cell(dfPhase, CurrentRow);
  // A question is due only when the target row already names a substance or phase and the edited
  // one differs. Over a row of Fe (s), a grid holding Fe (l) asks, while an emptied row is filled
  // without asking.
  if (!Trim(table_substance + table_phase).empty() &&
      (table_substance != SGDataSet.Cell(1, dfSubstance) ||
       table_phase != SGDataSet.Cell(1, dfPhase)) &&
      !ask("Replace Dataset: " + table_substance + " " + table_phase))
    return ReplaceResult::Stopped;

  {
    GridUpdate update(SGTable);
    // Starting at dfSubstance keeps the dataset number in column 0.
    for (int field = dfSubstance; field < kDatasetFieldCount; ++field) {
      std::string value = Trim(SGDataSet.Cell(1, field));
      if (field == dfTime && time_stamp) {
        value = DateTimeText(Now());
        SGDataSet.SetCell(1, field, value);
      }
      SGTable.SetCell(field, CurrentRow, value);
    }
  }
  GridRowToDatabase(CurrentRow, SGTable, Database());
  MarkChanged("Changed " + SGTable.Cell(0, CurrentRow));
  return ReplaceResult::Replaced;
}

void DatabaseTable::Sort(int tag) {
  int col = 0;
  switch (tag) {
    case 0:
      col = dfNumber;
      break;
    case 1:
      col = dfSubstance;
      break;
    case 17:
      col = dfMolDef;
      break;
    case 18:
      col = dfDescr;
      break;
    default:
      return;
  }
  const bool shown = CurrentRow > 0 && CurrentRow < SGTable.RowCount();
  // The shown row is remembered by its contents, since the sort reports no new positions. If the
  // same contents still stand at CurrentRow it stays; otherwise the first matching row from the
  // top is taken, which for identical duplicates may be either of them.
  const std::vector<std::string> cells =
      shown ? RowCells(SGTable, CurrentRow) : std::vector<std::string>{};
  // Numbers are compared by value, because as text "10" would come before "2".
  if (tag == 0)
    SortByValueUp(SGTable, col);
  else
    SortByText(SGTable, col);
  if (shown && !RowHolds(SGTable, CurrentRow, cells)) {
    for (int r = 1; r < SGTable.RowCount(); ++r) {
      if (RowHolds(SGTable, r, cells)) {
        CurrentRow = r;
        break;
      }
    }
  }
  GridToDatabase(SGTable, Database());
}

void DatabaseTable::RenewIndex() {
  Renumber();
  GridToDatabase(SGTable, Database());
  NextIndex = SGTable.RowCount();
}

// Only rows between from and to changed place, so only they are copied again. The shown row shifts
// against the move: a move from 2 to 5 takes shown row 4 to 3, and one from 5 to 2 takes shown row
// 3 to 4.
void DatabaseTable::RowMoved(int from, int to) {
  GridRowsToDatabase(from, to, SGTable, Database());
  if (CurrentRow == from)
    CurrentRow = to;
  else if (from < CurrentRow && CurrentRow <= to)
    --CurrentRow;
  else if (to <= CurrentRow && CurrentRow < from)
    ++CurrentRow;
}

void DatabaseTable::Navigate(int tag) {
  switch (tag) {
    case 1:
      CurrentRow = 1;
      break;
    case 2:
      --CurrentRow;
      break;
    case 3:
      ++CurrentRow;
      break;
    case 4:
      CurrentRow = SGTable.RowCount() - 1;
      break;
    default:
      break;
  }
  // The table must have at least two rows here, as std::clamp needs an upper bound not below 1.
  // Stepping back from row 1 therefore stays at 1.
  CurrentRow = std::clamp(CurrentRow, 1, SGTable.RowCount() - 1);
}

bool DatabaseTable::LoadDatasetGrid() {
  if (CurrentRow < 1 || CurrentRow >= SGTable.RowCount()) return false;
  {
    GridUpdate update(SGDataSet);
    for (int field = 0; field < kDatasetFieldCount; ++field)
      SGDataSet.SetCell(1, field, SGTable.Cell(field, CurrentRow));
  }
  StatusText = DatasetSummary(CurrentRow);
  return true;
}

std::string DatabaseTable::DatasetSummary(int row) const {
  auto cell = [&](TDatasetField field) { return SGTable.Cell(field, row); };
  return cell(dfSubstance) + cell(dfPhase) + ": " +
         FloatToTextF(TextToFloat(cell(dfTMin)) - kCelsiusOffset, 8, 2) + " < T[C] <" +
         FloatToTextF(TextToFloat(cell(dfTMax)) - kCelsiusOffset, 8, 2) + " | " + cell(dfMolDef) +
         " | " + cell(dfDescr) + " | " + ReferenceTexts(cell(dfRef)) + " | " + cell(dfTime);
}

// Although const, this briefly writes to the shared Database(), so nothing else may read the Ref.
// text of dataset 0 until it is put back.
std::string DatabaseTable::ReferenceTexts(const std::string& ref_field) const {
  // The behaviour of the system finds the texts of a dataset's Ref. field; the header
  // dataset lends its field for a moment, so that the mirror of the table stays intact.
  auto& refs = Database().DatabaseColumns[dfRef];
  if (refs.empty()) return {};
  std::string header = std::move(refs[0]);
  refs[0] = ref_field;
  std::string texts = TDynOprt().ReferenceText(0);
  refs[0] = std::move(header);
  return texts;
}

void DatabaseTable::PasteToDatasetGrid(const GridClipboard& buffer) {
  GridUpdate update(SGDataSet);
  ClearCellsFrom(1, 1, SGDataSet);
  for (int i = 0; i < buffer.BufferLineCount() && i + 1 < SGDataSet.RowCount(); ++i)
    SetRowFromLine(1, i + 1, buffer.BufferLine(i), SGDataSet);
  SGDataSet.SetColCount(2);
}

void DatabaseTable::MarkChanged(std::string state) {
  Changed = true;
  ChangeState = std::move(state);
}

}  // namespace kelmor
