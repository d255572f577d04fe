#include "equilibrium/workbook/sheet_lists.h"

#include <algorithm>

namespace kelmor {

namespace {

SheetList ReadList(SpreadsheetSession& xls, bool along_row, int sheet, int line, int first, int last) {
  SheetList list;
  // The wrapper's row reads answer a missing worksheet with 0, as for an empty row.
  if (!xls.SelectWorksheet(sheet)) {
    list.Failed = true;
    return list;
  }
  if (first <= 0) first = 1;
  if (last > 0) {
    // Cells past the used range are empty: reading them adds nothing but time.
    xls.LastUsedRow = 0;
    xls.LastUsedColumn = 0;
    xls.LastRow(sheet);
    int used = along_row ? xls.LastUsedColumn : xls.LastUsedRow;
    if (used > 0) last = std::min(last, used);
    if (last < first) return list;
  }
  int read = along_row ? xls.ReadRowValues(sheet, line, first, last, list.Entries)
                       : xls.ReadColumnValues(sheet, line, first, last, list.Entries);
  list.Failed = read < 0;
  if (xls.EotEnabled && !list.Entries.empty() && list.Entries.back() == xls.EndMark) {
    list.EndMarked = true;
    list.Entries.pop_back();
  }
  return list;
}

}  // namespace

SheetList ReadColumnList(SpreadsheetSession& xls, int sheet, int col, int first_row, int last_row) {
  return ReadList(xls, false, sheet, col, first_row, last_row);
}

SheetList ReadRowList(SpreadsheetSession& xls, int sheet, int row, int first_col, int last_col) {
  return ReadList(xls, true, sheet, row, first_col, last_col);
}

}  // namespace kelmor
