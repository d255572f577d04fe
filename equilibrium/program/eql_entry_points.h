// The commands of the main window and the phase windows whose work is done by other
// units of Brantel: the calculation, the document, records and variation, the chart,
// the element balance, the activity coefficients, the workbook export and the phase
// data commands. Each unit binds its entries at start-up and then calls
// TEqlMainWnd::RefreshEntryPoints; a command whose entry is not bound stays disabled,
// so it can never look as if it had done its work.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/ui/document_main_window.h"

namespace kelmor {

// The document's reader and writer are DocumentFileEntries'.
struct EqlEntryPoints : DocumentFileEntries {
  // File "To LibreOffice Calc".
  std::function<void()> ExportToWorkbook;

  // ---- calculation ----
  // "Calculation"; the same button cancels while the main window's State.Calculating.
  std::function<void()> Calculation;
  std::function<void()> CancelCalculation;
  // "Calculation by Variation".
  std::function<void()> CalculationByVariation;
  // The results of the last calculation written into the slot's grid again (after a
  // change of its output or concentration unit).
  std::function<void(int slot)> WritePhaseResults;
  // The system was closed: no results, sums or notes of the last calculation stand.
  std::function<void()> ForgetResults;
  // The pressure [bar] (mode 0) or the volume [m³] of gas slot Mode of the last result.
  std::function<std::optional<double>(int pv_mode)> LastResultPV;

  // ---- records ----
  // The Record Variables dialog, also the record table's "Field Def."; true after
  // "Accept".
  std::function<bool()> RecordVariables;
  // Whether a record address asks for element values (the driver then sums them).
  std::function<bool()> RecordsElementValues;
  // The record addresses checked against the substances of the phase grids.
  std::function<void()> CheckSubstanceAddresses;
  // The system was closed: records, record definition and variation rows forgotten.
  std::function<void()> ResetRecords;
  // The system was closed: the chart's graph definition forgotten.
  std::function<void()> ResetGraphDefinition;

  // ---- chart ----
  std::function<void()> GraphicVariables;  // the Graphic Variables dialog
  // Set-up of the chart after the phase windows: axes, layout, first drawing.
  std::function<void()> InitGraphic;
  std::function<void()> ShowGraphic;       // the chart window in front
  // The chart window shown where curves are defined; with HideEmpty hidden where none are.
  std::function<void(bool hide_empty)> ShowGraphicWithCurves;
  // The record table changed: Row > 0 adds the newest record, else all points anew.
  std::function<void(int row)> GraphicFromRecords;
  std::function<void(bool auto_size)> GraphicAutoFit;
  // The record definition changed: the chart's bindings renumbered.
  std::function<void()> RemapChartColumns;
  // Section "Graphic" of the user settings text read and written; the chart's tool bar
  // following "Tool Bars".
  std::function<void()> LoadGraphicSettings;
  std::function<void()> SaveGraphicSettings;
  std::function<void(bool shown)> ShowGraphicToolBar;
  // The constant pressure or volume chosen: axes titled from their curves follow it.
  std::function<void()> TitleGraphicAxes;

  // ---- other windows ----
  std::function<void()> ElementBalance;        // Monitoring "Elementar Balance"
  std::function<void()> CloseElementBalance;   // before the element or compound choice
  std::function<void()> ActivityCoefficients;  // the activity-coefficient window

  // ---- phase window data commands ----
  std::function<void(int slot, int target_slot)> CopyToPhase;
  // Mode 0 replace the phase, 1 add to existing substances only, 2 add all.
  std::function<void(int slot, int mode)> ImportFromFile;
  std::function<void(int slot)> InsertFromClipboard;
  // "Set": every row of the column := Value; Ctrl+R in the edit: the reacting fraction.
  std::function<void(int slot, int col, const std::string& value)> SetColumn;
  std::function<void(int slot)> UndoSetColumn;
  std::function<void(int slot, const std::string& value)> SetReactingFraction;
  // "Set in last column ->": slot 0 for all phases.
  std::function<void(int slot, int kind)> SetCommentColumn;
  // "to Record".
  std::function<void(int slot, int col, int row)> RecordCell;
};

}  // namespace kelmor
