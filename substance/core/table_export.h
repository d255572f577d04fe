// What Vindral and Ridovero hand on from their table: the grid "To LibreOffice Calc" writes (two
// heading rows, then the table with its header row) under a sheet name the spreadsheet
// accepts, the heading lines of "Copy", and the name proposed for a new document.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/data/string_grid.h"
#include "common/sheet/workbook_writer.h"

namespace kelmor {

// Rows 0 and 1 the headings (cut to the table's width), rows 2 on the whole table.
StringGrid ExportGrid(const StringGrid& table, const std::vector<std::string>& heading0,
                      const std::vector<std::string>& heading1);

// Text without blanks, made a valid sheet name; Fallback when nothing is left.
std::string ExportSheetName(std::string_view text, std::string_view fallback);

// A new workbook whose only sheet holds Grid under SheetName, then shown. False when no
// spreadsheet application could be reached or the grid could not be written (the writer
// has reported it).
bool ExportToWorkbook(WorkbookWriter& writer, const StringGrid& grid, const std::string& sheet_name);

// The text without blanks and "/" + Extension; Fallback + Extension when nothing is left
// ("NaCl / H2O" gives "NaClH2O.sub").
std::string DefaultDocumentName(std::string_view text, std::string_view extension,
                                std::string_view fallback);

}  // namespace kelmor
