// "To LibreOffice Calc" of the inverse calculator: the inverse system as a process workbook for
// an inverse run ("zvr" in A1 of the condition sheet), so that the process calculator
// runs it. One condition sheet, then one sheet per reference phase that holds compounds.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/data/string_grid.h"
#include "common/sheet/workbook_writer.h"
#include "equilibrium/workbook/new_process_workbook.h"

namespace kelmor {

struct InverseExportInput {
  std::string DocumentPath;  // names the condition sheet; "Conditions" without
  std::string LabelT;        // "T[ C ]" or "T[ K ]"
  std::string TemperatureText;
  std::string LabelPV;  // "P [bar]"
  std::string PressureText;
  std::array<const StringGrid*, 3> Phases{};  // gas, liquid, solid; null for none
};

// The condition sheet first (named after the document), then the exported phases in the
// order gas, liquid, solid. A phase is exported when its first compound name is not empty;
// its sheet is the grid with the phase tag in A1 and a last row "EOT".
std::vector<NewProcessSheet> InverseExportSheets(const InverseExportInput& input);

// Information 1297 first; the workbook, then every sheet (a sheet that fails is
// reported by the writer and the next one follows); 1373 at the end when all went. False when no
// workbook could be made or a sheet was not written.
bool ExportInverseSystem(WorkbookWriter& writer, const InverseExportInput& input);

}  // namespace kelmor
