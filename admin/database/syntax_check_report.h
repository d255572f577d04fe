// The list of a whole-table syntax check as the dialog shows it and as the
// semicolon-separated "-Check.csv" file holds it, and the way back from a finding to
// its dataset.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "admin/database/syntax_check.h"
#include "common/data/string_grid.h"

namespace kelmor {

// The list's columns, in the order of the file.
enum SyntaxListColumn : int {
  slDataset = 0,
  slSubstance,
  slField,
  slFieldData,
  slMessage,
};
inline constexpr int kSyntaxListColumnCount = 5;
// "Dataset", "Substance", "Field", "Field data", "Possible problem or error".
const std::vector<std::string>& SyntaxListCaptions();

// The row number right-aligned to four characters ('  12').
std::string FindingCaption(int dataset);
// The text of a finding in one list column.
std::string FindingText(const SyntaxFinding& finding, int column);

// Ascending by one list column: the dataset by its number, the others by their text
// regardless of case; findings that compare equal keep their order.
void SortFindings(std::vector<SyntaxFinding>& findings, int column);

// The lines of the file: the captions, then per finding "E" (error) or "I" (warning)
// and the texts of columns 1 to 4, all joined by ";". A text holding ";", a line end
// or a leading double quote is quoted, so that it stays one cell.
std::vector<std::string> SyntaxCheckLines(const std::vector<SyntaxFinding>& findings);
// The database file's folder and name with "-Check.csv" in place of the extension.
std::string SyntaxCheckFileName(std::string_view database_file);
// Writes the lines (Latin-1, CR LF) after a backup of an existing file, through a
// temporary file: 1, or -1 with error 241 and the old file untouched.
int SaveSyntaxCheckFile(const std::string& file_name, const std::vector<SyntaxFinding>& findings);

// The table row that holds the finding's dataset now: its row at the check when that
// row still holds the same number and substance, else the first row that does; 0 when
// the dataset is gone.
int FindingRow(const SyntaxFinding& finding, const StringGrid& table);

}  // namespace kelmor
