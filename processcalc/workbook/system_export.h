// The "Thermodynamic System" handed on: read again from the chosen condition sheet with
// its last results, and written into a new workbook that runs as a process of its own.
#pragma once

#include <string>

#include "common/sheet/workbook_writer.h"
#include "processcalc/workbook/eql_workbook_run.h"

namespace kelmor {

// The condition sheet ConditionSheetIndex and its phase sheets into the grids, inputs
// and the results columns C, D, E and H. For an equilibrium document the grids' columns 8
// and 9 are headed "T (in)" and "Comm.". False when the process or a column cannot be
// read (the messages say which).
bool ReadSystemForExport(EqlWorkbookRun& run, bool for_document);

// A new workbook: the condition sheet (named after the last one read, "Cond" without)
// and one sheet per shown phase slot, named after its tab. Precision and Iterations are
// the texts of the kernel's options for B7 and B8. Information 1688 when done; 1682 and
// false when a sheet could not be written.
bool ExportSystemToWorkbook(WorkbookWriter& writer, EqlCalculation& calc,
                            const std::string& condition_name, const std::string& precision,
                            const std::string& iterations);

}  // namespace kelmor
