// The chart sections of a document or a user settings file ("[GB1]".."[GB8]", "[X]",
// "[Assign]", "[Graphic]") with the document's "[Records]" as the source table: read,
// applied, the records fed and scaled, every tool button on every axis, written back.
#include <cmath>
#include <vector>

#include "common/chart/core/chart_assignment.h"
#include "common/chart/core/graph_definition.h"
#include "common/chart/core/graphic_section.h"
#include "common/chart/core/nice_range.h"
#include "common/chart/core/record_chart_link.h"
#include "common/data/grid_files.h"
#include "fuzz/fuzz_support.h"

using namespace kelmor;

// Takes one input through the chart code in the order a program would: read the definition, apply
// it, read the graphic section, feed the records, and write the result back. The globals are reset
// first so that a run depends on its own input alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetGlobals();
  SettingsFile settings;
  if (settings.LoadSettingsFile(fuzz::InputFile(fuzz::Text(data, size))) != 1) return 0;
  StringGrid records(2, 2);
  LoadGridFromSection(records, "Records", settings);

  TGrfDefinition definition;
  TGrfAssignTables tables;
  TGrfChart chart;
  definition.ReadGraphDefinition(settings, records, tables, chart);
  // Reading fills the tabs and tables from the file, and applying builds the tables again from the
  // tabs; the count checked next is the one made here.
  definition.ApplyDefinition(tables, chart);
  fuzz::Require(tables.GrfAssignCount >= 0 && tables.GrfAssignCount <= kDrawnCurveCount,
                "at most 80 curves are assigned");

  GraphicSectionScope scope;
  scope.HasCheckBox.fill(true);
  scope.BoxChecked.fill(true);
  scope.TabVisible.fill(true);
  scope.ScaleVisible.fill(true);
  scope.FollowTimeVisible = true;
  GraphicViewSettings view;
  ReadGraphicSection(settings, "Graphic", chart, view, scope);
  for (const TGrfAxis& axis : chart.Axes)
    fuzz::Require(axis.Tiles >= 0 && axis.Tiles <= kMaxTiles, "tile counts are bounded");

  FeedChartFromRecords(chart, tables, records, 0);
  const auto extremes = GatherAxisExtremes(records, tables, chart.Axes);
  // Only axes for which the records gave extremes are scaled; the result is dropped and the chart
  // keeps its bounds.
  for (int a = 0; a < kAxisCount; ++a) {
    NiceRangeResult result;
    result.Tiles = chart.Axes[a].Tiles;
    if (extremes[a].Found) NiceRange(chart.Axes[a].Log, extremes[a].Max, extremes[a].Min, result);
  }
  // Each button once on the axis as read, then all of them in a row.
  for (int a = 0; a < kAxisCount; ++a) {
    // This copy gathers the effect of ten commands, while the copies in the loops start afresh
    // from the chart. Both command sets run on all nine entries, so the X axis gets the Y commands
    // as well.
    TGrfAxis all = chart.Axes[a];
    for (auto command : {YAxisCommand::ZoomIn, YAxisCommand::ZoomOut, YAxisCommand::Collapse,
                         YAxisCommand::Expand, YAxisCommand::MoveUp, YAxisCommand::MoveDown}) {
      TGrfAxis axis = chart.Axes[a];
      ApplyYAxisCommand(axis, command);
      ApplyYAxisCommand(all, command);
    }
    for (auto command : {XAxisCommand::Expand, XAxisCommand::Collapse, XAxisCommand::MoveLeft,
                         XAxisCommand::MoveRight}) {
      TGrfAxis axis = chart.Axes[a];
      ApplyXAxisCommand(axis, command);
      ApplyXAxisCommand(all, command);
    }
    TileStep(all);
    LinearLabelText(all.From);
    LogLabelText(all.To);
  }
  chart.RecomputeRanges();
  // A step of 9 visits curves 1, 10, 19 and so on to 82, which reaches each of the Y axes; curve
  // 82 has none and maps to axis 0. The cap of 64 points bounds the time for long tables.
  for (int point = 0; point < chart.Count() && point < 64; ++point)
    for (int curve = 1; curve <= kCurveCount; curve += 9)
      chart.MapToPlot(CurveAxis(curve), chart.PlotX(point), chart.Value(point, curve), 640, 480);

  std::vector<std::string> lines;
  definition.WriteGraphDefinition(tables, chart, view, scope, lines);
  WriteGraphicSection(settings, "Graphic", chart, view, scope);
  return 0;
}
