/*
 * Supplies the block operations for applications without a faster way, by calling the virtual
 * single-cell operations row by row.
 */
#include "common/sheet/spreadsheet_app.h"

namespace kelmor {

std::vector<std::optional<std::string>> SpreadsheetApp::CellValues(BookId book, int sheet,
                                                                   int first_row, int first_col,
                                                                   int rows, int cols) {
  std::vector<std::optional<std::string>> values;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      try {
        values.emplace_back(CellValue(book, sheet, first_row + r, first_col + c));
      } catch (const SheetError&) {
        // An unreadable cell still takes its place, so values keeps rows * cols entries and
        // positions stay aligned.
        values.emplace_back();
      }
    }
  return values;
}

void SpreadsheetApp::SetCells(BookId book, int sheet, int first_row, int first_col, int rows,
                              int cols, const std::vector<std::string>& inputs) {
  // Row 1, column 0 of a block 3 wide takes inputs[3]. A list that is too short throws
  // std::out_of_range after the earlier cells were written.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      SetCell(book, sheet, first_row + r, first_col + c,
              inputs.at(static_cast<size_t>(r * cols + c)));
}

}  // namespace kelmor
