/*
 * Turns the findings of a syntax check into column texts, sorts them, writes them to a file and
 * leads a finding back to its table row. FindingText supplies the texts for both the text sort and
 * the file cells, so the two follow the same column numbering. Saving first builds the lines in
 * memory and then hands them to a writer that lives for that one call. The functions share no
 * changeable state and can be called in any order.
 */
#include "admin/database/syntax_check_report.h"

#include <algorithm>
#include <filesystem>

#include "common/data/database.h"
#include "common/data/settings_file.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

constexpr size_t kCaptionWidth = 4;

std::string CsvCell(const std::string& text) {
  // A quote further inside does not force quoting: 5" stays as it is. Once a cell is quoted, its
  // own quotes are doubled: a;"b" becomes "a;""b""".
  if (text.find_first_of(";\r\n") == std::string::npos && !text.starts_with('"')) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

bool HoldsDataset(const StringGrid& table, int row, const SyntaxFinding& finding) {
  return table.Cell(dfNumber, row) == finding.Number &&
         table.Cell(dfSubstance, row) == finding.Substance;
}

}  // namespace

const std::vector<std::string>& SyntaxListCaptions() {
  static const std::vector<std::string> captions = {"Dataset", "Substance", "Field", "Field data",
                                                    "Possible problem or error"};
  return captions;
}

std::string FindingCaption(int dataset) {
  std::string text = std::to_string(dataset);
  // The size test also guards the subtraction, which is unsigned: for 12345 it would be 4 - 5 and
  // wrap to a huge count.
  if (text.size() < kCaptionWidth) text.insert(0, kCaptionWidth - text.size(), ' ');
  return text;
}

std::string FindingText(const SyntaxFinding& finding, int column) {
  switch (column) {
    case slDataset:
      return FindingCaption(finding.Dataset);
    case slSubstance:
      return finding.Substance;
    case slField:
      return finding.FieldName;
    case slFieldData:
      return finding.Data;
    case slMessage:
      return finding.Message;
    default:
      return {};
  }
}

void SortFindings(std::vector<SyntaxFinding>& findings, int column) {
  if (column < 0 || column >= kSyntaxListColumnCount) return;
  if (column == slDataset) {
    // By number: the four-character captions would put 10000 before 9999.
    std::stable_sort(
        findings.begin(), findings.end(),
        [](const SyntaxFinding& a, const SyntaxFinding& b) { return a.Dataset < b.Dataset; });
    return;
  }
  std::stable_sort(findings.begin(), findings.end(),
                   [column](const SyntaxFinding& a, const SyntaxFinding& b) {
                     return LowerAscii(FindingText(a, column)) < LowerAscii(FindingText(b, column));
                   });
}

std::vector<std::string> SyntaxCheckLines(const std::vector<SyntaxFinding>& findings) {
  std::vector<std::string> lines;
  const auto& captions = SyntaxListCaptions();
  std::string header = captions[0];
  for (size_t c = 1; c < captions.size(); ++c) header += ";" + captions[c];
  lines.push_back(header);
  for (const SyntaxFinding& finding : findings) {
    std::string line = finding.IsError ? "E" : "I";
    for (int c = slSubstance; c < kSyntaxListColumnCount; ++c)
      line += ";" + CsvCell(FindingText(finding, c));
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string SyntaxCheckFileName(std::string_view database_file) {
  // Just the last extension is dropped: data/a.b.tdb gives data/a.b-Check.csv.
  const std::filesystem::path path{std::string(database_file)};
  return (path.parent_path() / (path.stem().string() + "-Check.csv")).string();
}

int SaveSyntaxCheckFile(const std::string& file_name, const std::vector<SyntaxFinding>& findings) {
  // A writer of its own: the program's settings engine keeps its cached file.
  SettingsFile file;
  file.Lines = SyntaxCheckLines(findings);
  return file.SaveSettingsFile(file_name);
}

int FindingRow(const SyntaxFinding& finding, const StringGrid& table) {
  // Datasets start at row 1, which leaves 0 free to mean not found. The range test comes before
  // the cells are read, because the table may have become shorter since the check.
  if (finding.Dataset > 0 && finding.Dataset < table.RowCount() &&
      HoldsDataset(table, finding.Dataset, finding))
    return finding.Dataset;
  for (int row = 1; row < table.RowCount(); ++row)
    if (HoldsDataset(table, row, finding)) return row;
  return 0;
}

}  // namespace kelmor
