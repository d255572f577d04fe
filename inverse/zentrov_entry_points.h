// The commands of Zentrov's main window whose work is done by other units: the
// document, the calculation, records and variation, the workbook export and the system
// matrix. Each unit binds its entries at start-up and then calls
// TZentrovMainWnd::RefreshEntryPoints; a command whose entry is not bound stays
// disabled, so it can never look as if it had done its work.
#pragma once

#include <functional>
#include <string>

namespace kelmor {

class StringGrid;

struct ZentrovEntryPoints {
  // ---- documents ----
  // 1 when the document was read; 0 when not (the reader reports why).
  std::function<int(const std::string& path)> OpenSystemFile;
  // 1 when the document was written; 0 or below when not (a failed write must not
  // count as saved, or the question before closing would drop the system).
  std::function<int(const std::string& path)> SaveSystemFile;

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
