// An equilibrium system written into a new process workbook of the equilibrium kind, so
// that the process calculator can run the same system: a condition sheet named after the
// document, then one sheet per phase window in slot order, each named by its window's
// caption made a valid, distinct sheet name (row 4 of the condition sheet names them
// alike). The phase grids are copied, never changed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/data/string_grid.h"
#include "common/sheet/workbook_writer.h"
#include "equilibrium/workbook/condition_sheet.h"

namespace kelmor {

struct EqlExportPhase {
  int Slot = 1;
  std::string Caption;               // the phase window's caption
  const StringGrid* Grid = nullptr;  // must be set
};

struct EqlExportSystem {
  std::string DocumentPath;  // empty for a system never saved
  ExportConditions Conditions;
  std::vector<EqlExportPhase> Phases;  // every slot with a phase window, in slot order
};

enum class EqlExportResult { NoWorkbook, SheetFailed, Done };

// Information 1297 first (then Pump lets the note show), 1373 at the end only when every
// sheet was written; the writer reports its own failures (1047, 1053). A failed phase
// sheet ends the export; a failed condition sheet does not.
EqlExportResult ExportEqlSystem(WorkbookWriter& writer, const EqlExportSystem& system,
                                const std::function<void()>& pump = {});

}  // namespace kelmor
