/*
 * Converts grids to and from TAB-joined lines, for files of their own and for sections of a
 * settings file. Saving builds the whole text in memory, encodes it and hands it to
 * WriteFileAtomic. File loading decodes the bytes and runs them through LoadGridFromText, which
 * overlays the existing cells untrimmed. Section loading instead resets the grid and fills it
 * through LoadGridFromList, which trims.
 */
#include "common/data/grid_files.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/data/file_backup.h"
#include "common/data/grid_operations.h"
#include "common/data/text_encoding.h"

namespace kelmor {

std::string GridRowText(const StringGrid& grid, int row) {
  std::string text;
  for (int c = 0; c < grid.ColCount(); ++c) {
    if (c > 0) text += '\t';
    text += grid.Cell(c, row);
  }
  return text;
}

std::vector<std::string> GridRowTexts(const StringGrid& grid) {
  std::vector<std::string> rows;
  rows.reserve(static_cast<size_t>(grid.RowCount()));
  for (int r = 0; r < grid.RowCount(); ++r) rows.push_back(GridRowText(grid, r));
  return rows;
}

std::string GridFileText(const StringGrid& grid) {
  std::string text;
  for (const std::string& row : GridRowTexts(grid)) text += row + "\r\n";
  return text;
}

int SaveGridToFile(const StringGrid& grid, const std::string& file_name, std::string* reason) {
  // The backup has to precede the write, since afterwards the name holds the new contents.
  AplStgs().BackupFile(file_name);
  return WriteFileAtomic(file_name, EncodeFileText(GridFileText(grid)), reason) ? 1 : -1;
}

std::string FileNotSavedText(const std::string& file_name, const std::string& reason) {
  return "File can not be saved\n" + file_name + ": " + reason;
}

int LoadGridFromFile(const std::string& file_name, int start_col, StringGrid& grid, bool grow_cols,
                     int start_row) {
  std::optional<std::string> bytes = ReadFileBytes(file_name);
  if (!bytes) return -1;
  return LoadGridFromText(DecodeFileText(*bytes), start_col, grid, grow_cols, start_row);
}

int LoadGridFromText(std::string_view text, int start_col, StringGrid& grid, bool grow_cols,
                     int start_row) {
  start_col = std::max(start_col, 0);
  int row = std::max(start_row, 0);
  GridUpdate update(grid);
  int col = start_col;
  std::string cell;
  bool after_tab = false;     // the line so far ends with a TAB
  bool line_pending = false;  // characters read since the last LF
  // Without grow_cols the column count stays put while col runs on, so a long line does not wrap
  // into the next row.
  auto store = [&] {
    if (col >= grid.ColCount() && grow_cols) grid.SetColCount(col + 1);
    if (row >= grid.RowCount()) grid.SetRowCount(row + 1);
    grid.SetCell(col, row, cell);
    cell.clear();
  };
  for (char c : text) {
    if (c == '\r') continue;
    // Set after the CR test, so a stray CR behind the last LF does not count as another line.
    line_pending = c != '\n';
    if (c == '\t') {
      store();
      ++col;
      after_tab = true;
    } else if (c == '\n') {
      // After a TAB the cell before it is already stored, and the one behind it keeps its old
      // text. An empty line has no TAB and therefore empties its start column.
      if (!after_tab) store();
      ++row;
      col = start_col;
      cell.clear();
      after_tab = false;
    } else {
      cell += c;
      after_tab = false;
    }
  }
  // A last line without LF is a line all the same: the database editor would
  // otherwise save the file without its last dataset.
  if (line_pending) {
    if (!after_tab) store();
    ++row;
  }
  // Start row plus lines read: "a" LF "b" from row 0 gives 2, and empty text gives the start row
  // itself.
  return row;
}

void SaveGridToSection(const StringGrid& grid, std::string_view section, SettingsFile& settings) {
  settings.AppendSection(section, GridRowTexts(grid));
}

bool LoadGridFromSection(StringGrid& grid, std::string_view section, SettingsFile& settings) {
  constexpr int kRememberedColumns = 255;
  std::vector<int> widths;
  // Widths are taken now because SetSize below cuts the grid to two columns.
  for (int c = 0; c < grid.ColCount() && c < kRememberedColumns; ++c)
    widths.push_back(grid.ColWidth(c));
  // This test stands before the first change to the grid, which is how a missing section leaves it
  // intact.
  if (settings.ReadSection(section) <= 0) return false;
  GridUpdate update(grid);
  ClearCellsFrom(1, 1, grid);
  grid.SetSize(2, 2);
  // A copy, so that dropping the header line leaves the section held by the settings engine
  // complete.
  std::vector<std::string> lines = settings.SectionLines;
  if (!section.empty() && !lines.empty()) lines.erase(lines.begin());  // the "[Name]" line
  // The first line alone sets the column count: 3 TABs give at least 4 columns, and further cells
  // of longer lines are dropped.
  LoadGridFromList(lines, grid, true, true);
  for (int c = 0; c < static_cast<int>(widths.size()); ++c) grid.SetColWidth(c, widths[c]);
  return true;
}

}  // namespace kelmor
