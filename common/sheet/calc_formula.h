// Formulas as the suite writes them (A1 syntax with "Sheet!A1", "'My Sheet'!A1",
// "[Book.xlsx]Sheet!A1" references and "," between arguments) turned into the formula
// grammar of the LibreOffice API ("$'Sheet'.A1", "'file:///...'#$'Sheet'.A1", ";"
// between arguments, "~" for unions, "{1;2|3;4}" for inline arrays). Function names and
// everything else pass unchanged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kelmor {

// The document URL of a workbook named in a reference: Folder is the folder written
// before "[" (often empty), Book the name inside the brackets. An empty answer leaves
// Folder + Book as the document name.
using WorkbookUrlResolver =
    std::function<std::string(std::string_view folder, std::string_view book)>;

// Text that does not begin with "=" comes back as it is.
std::string ExcelFormulaToCalc(std::string_view formula, const WorkbookUrlResolver& resolve = {});

}  // namespace kelmor
