/*
 * Closes a run on its condition sheet: works out the run's number, records the chosen quantities
 * and decides what runs next. WriteRecorder must come before ChainNext, since it sets the Counter
 * and CountLimit that ChainNext compares and writes back. What follows is handed on through the
 * run itself, either as a flag to repeat the same sheet or as a parameter string for another one.
 * With both cleared, the chain has ended.
 */
#include "processcalc/workbook/recorder_chain.h"

#include <chrono>

#include "common/data/message_log.h"
#include "equilibrium/workbook/condition_cells.h"
#include "equilibrium/workbook/condition_sheet.h"

namespace kelmor {

namespace {

constexpr int kRecorderLabelRow = 1;

std::vector<std::string> ReadRow(SpreadsheetSession& xls, int sheet, int row, int first_col, int last_col,
                                 bool texts, bool& ok) {
  std::vector<std::string> cells;
  const int read = texts ? xls.ReadRowTexts(sheet, row, first_col, last_col, cells)
                         : xls.ReadRowValues(sheet, row, first_col, last_col, cells);
  ok = read >= 0;
  // Pads a short or failed read with empty strings, so callers may index the whole requested range
  // without a check.
  cells.resize(static_cast<size_t>(last_col - first_col + 1));
  return cells;
}

// "t" becomes the time of the run; numbers written with a decimal comma get a point.
void PrepareValues(std::vector<std::string>& values, bool decimal_comma, const DateTime& now) {
  for (std::string& value : values) {
    if (value == kTimeMark) {
      value = FloatToText(SpreadsheetDayNumber(now));
      if (!decimal_comma) return;
      continue;
    }
    double x = 0;
    // Only text that reads as a number is changed: "1,5" becomes "1.5", while a label with a comma
    // keeps it.
    if (decimal_comma && TryTextToFloat(value, x)) {
      const size_t comma = value.find(',');
      if (comma != std::string::npos) value[comma] = '.';
    }
  }
}

}  // namespace

double SpreadsheetDayNumber(const DateTime& t) {
  using namespace std::chrono;
  const sys_days day = year_month_day(year(t.year), month(static_cast<unsigned>(t.month)),
                                      std::chrono::day(static_cast<unsigned>(t.day)));
  // Counted from this day, 1 January 1900 is 2, and noon of that day is 2.5.
  const sys_days epoch = year_month_day(year(1899), December, std::chrono::day(30));
  const double seconds = t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
  return static_cast<double>((day - epoch).count()) + seconds / 86400.0;
}

void WriteRecorder(EqlWorkbookRun& run, const DateTime& now) {
  SpreadsheetSession& xls = run.Xls;
  const int condition = run.ConditionSheetIndex;
  bool ok = true;
  const std::vector<std::string> count =
      ReadRow(xls, condition, kCountRow, kValueColumn, kResultColumn, false, ok);
  // With 4 in B6 this run is number 5, or number 4 when PlusCount is set.
  run.Counter = TextToInt(count[0]) + (run.PlusCount ? 0 : 1);
  run.CountLimit = TextToInt(count[1]);
  // The counter and its limit are set before this exit because ChainNext needs them even when
  // nothing is recorded.
  if (run.RecorderRow == 0) return;

  const std::vector<std::string> recorder =
      ReadRow(xls, condition, kRecorderRow, kValueColumn, kResultColumn, true, ok);
  const std::string& name = recorder[0];
  if (name.empty()) return;
  const int sheet = xls.FindWorksheet(name);
  if (sheet < 1) {
    AplMsg().AddMessage(mlWarning, 624, name + " is not found to record");
    return;
  }
  // Row 1 holds the labels: a counter below 1 would write over them.
  if (run.Counter < 1) {
    AplMsg().AddMessage(
        mlWarning, 626,
        name + ": counter " + std::to_string(run.Counter) + " below 1, not recorded");
    return;
  }
  const int last = RecorderLastRow(recorder[1]);
  RecorderLists lists = ReadRecorderLists(xls, condition, last);
  // The labels are written for run 1 only; values go one row below the counter, so run 1 fills row
  // 2 and run 5 row 6.
  if (run.Counter == 1) xls.WriteRowList(sheet, kRecorderLabelRow, 1, lists.LabelRow());
  PrepareValues(lists.Values, xls.DecimalComma, now);
  // With a last row given, empty values are skipped, so what already stands in those cells of the
  // recorder sheet is kept. Otherwise the list is written as it is.
  if (last > 0)
    xls.WriteRowListSkipEmpty(sheet, run.Counter + 1, 1, lists.Values);
  else
    xls.WriteRowList(sheet, run.Counter + 1, 1, lists.Values);
}

void ChainNext(EqlWorkbookRun& run, const std::function<void(int sheet)>& choose_sheet) {
  SpreadsheetSession& xls = run.Xls;
  // Both fields are cleared together, since either one left from the previous step would ask for
  // another run.
  auto end_chain = [&run] {
    run.NextParameters.clear();
    run.RepeatSame = false;
  };
  if (run.ReadOnlyRun) return end_chain();
  const int condition = run.ConditionSheetIndex;
  // With PlusCount the sheet already holds this run's number, so nothing is written.
  if (!run.PlusCount &&
      !xls.WriteCell(condition, kCountRow, kValueColumn, std::to_string(run.Counter)))
    return end_chain();

  bool ok = true;
  const std::vector<std::string> following =
      ReadRow(xls, condition, run.FollowingRow, kValueColumn, kSwitchColumn, false, ok);
  if (!ok) return end_chain();
  const std::string& book = following[0];
  const std::string& sheet = following[1];
  const std::string& switches = following[2];

  // With a limit of 3 and normal counting, run 3 still starts a successor and run 4 ends here.
  // With PlusCount the equality test below already stops at run 3.
  if (run.CountLimit < run.Counter) {
    if (IsThisOne(book) && !sheet.empty() && choose_sheet) {
      const int index = xls.FindWorksheet(sheet);
      if (index > 0) choose_sheet(index);
    }
    return end_chain();
  }
  if (run.PlusCount && run.Counter == run.CountLimit) return end_chain();
  if (sheet.empty()) return end_chain();

  // When both cells mean the current book and sheet, the flag alone asks for the repeat and no
  // parameter string is built.
  run.RepeatSame = IsThisOne(book) && IsThisOne(sheet);
  if (run.RepeatSame) return;
  // "*" is the current workbook's own path: the "-x:" text may be relative to another
  // folder than the workbook's.
  const std::string path = xls.ResolveBookPath(IsThisOne(book) ? std::string(kThisOne) : book);
  const std::string current_sheet =
      run.ProcessSheets.empty() ? std::string() : run.ProcessSheets[0];
  // "-x:" must come first: the parser does not end a value at "-x:", so a workbook placed later
  // would be swallowed by the value before it. The extra switches go last for the same reason,
  // behind a complete book and sheet.
  run.NextParameters =
      "-x:" + path + " -c:" + (IsThisOne(sheet) ? current_sheet : sheet) + " " + switches;
}

}  // namespace kelmor
