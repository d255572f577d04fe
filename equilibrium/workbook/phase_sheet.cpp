#include "equilibrium/workbook/phase_sheet.h"

#include <algorithm>

#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "equilibrium/workbook/condition_cells.h"
#include "equilibrium/workbook/sheet_lists.h"

namespace kelmor {

std::vector<std::string> PhaseSheet::TaggedNames() const {
  std::vector<std::string> tagged;
  for (const std::string& name : Names) tagged.push_back(TaggedName(name, Kind));
  return tagged;
}

namespace {

// Column Col of the name rows, one entry per name.
bool ReadBesideNames(SpreadsheetSession& xls, int sheet, int col, size_t count,
                     std::vector<std::string>& cells) {
  cells.clear();
  if (count > 0) {
    SheetList list = ReadColumnList(xls, sheet, col, 2, static_cast<int>(count) + 1);
    if (list.Failed) return false;
    cells = std::move(list.Entries);
  }
  cells.resize(count);
  return true;
}

}  // namespace

bool ReadPhaseSheet(SpreadsheetSession& xls, int sheet, PhaseSheet& phase) {
  phase = PhaseSheet();
  if (!xls.SelectWorksheet(sheet)) return false;
  phase.Name = xls.WorksheetName(sheet);

  SheetList headers = ReadRowList(xls, sheet, 1, 1, kPhaseSheetColumns);
  if (headers.Failed) return false;
  for (size_t c = 0; c < headers.Entries.size() && c < phase.Headers.size(); ++c)
    phase.Headers[c] = headers.Entries[c];
  if (headers.EndMarked && headers.Entries.empty()) {
    phase.EndMarked = true;  // "EOT" in A1: a sheet without header and names
  } else {
    SheetList names = ReadColumnList(xls, sheet, kNameColumn, 2, 0);
    if (names.Failed) return false;
    phase.Names = std::move(names.Entries);
    phase.EndMarked = names.EndMarked;
    if (!phase.EndMarked) {
      const int gap = 2 + static_cast<int>(phase.Names.size());
      SheetList below = ReadColumnList(xls, sheet, kNameColumn, gap + 1, xls.LastRow(sheet));
      if (below.Failed) return false;
      // Blank rows before the "EOT" of an empty phase leave nothing out.
      if (std::any_of(below.Entries.begin(), below.Entries.end(),
                      [](const std::string& cell) { return !cell.empty(); }))
        phase.BlankRow = gap;
    }
  }
  phase.Kind = PhaseKindOfSheet(phase.Headers[0], phase.Names);
  if (!phase.EndMarked)
    AplMsg().AddMessage(mlError, 482, phase.Name + " EOT is not defined, An error is possible !");

  return ReadBesideNames(xls, sheet, kInputColumn, phase.Names.size(), phase.Amounts) &&
         ReadBesideNames(xls, sheet, kCoefficientColumn, phase.Names.size(), phase.Coefficients) &&
         ReadBesideNames(xls, sheet, kRelationColumn, phase.Names.size(), phase.Relations);
}

StringGrid PhaseSheetGrid(const StringGrid& grid, PhaseKind kind) {
  StringGrid sheet = grid;
  // The window's headers end in a blank where no unit follows ("in ").
  for (int col = 1; col < sheet.ColCount(); ++col) sheet.SetCell(col, 0, Trim(sheet.Cell(col, 0)));
  sheet.SetCell(0, 0, PhaseTag(kind));
  // A run reads the names down to the first empty cell: a blank row before "EOT" would
  // hide the mark.
  int end = sheet.RowCount();
  while (end > 1 && Trim(sheet.Cell(0, end - 1)).empty()) --end;
  sheet.SetRowCount(end + 1);
  for (int col = 0; col < sheet.ColCount(); ++col) sheet.SetCell(col, end, "");
  sheet.SetCell(0, end, kEndMark);
  return sheet;
}

bool WritePhaseResults(SpreadsheetSession& xls, int sheet, StringGrid& grid,
                       const std::array<PropertyColumn, 2>& properties, long double temperature,
                       bool celsius) {
  // Headers and columns side by side: a few blocks instead of a call per column and header.
  SpreadsheetSession::DeferredWrites writes(xls);
  auto header = [&](int grid_col) {
    return xls.WriteCell(sheet, 1, grid_col + 1, grid.Cell(grid_col, 0));
  };
  auto column = [&](int grid_col) {
    return xls.WriteGridColumn(sheet, grid_col + 1, grid, grid_col);
  };
  if (!header(kInputColumn - 1)) return false;
  for (int col = kOutputColumn; col <= kActivityColumn; ++col)
    if (!column(col - 1)) return false;
  if (!header(kCoefficientColumn - 1) || !header(kRelationColumn - 1)) return false;
  if (!column(kInfoColumn - 1)) return false;
  for (int k = 0; k < 2; ++k) {
    if (properties[k].Kind == pkNone) continue;
    int grid_col = pcFirstProperty + k;
    grid.SetCell(grid_col, 0, PropertyHeader(properties[k], temperature, celsius));
    if (!xls.WriteGridColumn(sheet, kFirstPropertyColumn + k, grid, grid_col)) return false;
  }
  return writes.Flush();
}

}  // namespace kelmor
