/*
 * Saves lists of syntax findings as a semicolon-separated file, sorts them and traces a finding
 * back to its table row. Finding and SomeFindings supply the data, and ProgramFolder gives a
 * folder whose files and log can be read back. Saving returns 1 on success and -1 on failure.
 */
#include "admin/database/syntax_check_report.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "common/data/database.h"
#include "common/data/message_log.h"
#include "common/data/testing/program_folder.h"

namespace kelmor {
namespace {

using Texts = std::vector<std::string>;

// The number is the dataset index as text; FindingRow later needs it together with the substance
// to find the row again.
SyntaxFinding Finding(int dataset, const std::string& substance, const std::string& field,
                      const std::string& data, const std::string& message, bool is_error) {
  SyntaxFinding f;
  f.Dataset = dataset;
  f.Number = std::to_string(dataset);
  f.Substance = substance;
  f.FieldName = field;
  f.Data = data;
  f.Message = message;
  f.IsError = is_error;
  return f;
}

// The datasets come unsorted as 12, 3, 7, so that sorting has something to change.
std::vector<SyntaxFinding> SomeFindings() {
  return {
      Finding(12, "CO=", "Substance", "CO=", "Last char must not be one of \"=+,-./\"", true),
      Finding(3, "H2O", "So [J/mol K]", "0", "So<=0 : Entopy may be not correct", false),
      // A text holding the separator stays one cell; Latin-1 in the file.
      Finding(7, "A;B", "Descr.", "\"x\"; W\u00E4rme", "given data contains unusual chars", false)};
}

TEST(SyntaxCheckReport, FileBytesAfterABackupOfTheOldFile) {
  ProgramFolder folder;
  const std::string file = folder.Path("data/Kelmor-Check.csv");
  folder.Write("data/Kelmor-Check.csv", "old report\r\n");
  ASSERT_EQ(SaveSyntaxCheckFile(file, SomeFindings()), 1);
  // A cell is quoted, with its inner quotes doubled, when it holds the separator. The quotes in
  // the message about the last char therefore stay as they are, while "x"; Wärme is wrapped and
  // its ä becomes the single byte E4.
  EXPECT_EQ(folder.Read("data/Kelmor-Check.csv"),
            "Dataset;Substance;Field;Field data;Possible problem or error\r\n"
            "E;CO=;Substance;CO=;Last char must not be one of \"=+,-./\"\r\n"
            "I;H2O;So [J/mol K];0;So<=0 : Entopy may be not correct\r\n"
            "I;\"A;B\";Descr.;\"\"\"x\"\"; W\xE4rme\";given data contains unusual chars\r\n");
  EXPECT_EQ(folder.Read("data/Kelmor-Check.~csv"), "old report\r\n");

  // An empty list gives the caption line alone.
  ASSERT_EQ(SaveSyntaxCheckFile(file, {}), 1);
  EXPECT_EQ(folder.Read("data/Kelmor-Check.csv"),
            "Dataset;Substance;Field;Field data;Possible problem or error\r\n");
}

TEST(SyntaxCheckReport, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
  ProgramFolder folder;
  const std::string file = folder.Path("missing/Kelmor-Check.csv");
  // The folder is not created on the way: saving fails, logs the system's text for ENOENT and
  // returns -1.
  EXPECT_EQ(SaveSyntaxCheckFile(file, SomeFindings()), -1);
  EXPECT_EQ(ProgramFolder::Logged("E:241"),
            Texts{file + " can not be saved ! " + std::generic_category().message(ENOENT) + "."});
  EXPECT_EQ(folder.Read("missing/Kelmor-Check.csv"), "<none>");
}

TEST(SyntaxCheckReport, TheProgramsSettingsTextIsNotTouched) {
  ProgramFolder folder;
  // AplStgs() is shared by the whole program, so the test fills it first and then checks that
  // saving a report changed neither its lines nor its file name.
  AplStgs().Lines = {"[History]", "  a.tdb"};
  AplStgs().FileName = folder.Path("bin/Test.usr");
  ASSERT_EQ(SaveSyntaxCheckFile(folder.Path("x-Check.csv"), SomeFindings()), 1);
  EXPECT_EQ(AplStgs().Lines, (Texts{"[History]", "  a.tdb"}));
  EXPECT_EQ(AplStgs().FileName, folder.Path("bin/Test.usr"));
}

TEST(SyntaxCheckReport, FileNameCaptionsAndSorting) {
  EXPECT_EQ(SyntaxCheckFileName("/home/u/data/Kelmor.tdb"), "/home/u/data/Kelmor-Check.csv");
  // The dot belongs to the folder name and must not be taken for the start of an extension.
  EXPECT_EQ(SyntaxCheckFileName("/home/u/my.data/Base"), "/home/u/my.data/Base-Check.csv");
  // Padding to four places aligns the numbers; a longer one such as 12345 is not cut.
  EXPECT_EQ(FindingCaption(7), "   7");
  EXPECT_EQ(FindingCaption(123), " 123");
  EXPECT_EQ(FindingCaption(12345), "12345");

  std::vector<SyntaxFinding> findings = SomeFindings();
  // 9999 and 10000 tell a numeric sort from a text sort, which would put 10000 first.
  findings.push_back(Finding(10000, "co2", "Substance", "co2", "x", true));
  findings.push_back(Finding(9999, "Ar", "Phase", "(G)", "Irregular Phase Definition", true));
  auto column = [&](int c) {
    Texts texts;
    for (const SyntaxFinding& f : findings) texts.push_back(FindingText(f, c));
    return texts;
  };
  SortFindings(findings, slDataset);
  EXPECT_EQ(column(slDataset), (Texts{"   3", "   7", "  12", "9999", "10000"}));
  SortFindings(findings, slSubstance);
  // Case is ignored: co2 stands before CO= because 2 precedes the equals sign, and not behind H2O
  // as lower case would.
  EXPECT_EQ(column(slSubstance), (Texts{"A;B", "Ar", "co2", "CO=", "H2O"}));
  // Equal texts keep the order they had.
  SortFindings(findings, slField);
  EXPECT_EQ(column(slSubstance), (Texts{"A;B", "Ar", "H2O", "co2", "CO="}));
  // Sorting by dataset first puts CO= (12) before co2 (10000), and the following sort by field
  // keeps that order within Substance.
  SortFindings(findings, slDataset);
  SortFindings(findings, slField);
  EXPECT_EQ(column(slSubstance), (Texts{"A;B", "Ar", "H2O", "CO=", "co2"}));
}

TEST(SyntaxCheckReport, AFindingLeadsToItsDatasetAfterTheTableChanged) {
  StringGrid table(22, 5);
  const char* rows[][2] = {
      {"n", "Substance"}, {"1", "H2O"}, {"2", "CO="}, {"3", "Ar"}, {"4", "N2"}};
  for (int r = 0; r < 5; ++r) {
    table.SetCell(dfNumber, r, rows[r][0]);
    table.SetCell(dfSubstance, r, rows[r][1]);
  }
  const SyntaxFinding finding = Finding(2, "CO=", "Substance", "CO=", "x", true);
  // The row is found by number and substance together, not by position, so the swap below moves
  // the result from 2 to 4. Once the substance differs, the result is 0, the header row, meaning
  // no dataset.
  EXPECT_EQ(FindingRow(finding, table), 2);
  table.SwapRows(2, 4);  // a sort
  EXPECT_EQ(FindingRow(finding, table), 4);
  table.SetCell(dfSubstance, 4, "CO");  // replaced by a corrected dataset
  EXPECT_EQ(FindingRow(finding, table), 0);
  EXPECT_EQ(FindingRow(Finding(9, "X", "Substance", "", "x", true), table), 0);
}

}  // namespace
}  // namespace kelmor
