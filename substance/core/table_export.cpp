/*
 * Prepares a result table for use outside the program: ExportGrid puts two heading rows above it,
 * and ExportToWorkbook writes such a grid through the caller's writer. Sheet and document names
 * are both made by dropping characters from a text, with a fallback when nothing remains.
 */
#include "substance/core/table_export.h"

#include <algorithm>

#include "common/sheet/sheet_name.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "substance/core/calculator_document.h"

namespace kelmor {

namespace {

std::string Without(std::string_view text, std::string_view dropped) {
  std::string kept;
  for (char c : text)
    if (dropped.find(c) == std::string_view::npos) kept += c;
  return kept;
}

}  // namespace

StringGrid ExportGrid(const StringGrid& table, const std::vector<std::string>& heading0,
                      const std::vector<std::string>& heading1) {
  StringGrid grid(table.ColCount(), table.RowCount() + 2);
  const std::vector<std::string>* headings[] = {&heading0, &heading1};
  for (int row = 0; row < 2; ++row) {
    const std::vector<std::string>& heading = *headings[row];
    // A heading longer than the table is wide is cut; a shorter one leaves its remaining cells
    // unset.
    const int count = std::min(grid.ColCount(), static_cast<int>(heading.size()));
    for (int col = 0; col < count; ++col) grid.SetCell(col, row, heading[static_cast<size_t>(col)]);
  }
  // The table shows a blank for no value: in the workbook such a cell stays empty.
  for (int row = 0; row < table.RowCount(); ++row)
    for (int col = 0; col < table.ColCount(); ++col) {
      const std::string& cell = table.Cell(col, row);
      // The table's own header row 0 lands on row 2; cells with text keep their blanks.
      grid.SetCell(col, row + 2, Trim(cell).empty() ? std::string() : cell);
    }
  return grid;
}

std::string ExportSheetName(std::string_view text, std::string_view fallback) {
  std::string name = ValidSheetName(Without(text, " "));
  // The fallback is returned as given, without passing ValidSheetName, so the caller has to supply
  // a valid name.
  return name.empty() ? std::string(fallback) : name;
}

bool ExportToWorkbook(WorkbookWriter& writer, const StringGrid& grid,
                      const std::string& sheet_name) {
  NoteTransferStart(mlInformation);
  if (writer.ExcelOpenWorkbook(1) <= 0) return false;
  const bool written = writer.ExcelWriteGrid(grid, 1, sheet_name) > 0;
  // Also reached after a failed write; only the result tells the two cases apart.
  writer.ExcelTrimSheets(2);
  writer.ExcelShow();
  // Completed only when it was: a failure said why where it happened.
  NoteTransferEnd(written);
  return written;
}

std::string DefaultDocumentName(std::string_view text, std::string_view extension,
                                std::string_view fallback) {
  std::string name = Without(text, " /");
  // A text of " / " leaves nothing and gives the fallback, which gets the extension too.
  return (name.empty() ? std::string(fallback) : name) + std::string(extension);
}

}  // namespace kelmor
