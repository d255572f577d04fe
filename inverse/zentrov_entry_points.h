// The commands of Zentrov's main window whose work is done by other units: the
// document, the calculation, records and variation, the workbook export and the system
// matrix. Each unit binds its entries at start-up and then calls
// TZentrovMainWnd::RefreshEntryPoints; a command whose entry is not bound stays
// disabled, so it can never look as if it had done its work.
#pragma once

#include <functional>
#include <string>

#include "common/ui/document_main_window.h"

namespace kelmor {

class StringGrid;

// The document's reader and writer are DocumentFileEntries'.
struct ZentrovEntryPoints : DocumentFileEntries {
  // ---- calculation ----
  // System "Calculation by Variation": the dialog, the run and the sorted records.
  std::function<void()> CalculationByVariation;

  // ---- records ----
  // The Record Variables dialog prepared and shown modally; true after "Accept".
  std::function<bool()> RecordVariables;
  // A successful calculation: its record row appended to the record table.
  std::function<void()> AppendRecord;
  // The record definition grid: ID, description, address; null when there is none.
  std::function<const StringGrid*()> RecordDefinition;
  // A compound's record variable re-addressed by its name (definition row, KK, RR, CC,
  // WW of its address).
  std::function<void(int row, int kind, int grid_row, int column, int phase)>
      RelocateSubstanceAddress;
  // The system was closed: the record definitions cleared.
  std::function<void()> ResetRecords;
  // The system was closed: the variation grid emptied from row 1 and set to two rows.
  std::function<void()> ClearVariation;
};

}  // namespace kelmor
