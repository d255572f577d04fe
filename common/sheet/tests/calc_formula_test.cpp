/*
 * Checks how Excel formula text is rewritten into Calc syntax by comparing whole strings, so no
 * office is needed. One table runs through the converter with OpenBooks as its resolver for
 * workbook names; the other tests cover the call without a resolver and text whose quotes,
 * brackets or parentheses do not balance.
 */
#include "common/sheet/calc_formula.h"

#include <gtest/gtest.h>

namespace kelmor {
namespace {

struct FormulaCase {
  const char* excel;
  const char* calc;
};

// Open workbooks known by name; others stay unresolved.
std::string OpenBooks(std::string_view folder, std::string_view book) {
  // An empty result keeps the book as written, folder included: 'C:\d\[Q.xls]S 1' becomes
  // 'C:\d\Q.xls'#$'S 1'.
  if (folder.empty() && book == "P.xlsx") return "file:///work/P.xlsx";
  return "";
}

TEST(ExcelFormulaToCalc, ConvertsReferencesSeparatorsAndLeavesTheRest) {
  // A comma becomes ; between arguments, ~ where it joins references in plain parentheses, and
  // stays as it is inside quotes. Within braces , turns into ; and ; into |.
  const FormulaCase cases[] = {
      {"=B2*2", "=B2*2"},
      {"=$B$2+Sheet2!A1", "=$B$2+$'Sheet2'.A1"},
      {"='My Sheet'!$A$1", "=$'My Sheet'.$A$1"},
      {"='It''s'!A1", "=$'It''s'.A1"},
      {"=gas.1!B2*2", "=$'gas.1'.B2*2"},
      {"=SUM(Sheet2!A1:A2,5)", "=SUM($'Sheet2'.A1:A2;5)"},
      {"=SUM(Sheet2!A:A)", "=SUM($'Sheet2'.A:A)"},
      {"=SUM(Sheet1:Sheet3!B2)", "=SUM($'Sheet1'.B2:$'Sheet3'.B2)"},
      {"=SUM('Jan 1:Mar 1'!A1:B2)", "=SUM($'Jan 1'.A1:$'Mar 1'.B2)"},
      {"=IF(A1>0,\"a,b\",ROUND(B1*1.5E+3,2))", "=IF(A1>0;\"a,b\";ROUND(B1*1.5E+3;2))"},
      {"=\"x\"\"!,\"&A1", "=\"x\"\"!,\"&A1"},
      {"=SUM((A1,B1),C1)", "=SUM((A1~B1);C1)"},
      {"=(A1+B1)*2", "=(A1+B1)*2"},
      {"=SUM({1,2;3,4})", "=SUM({1;2|3;4})"},
      {"=[P.xlsx]Sheet1!B2", "='file:///work/P.xlsx'#$'Sheet1'.B2"},
      {"='[P.xlsx]gas.1'!A2*1000/B2", "='file:///work/P.xlsx'#$'gas.1'.A2*1000/B2"},
      {"='C:\\d\\[Q.xls]S 1'!A1", "='C:\\d\\Q.xls'#$'S 1'.A1"},
      {"=[Q.xls]S!A1:B2", "='Q.xls'#$'S'.A1:B2"},
      {"=_xlfn.STDEV.S(A1:A3)", "=_xlfn.STDEV.S(A1:A3)"},
      {"plain, text", "plain, text"},
      {"", ""},
  };
  for (const FormulaCase& c : cases)
    EXPECT_EQ(ExcelFormulaToCalc(c.excel, OpenBooks), c.calc) << c.excel;
}

TEST(ExcelFormulaToCalc, WithoutResolverBookNamesStayAsWritten) {
  EXPECT_EQ(ExcelFormulaToCalc("=[P.xlsx]Sheet1!B2"), "='P.xlsx'#$'Sheet1'.B2");
}

TEST(ExcelFormulaToCalc, UnbalancedTextDoesNotRunAway) {
  EXPECT_EQ(ExcelFormulaToCalc("=\"open"), "=\"open");
  EXPECT_EQ(ExcelFormulaToCalc("='open"), "='open");
  EXPECT_EQ(ExcelFormulaToCalc("=[P.xlsx"), "=[P.xlsx");
  // The surplus parentheses leave no call open, so the last comma comes out as ~ and not as ;.
  EXPECT_EQ(ExcelFormulaToCalc("=SUM(A1,B1))),"), "=SUM(A1;B1)))~");
}

}  // namespace
}  // namespace kelmor
