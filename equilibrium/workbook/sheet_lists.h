// Lists of a process workbook read through the wrapper by the list rules: a list starts at
// its first cell; a cell reading exactly "EOT" ends it; without a last index the first
// empty cell ends it too, with one empty cells are part of it. Either way the sheet's used
// range bounds the read, so a list without "EOT" (or with a last index far beyond the
// data) never reads more than the cells that hold anything.
#pragma once

#include <string>
#include <vector>

#include "common/sheet/spreadsheet_session.h"

namespace kelmor {

struct SheetList {
  std::vector<std::string> Entries;  // trimmed, without the "EOT"
  bool EndMarked = false;            // "EOT" ended the list: a proper end
  bool Failed = false;               // no such worksheet, or a cell could not be read
};

// Down column Col from FirstRow to LastRow (LastRow <= 0: no last row).
SheetList ReadColumnList(SpreadsheetSession& xls, int sheet, int col, int first_row, int last_row);
// Along row Row from FirstCol to LastCol (LastCol <= 0: no last column).
SheetList ReadRowList(SpreadsheetSession& xls, int sheet, int row, int first_col, int last_col);

}  // namespace kelmor
