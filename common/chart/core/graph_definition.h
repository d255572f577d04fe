// The graph definition behind the "Graphic Variables" dialog: which source-table column
// is X and which columns are the curves of each of the eight Y axes (ten per axis),
// the assignment tables built from it, and the graph definition sections of documents
// ("[GB1]".."[GB8]", "[X]", "[Assign]" and the document form of "[Graphic]").
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/chart/core/chart_assignment.h"
#include "common/chart/core/chart_model.h"
#include "common/chart/core/graphic_section.h"
#include "common/data/settings_file.h"
#include "common/data/string_grid.h"

namespace kelmor {

inline constexpr int kGraphTabCount = 8;
// Warning of an "[Assign]" column outside 0..kMaxSourceColumn; the entry is left out.
inline constexpr int kMsgColumnOutside = 246;
inline constexpr int kMaxTabRows = 10;

// One tab: its name and the grid of its curves, row k defining curve 10 (tab - 1) + k.
struct TGrfVarTab {
  TGrfVarTab();
  std::string Name;
  StringGrid Grid;      // "ID", "Variable", "Record Field" (the source column as decimal text)
  int SelectedRow = 0;  // the row last selected, 0 none
};

// What applying the definition asks of the chart window beyond the tables and axes.
struct AppliedDefinition {
  int Mask = 0;  // bit n-1: Yn has curves
  std::array<bool, kAxisCount> TabHasRows{};
  std::vector<std::pair<int, std::string>> DefinedCurves;  // curve, caption
  std::vector<int> HiddenCurves;
};

class TGrfDefinition {
 public:
  enum Column { IdColumn = 0, VariableColumn = 1, FieldColumn = 2 };
  enum class AddResult { Added, Nothing, Full };

  TGrfDefinition();

  TGrfVarTab& Tab(int n) { return tabs_[n - 1]; }  // n 1..8
  const TGrfVarTab& Tab(int n) const { return tabs_[n - 1]; }

  // The variable choice CBY and the X choice CBX: the source headers and the chosen index.
  std::vector<std::string> YItems, XItems;
  int YIndex = -1, XIndex = -1;
  bool TimeVisible = true;  // "[Time]"
  bool TimeChecked = false;
  std::string CaptionEdit;  // "Graphic Title"
  std::string XvarEdit;     // "X-Description"
  // The titled quantity ("P [bar]") of a record quantity whose meaning only the program
  // knows and that can change after the definition; empty for every other quantity.
  std::function<std::string(std::string_view quantity)> ProgramQuantityTitle;

  // The rows up to the first empty "Record Field".
  int DefinedRows(int tab) const;
  // "Add  ->": the chosen variable into the first free row of the tab.
  AddResult AddVariable(int tab);
  // "Assign <-": the chosen variable into the selected row; the status text.
  std::string AssignVariable(int tab);
  // A cell of a data row selected: the row is remembered; the status text.
  std::string SelectRow(int tab, int row);
  // The variable a "Record Field" text points to, "?" outside the list.
  std::string VariableOfField(const std::string& field) const;
  // "Del Selection": the remembered row deleted and the rows renumbered; the row number.
  int DeleteSelection(int tab);
  // "Delete All".
  void DeleteAll(int tab);
  // Numbers the rows 1, 2, ... up to the first empty "Record Field"; their number.
  int ResequenceRows(int tab);
  // Every grid back to its header and one empty row.
  void EmptyGrids();

  // Both choices from row 0 of the source (trimmed; "C" for an empty header of column 0,
  // "[undef]" for other empty ones); the edits from the chart's caption and X description.
  void LoadColumnNames(const StringGrid& source, const TGrfChart& chart);

  // Builds the assignment tables and sets the axes, titles, caption and time unit of the
  // chart; the window then defines and hides the curves and arranges the axis boxes.
  AppliedDefinition ApplyDefinition(TGrfAssignTables& tables, TGrfChart& chart);
  // The included axes whose title is only a placeholder ("Y1", as a document saves an
  // unnamed axis) or one titled from their curves before titled with the quantity and
  // unit of their curves again; a title the user wrote stays.
  void TitleAxes(TGrfChart& chart);

  // The graphic variables reset when a system closes.
  void ResetDefinition(TGrfAssignTables& tables, TGrfChart& chart);

  // Re-numbering after the record columns moved: the first row whose field is Column gets
  // "+" + RecordId (message 242); RecordId < 0 lists message 245; 0 does nothing. True
  // when such a row exists.
  bool MarkRecordField(int column, int record_id);
  void ClearRecordMarks();
  // The X column found again by its name (message 265 when it is gone).
  void SelectXColumn(TGrfAssignTables& tables);
  // "Variable" of every defined row := the header of its column; the X title := the chosen
  // X item. The captions for the curve boxes.
  std::vector<std::pair<int, std::string>> RefreshCurveNames(const StringGrid& source,
                                                             TGrfChart& chart);

  // Appends the four section groups. Writing "[X]" settles the time unit as documents
  // keep it (-1 without "[Time]", 0 with it unchecked).
  void WriteGraphDefinition(const TGrfAssignTables& tables, TGrfChart& chart,
                            const GraphicViewSettings& view, const GraphicSectionScope& scope,
                            std::vector<std::string>& lines) const;
  // Reads the sections from the loaded settings text; the caller applies them next. An
  // "[Assign]" column outside 0..kMaxSourceColumn is left out with warning 246.
  void ReadGraphDefinition(SettingsFile& settings, const StringGrid& source,
                           TGrfAssignTables& tables, TGrfChart& chart);

 private:
  std::string AxisTitle(const TGrfVarTab& tab) const;

  std::array<TGrfVarTab, kGraphTabCount> tabs_;
  // The title each axis last got from its curves: the program's quantity may mean
  // something else by now.
  std::array<std::string, kAxisCount> derived_titles_;
};

}  // namespace kelmor
