// After the results of a run are in the workbook: the run is counted on its condition
// sheet (B6, limit C6), a row of chosen quantities (B12 onward) goes to the recorder sheet
// named in B11, and B10 to D10 decide which calculation follows. With formulas that follow
// the counter, a workbook becomes a process simulation of many steps.
//
// Counting: normally the counter of a run is B6 + 1, written after the results; with
// "+C" in A6 the run raised B6 before its calculation and the counter is B6 as it stands.
#pragma once

#include <functional>

#include "common/data/text_tools.h"
#include "processcalc/workbook/eql_workbook_run.h"

namespace kelmor {

// The spreadsheet's number of a point in time: days since 30 December 1899, the time of
// day as the fraction.
double SpreadsheetDayNumber(const DateTime& t);

// Reads B6 and C6 into Counter and CountLimit and writes the recorder row Counter + 1
// (and the labels into row 1 on the first run). A missing recorder sheet is warning 624;
// the chain goes on.
void WriteRecorder(EqlWorkbookRun& run, const DateTime& now = Now());

// Writes the counter (normal mode) and sets NextParameters and RepeatSame. When the
// count is exhausted and B10 "*" names a sheet of this workbook in C10, ChooseSheet gets
// that sheet's index (the main window's chooser shows it). A counter that cannot be
// written ends the chain: the same sheet would otherwise run for ever.
void ChainNext(EqlWorkbookRun& run, const std::function<void(int sheet)>& choose_sheet = {});

}  // namespace kelmor
