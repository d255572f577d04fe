// Brantel's monitoring: the record definition and the record row of every successful
// calculation, the chart that follows the record table, and the calculation by
// variation. Binds the main window's entries for them at start-up; the windows are the
// program's (Record Variables, record table, chart and its dialogs, variation dialog).
// Its code is split by concern: eql_monitoring.cpp (records), eql_monitoring_chart.cpp,
// eql_monitoring_variation.cpp.
#pragma once

#include <QRect>
#include <optional>

#include <string>

#include "equilibrium/document/eql_variation.h"
#include "equilibrium/program/eql_record_values.h"

namespace kelmor {

class BrantelProgram;

class EqlMonitoring {
 public:
  explicit EqlMonitoring(BrantelProgram& program);

  // ---- records ----
  // The Record Variables dialog prepared and shown modally; true after "Accept".
  bool RecordVariables();
  // A record row after a successful calculation, when a record variable is defined.
  void AppendRecord();
  // The results the record values are made from.
  RecordSources Sources() const;
  RecordPhase PhaseOf(int slot) const;
  // When the chart's X is a record column: the records sorted by it and the chart drawn
  // anew from all of them.
  void SortRecordsAndRedraw();

  // ---- chart (eql_monitoring_chart.cpp) ----
  // Set-up: the chart's hooks, its commands bound to the program, its first layout.
  void BindChart();
  void ShowGraphic();
  // An empty chart waits for the "Graphic" command; a document's curves show at once.
  void ShowGraphicWithCurves(bool hide_empty);
  void GraphicVariables();
  // Row > 0: the newest record becomes a point; else all points anew.
  void UpdateGraphicFromRecords(int row);
  void RemapChartColumns();
  void LoadGraphicSettings();
  void SaveGraphicSettings();

  // ---- variation (eql_monitoring_variation.cpp) ----
  // System "Calculation by Variation": the dialog, the varied inputs added to the record
  // definition, the chart's X set, the run and the sorted records.
  void MnuCalcVarClick();
  // The run of the rows the dialog read: one calculation and one record per step; the
  // run ends at the first step that fails and after Cancel. The steps that succeeded.
  int RunVariation();
  // The text of a step's value into the input the variable names.
  void SetVariationInput(const TVariationVar& var, const std::string& text);

 private:
  BrantelProgram& program_;
};

}  // namespace kelmor
