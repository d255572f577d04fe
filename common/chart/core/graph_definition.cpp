/*
 * Keeps the user's choice of which record column each curve draws, and carries it between the
 * settings file, the tab grids, the assignment tables and the chart. Row r of tab n stands for
 * curve 10 (n - 1) + r; row 0 holds the headers. Edits change the grids only, and ApplyDefinition
 * then rebuilds the tables and the axes from them. Writing takes the names from the grids but the
 * columns from the tables, so edits have to be applied before a write for the two to agree.
 */
#include "common/chart/core/graph_definition.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "common/data/grid_operations.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

bool IsBlank(const std::string& text) {
  return TrimView(text).empty();
}

// An "[Assign]" column of a document: true within 0..kMaxSourceColumn; beyond, warning
// 246 (the entry is left out; a column from a damaged file once sized a table of 8 GB).
bool AssignedColumn(const SettingsFile& settings, int curve, int column) {
  if (column >= 0 && column <= kMaxSourceColumn) return true;
  // ReadValue looks in the section read last, so the caller must have "[Assign]" current for the
  // message to quote the right entry.
  AplMsg().AddMessage(mlWarning, kMsgColumnOutside,
                      "[Assign] " + TwoDigits(curve) + "=" + settings.ReadValue(TwoDigits(curve)) +
                          ": column outside 0.." + std::to_string(kMaxSourceColumn) +
                          (curve == 0 ? ", X column kept" : ", curve left undefined"));
  return false;
}

void SetHeaders(StringGrid& grid) {
  grid.SetCell(TGrfDefinition::IdColumn, 0, "ID");
  grid.SetCell(TGrfDefinition::VariableColumn, 0, "Variable");
  grid.SetCell(TGrfDefinition::FieldColumn, 0, "Record Field");
}

}  // namespace

// Two rows are the least a tab has: the headers and one empty row.
TGrfVarTab::TGrfVarTab() : Grid(3, 2) {
  SetHeaders(Grid);
  Grid.SetColWidth(TGrfDefinition::IdColumn, 29);
  Grid.SetColWidth(TGrfDefinition::VariableColumn, 256);
  Grid.SetColWidth(TGrfDefinition::FieldColumn, 24);
}

// These names count as placeholders, so an axis can still take its title from the quantity of its
// curves.
TGrfDefinition::TGrfDefinition() {
  for (int n = 1; n <= kGraphTabCount; ++n) Tab(n).Name = "Y" + std::to_string(n);
}

// Counts up to the first empty field, so rows after a gap are left out: with fields in rows 1 and
// 3 the result is 1.
int TGrfDefinition::DefinedRows(int tab) const {
  const StringGrid& grid = Tab(tab).Grid;
  int rows = 0;
  while (rows + 1 < grid.RowCount() && !grid.Cell(FieldColumn, rows + 1).empty()) ++rows;
  return rows;
}

// Writes to the first row without a field, so a gap is filled before the list grows: with rows 1
// and 3 taken the variable goes to row 2. Nothing is changed when no column is chosen or the tab
// is full.
TGrfDefinition::AddResult TGrfDefinition::AddVariable(int tab) {
  if (YIndex < 0 || YIndex >= static_cast<int>(YItems.size())) return AddResult::Nothing;
  TGrfVarTab& t = Tab(tab);
  const int row = DefinedRows(tab) + 1;
  if (row > kMaxTabRows) return AddResult::Full;
  if (t.Grid.RowCount() <= row) t.Grid.SetRowCount(row + 1);
  t.Grid.SetCell(IdColumn, row, std::to_string(row));
  t.Grid.SetCell(VariableColumn, row, YItems[YIndex]);
  t.Grid.SetCell(FieldColumn, row, std::to_string(YIndex));
  // A reset leaves the tab names empty; the first variable then names tab 3 "G3". A name of one
  // blank is not empty and stays.
  if (row == 1 && t.Name.empty()) t.Name = "G" + std::to_string(tab);
  return AddResult::Added;
}

// A field is a position in YItems, so the answer holds for the columns loaded last. Text that is
// no number, or a number outside the list, gives "?".
std::string TGrfDefinition::VariableOfField(const std::string& field) const {
  int index = -1;
  if (!TryTextToInt(field, index) || index < 0 || index >= static_cast<int>(YItems.size()))
    return "?";
  return YItems[index];
}

// Redirects the selected row to the chosen column and returns its name, or "?" with nothing
// changed when no column or no valid row is selected. Row 0 is refused, as it holds the headers.
std::string TGrfDefinition::AssignVariable(int tab) {
  TGrfVarTab& t = Tab(tab);
  const bool chosen = YIndex >= 0 && YIndex < static_cast<int>(YItems.size());
  if (!chosen || t.SelectedRow < 1 || t.SelectedRow >= t.Grid.RowCount()) return "?";
  t.Grid.SetCell(FieldColumn, t.SelectedRow, std::to_string(YIndex));
  // The row names the column it now draws, so that its curve is captioned right.
  t.Grid.SetCell(VariableColumn, t.SelectedRow, YItems[YIndex]);
  return YItems[YIndex];
}

// A row outside the grid gives an empty text and leaves the earlier selection in place.
std::string TGrfDefinition::SelectRow(int tab, int row) {
  TGrfVarTab& t = Tab(tab);
  if (row < 1 || row >= t.Grid.RowCount()) return {};
  t.SelectedRow = row;
  return VariableOfField(t.Grid.Cell(FieldColumn, row));
}

// Returns the number of the deleted row, or 0 when DeleteRow refuses. SelectedRow keeps its
// number, and the IDs are counted anew to close the gap.
int TGrfDefinition::DeleteSelection(int tab) {
  TGrfVarTab& t = Tab(tab);
  const int row = t.SelectedRow;
  if (DeleteRow(row, t.Grid) < 0) return 0;
  ResequenceRows(tab);
  return row;
}

void TGrfDefinition::DeleteAll(int tab) {
  StringGrid& grid = Tab(tab).Grid;
  ClearCellsFrom(1, 1, grid);
  grid.SetRowCount(2);
  // The clearing above starts at column 1, so the ID of the row that remains is emptied by itself.
  grid.SetCell(IdColumn, 1, "");
  Tab(tab).SelectedRow = 0;
}

int TGrfDefinition::ResequenceRows(int tab) {
  StringGrid& grid = Tab(tab).Grid;
  const int rows = DefinedRows(tab);
  for (int r = 1; r <= rows; ++r) grid.SetCell(IdColumn, r, std::to_string(r));
  return rows;
}

// Clears from column 0, the IDs included, but keeps the headers and the tab names.
void TGrfDefinition::EmptyGrids() {
  for (int n = 1; n <= kGraphTabCount; ++n) {
    StringGrid& grid = Tab(n).Grid;
    ClearCellsFrom(0, 1, grid);
    grid.SetRowCount(2);
    Tab(n).SelectedRow = 0;
  }
}

void TGrfDefinition::LoadColumnNames(const StringGrid& source, const TGrfChart& chart) {
  CaptionEdit = chart.Caption;
  XvarEdit = chart.XDescription;
  std::vector<std::string> items;
  for (int c = 0; c < source.ColCount(); ++c) {
    std::string header = Trim(source.Cell(c, 0));
    // A column without a header still gets an entry, because the position in the list is the
    // column number that the fields store.
    if (header.empty()) header = c == 0 ? "C" : "[undef]";
    items.push_back(std::move(header));
  }
  const int count = static_cast<int>(items.size());
  XItems = items;
  YItems = std::move(items);
  // A choice that still fits the new columns is kept. Otherwise X takes the first column and Y the
  // second; with one column both are 0, with none both are -1.
  if (XIndex < 0 || XIndex >= count) XIndex = count > 0 ? 0 : -1;
  if (YIndex < 0 || YIndex >= count) YIndex = count >= 2 ? 1 : count - 1;
}

namespace {

// The unit of a record quantity that names none: the bare columns of the phase grids
// (amounts in mol, fugacities in bar), the values derived from them, the elements'
// shares and the phases' sums; empty for a quantity not listed.
std::string_view UnitOfQuantity(std::string_view quantity) {
  // Names are compared exactly, upper and lower case included, so "F" finds no unit although "f"
  // does.
  static constexpr std::pair<std::string_view, std::string_view> kUnits[] = {
      {"in", "mol"},         {"out", "mol"},       {"x", "-"},         {"w", "-"},
      {"w%", "%"},           {"f", "bar"},         {"a", "-"},         {"f.c.", "-"},
      {"a.c.", "-"},         {"Rel.", "-"},        {"f/x", "bar"},     {"f/w", "bar"},
      {"a/x", "-"},          {"a/w", "-"},         {"n/f", "mol/bar"}, {"n/a", "mol"},
      {"w. ratio", "-"},     {"w. %", "%"},        {"m. rel.", "-"},   {"m. rel. %", "%"},
      {"Lagrange Coeff.", "-"}, {"Summ Fug.", "bar"}, {"Summ Act.", "-"}, {"1/T", "1/K"}};
  for (const auto& [name, unit] : kUnits)
    if (quantity == name) return unit;
  return {};
}

// The quantity of a record variable with its unit: "CO2 (g) | f - Flame gas" is a
// substance's f [bar], "n [mol] | Flame gas(all)" a phase's n [mol], "C | w. % - Flame gas"
// an element's w. % [%]; the whole variable when it has no quantity part.
std::string QuantityOfVariable(
    std::string_view variable,
    const std::function<std::string(std::string_view)>& program_title = nullptr) {
  std::string_view quantity = TrimView(variable);
  // Only a name with a bar is taken apart; without one, a " - " stays part of the quantity.
  if (const size_t bar = quantity.find('|'); bar != std::string_view::npos) {
    const std::string_view item = TrimView(quantity.substr(bar + 1));
    if (item.ends_with("(all)")) {
      quantity = quantity.substr(0, bar);
    } else {
      quantity = item;
      // The blanks around the dash are part of the search, so a hyphen inside a word does not cut
      // the quantity.
      if (const size_t dash = quantity.find(" - "); dash != std::string_view::npos)
        quantity = quantity.substr(0, dash);
    }
  }
  quantity = TrimView(quantity);
  // A title from the program wins over the unit table; an empty one means that it knows none, and
  // the table is asked.
  if (program_title)
    if (std::string titled = program_title(quantity); !titled.empty()) return titled;
  const std::string_view unit = UnitOfQuantity(quantity);
  if (unit.empty()) return std::string(quantity);
  return std::string(quantity) + " [" + std::string(unit) + "]";
}

// The title of a tab's axis: its name, or where the name is only a placeholder ("Y3"),
// the quantity all its curves share.
bool IsPlaceholder(std::string_view title) {
  // "Y3", "G3" and a blank name qualify, "Y9" and "Y10" do not. The size test comes before name[1]
  // is read.
  const std::string_view name = TrimView(title);
  return name.empty() || ((name[0] == 'Y' || name[0] == 'G') && name.size() == 2 &&
                          name[1] >= '1' && name[1] <= '8');
}

std::string AxisTitle(const TGrfVarTab& tab,
                      const std::function<std::string(std::string_view)>& program_title) {
  // A name given by the user is returned as it stands. Else "CO2 (g) | f - Gas" and "H2O (g) | f -
  // Gas" both come to "f [bar]", which, with no title from the program, becomes the title; one
  // more row with another quantity brings back the tab's name.
  if (!IsPlaceholder(tab.Name)) return tab.Name;
  std::string common;
  for (int r = 1; r < tab.Grid.RowCount() && r <= kMaxTabRows; ++r) {
    if (IsBlank(tab.Grid.Cell(TGrfDefinition::FieldColumn, r))) continue;
    const std::string quantity =
        QuantityOfVariable(tab.Grid.Cell(TGrfDefinition::VariableColumn, r), program_title);
    if (quantity.empty() || (!common.empty() && quantity != common)) return tab.Name;
    common = quantity;
  }
  return common.empty() ? tab.Name : common;
}

}  // namespace

std::string TGrfDefinition::AxisTitle(const TGrfVarTab& tab) const {
  // The qualifier is needed: inside the class the member of the same name hides the free function.
  return kelmor::AxisTitle(tab, ProgramQuantityTitle);
}

// Rebuilds the assignments from the tabs and returns what the window has to show: hidden curves,
// defined curves with captions, and a mask of the used axes.
AppliedDefinition TGrfDefinition::ApplyDefinition(TGrfAssignTables& tables, TGrfChart& chart) {
  AppliedDefinition applied;
  tables.SetXColumn(0);
  tables.GrfAssignCurve[0] = 0;
  tables.SetColumnAxis(0, 0);
  // Entries of a longer definition before this one would otherwise remain behind the new count.
  for (int k = 1; k < TGrfAssignTables::kEntries; ++k) tables.GrfAssignColumn[k] = -1;
  if (!XItems.empty() && XIndex >= 0 && XIndex < static_cast<int>(XItems.size())) {
    tables.SetXColumn(XIndex);
    tables.SetColumnAxis(XIndex, 0);
    // With time checked the X title and the stored column name are left alone, although the column
    // itself is set.
    if (!TimeChecked) {
      chart.Axes[0].Title = XItems[XIndex];
      tables.GrfXColumnName = XItems[XIndex];
    }
  }

  tables.GrfAssignCount = 0;
  for (int n = 1; n <= kGraphTabCount; ++n) {
    TGrfVarTab& t = Tab(n);
    const int last_row = std::min(kMaxTabRows, t.Grid.RowCount() - 1);
    bool has_rows = false;
    for (int r = 1; r <= kMaxTabRows; ++r) {
      const int curve = kCurvesPerAxis * (n - 1) + r;
      // Every row without a field hides its curve; rows are not always consecutive
      // (a document may define curve 3 without curve 2).
      if (r > last_row || IsBlank(t.Grid.Cell(FieldColumn, r))) {
        applied.HiddenCurves.push_back(curve);
        continue;
      }
      has_rows = true;
      const int column = TextToInt(t.Grid.Cell(FieldColumn, r));
      // Entries run on without gaps across the tabs while curve numbers may skip: curves 1 and 3
      // take entries 1 and 2.
      const int k = ++tables.GrfAssignCount;
      tables.GrfAssignColumn[k] = column;
      tables.GrfAssignCurve[k] = curve;
      tables.SetColumnAxis(column, n);
      applied.DefinedCurves.emplace_back(curve, t.Grid.Cell(VariableColumn, r));
    }
    applied.TabHasRows[n] = has_rows;
    // An axis without curves is switched off but keeps its title and bounds.
    if (!has_rows) {
      chart.Axes[n].Include = false;
      continue;
    }
    if (t.Name.empty()) t.Name = "G" + std::to_string(n);
    chart.Axes[n].Include = true;
    // The title is remembered so that TitleAxes can later tell a derived one from one the user
    // wrote.
    chart.Axes[n].Title = derived_titles_[n] = AxisTitle(t);
    // Bit n - 1 stands for Yn, so Y1 and Y3 together give 1 + 4 = 5.
    applied.Mask |= 1 << (n - 1);
  }

  chart.Caption = CaptionEdit;
  chart.XDescription = XvarEdit;
  // A unit already in force is kept; if there is none, time starts in hours. While the time choice
  // is not visible, TimeUnit is left as it is.
  if (TimeVisible && TimeChecked && chart.TimeUnit <= 0) chart.TimeUnit = 3600;
  if (TimeVisible && !TimeChecked) chart.TimeUnit = -1;
  return applied;
}

// Derives the titles again for shown axes whose title is a placeholder or was itself derived;
// other titles are taken as the user's own and stay.
void TGrfDefinition::TitleAxes(TGrfChart& chart) {
  for (int n = 1; n <= kGraphTabCount; ++n) {
    std::string& title = chart.Axes[n].Title;
    // A document may keep a title derived without the program's meaning ("P").
    if (chart.Axes[n].Include &&
        (IsPlaceholder(title) || title == derived_titles_[n] ||
         title == kelmor::AxisTitle(Tab(n), nullptr)))
      title = derived_titles_[n] = AxisTitle(Tab(n));
  }
}

// Goes back to an empty definition with Y1 as the only Y axis shown. The tab names become empty,
// so the next variable added to row 1 gives its tab a "G" name.
void TGrfDefinition::ResetDefinition(TGrfAssignTables& tables, TGrfChart& chart) {
  chart.ClearData();
  EmptyGrids();
  for (int n = 1; n <= kGraphTabCount; ++n) Tab(n).Name.clear();
  derived_titles_ = {};
  for (int a = 1; a < kAxisCount; ++a) chart.Axes[a].Include = a == 1;
  CaptionEdit.clear();
  XvarEdit.clear();
  chart.Axes[0].Title = "x";
  chart.Axes[1].Title = "y";
  chart.Caption = "Graphic";
  // One entry per list keeps both indices at 0 valid until the column names are loaded.
  XItems = YItems = {"C"};
  XIndex = YIndex = 0;
  tables.ZeroEntries();
  // A program that feeds points before the next definition would otherwise append one
  // point per stale entry (a zeroed entry names curve 0, which starts a point).
  tables.GrfAssignCount = 0;
}

// Deals with the first row that draws the column and returns true; false means that no row does. A
// positive ID replaces the field, a negative one only logs a warning, and 0 just reports the find.
bool TGrfDefinition::MarkRecordField(int column, int record_id) {
  const std::string field = std::to_string(column);
  for (int n = 1; n <= kGraphTabCount; ++n) {
    StringGrid& grid = Tab(n).Grid;
    for (int r = 1; r < grid.RowCount(); ++r) {
      if (grid.Cell(FieldColumn, r) != field) continue;
      const std::string& name = grid.Cell(VariableColumn, r);
      if (record_id > 0) {
        // The plus sign keeps a replaced field from matching a column number in later calls:
        // column 5 marked with ID 7 reads "+7", which is not equal to "7". ClearRecordMarks must
        // wait until the columns are done.
        grid.SetCell(FieldColumn, r, "+" + std::to_string(record_id));
        AplMsg().AddMessage(mlDetail, 242, name + " Rec. ID:" + std::to_string(record_id));
      } else if (record_id < 0) {
        AplMsg().AddMessage(mlWarning, 245, "No Records for " + name);
      }
      return true;
    }
  }
  return false;
}

void TGrfDefinition::ClearRecordMarks() {
  for (int n = 1; n <= kGraphTabCount; ++n) {
    StringGrid& grid = Tab(n).Grid;
    for (int r = 1; r < grid.RowCount(); ++r) {
      const std::string& field = grid.Cell(FieldColumn, r);
      // Only the sign goes: "+7" becomes "7", the record's ID, and the former column number does
      // not come back.
      if (field.starts_with('+')) grid.SetCell(FieldColumn, r, field.substr(1));
    }
  }
}

// Finds the X column by its exact header, the first one if several are equal. When it is not
// found, both the table and XIndex become -1.
void TGrfDefinition::SelectXColumn(TGrfAssignTables& tables) {
  auto found = std::find(XItems.begin(), XItems.end(), tables.GrfXColumnName);
  const int index = found == XItems.end() ? -1 : static_cast<int>(found - XItems.begin());
  tables.SetXColumn(index);
  XIndex = index;
  if (index < 0)
    AplMsg().AddMessage(mlInformation, 265,
                        "No Records for x/t-Coordinate  " + tables.GrfXColumnName);
}

// Takes the captions from the headers of the given table, with the fields as column numbers. The X
// title comes from XItems instead, so LoadColumnNames has to run first when the columns have
// changed.
std::vector<std::pair<int, std::string>> TGrfDefinition::RefreshCurveNames(const StringGrid& source,
                                                                           TGrfChart& chart) {
  std::vector<std::pair<int, std::string>> captions;
  for (int n = 1; n <= kGraphTabCount; ++n) {
    StringGrid& grid = Tab(n).Grid;
    for (int r = 1; r < grid.RowCount(); ++r) {
      if (IsBlank(grid.Cell(FieldColumn, r))) continue;
      const std::string header = source.Cell(TextToInt(grid.Cell(FieldColumn, r)), 0);
      grid.SetCell(VariableColumn, r, header);
      // Rows beyond kMaxTabRows are renamed too but have no curve, so they give no caption.
      if (r <= kMaxTabRows) captions.emplace_back(kCurvesPerAxis * (n - 1) + r, header);
    }
  }
  if (XIndex >= 0 && XIndex < static_cast<int>(XItems.size())) chart.Axes[0].Title = XItems[XIndex];
  return captions;
}

// Appends to the lines already there. The chart is not constant because writing also settles its
// TimeUnit.
void TGrfDefinition::WriteGraphDefinition(const TGrfAssignTables& tables, TGrfChart& chart,
                                          const GraphicViewSettings& view,
                                          const GraphicSectionScope& scope,
                                          std::vector<std::string>& lines) const {
  for (int n = 1; n <= kGraphTabCount; ++n) {
    const TGrfVarTab& t = Tab(n);
    const int rows = DefinedRows(n);
    lines.push_back("[GB" + std::to_string(n) + "]");
    lines.push_back("  Alias=" + t.Name);
    lines.push_back("  OC=" + std::to_string(rows));
    for (int i = 1; i <= rows; ++i)
      lines.push_back("  Y" + std::to_string(i) + "=" + t.Grid.Cell(VariableColumn, i));
  }

  // Without time in use the unit becomes -1; where the choice is visible but not checked, the
  // branch below writes xTime=0 and sets it to 0.
  if (!TimeVisible || !TimeChecked) chart.TimeUnit = -1;
  if (!XItems.empty()) {
    lines.push_back("[X]");
    lines.push_back("  Alias=" + chart.Axes[0].Title);
    if (TimeVisible && TimeChecked) {
      lines.push_back("  xTime=" + std::to_string(chart.TimeUnit));
    } else if (TimeVisible) {
      lines.push_back("  xTime=0");
      chart.TimeUnit = 0;
    }
  }

  lines.push_back("[Assign]");
  lines.push_back("  Style=" + std::to_string(chart.DefaultStyle));
  // The clamp keeps the loop inside the tables whatever the count holds. Entry 0 is the X column
  // and is written even with no curves; after that, curve 12 drawing column 5 gives "12=5".
  const int count = std::clamp(tables.GrfAssignCount, 0, TGrfAssignTables::kEntries - 1);
  for (int k = 0; k <= count; ++k)
    lines.push_back("  " + TwoDigits(tables.GrfAssignCurve[k]) + "=" +
                    std::to_string(tables.GrfAssignColumn[k]));

  const std::vector<std::string> graphic = GraphicDocumentLines(chart, view, scope);
  lines.insert(lines.end(), graphic.begin(), graphic.end());
}

// The order matters. The column names come first, since the X column is checked against them, and
// they bring in the chart's old caption, which "[Graphic]" then replaces. "[Assign]" makes the
// grid rows that the names from the "[GB]" sections go into. A missing section mostly leaves its
// values as they were.
void TGrfDefinition::ReadGraphDefinition(SettingsFile& settings, const StringGrid& source,
                                         TGrfAssignTables& tables, TGrfChart& chart) {
  EmptyGrids();
  LoadColumnNames(source, chart);

  if (settings.ReadSection("Graphic") > 0) {
    CaptionEdit = settings.ReadValue("Caption");
    chart.Caption = CaptionEdit;
    XvarEdit = settings.ReadValue("Xvar");
    chart.XDescription = XvarEdit;
  }

  if (settings.ReadSection("Assign") > 0) {
    int x_column = 0;
    if (TryTextToInt(settings.ReadValue("00"), x_column) && AssignedColumn(settings, 0, x_column)) {
      tables.SetXColumn(x_column);
      // A column beyond the present source is still stored in the table, but the list selection
      // stays, as it has no such entry.
      if (x_column < static_cast<int>(XItems.size())) XIndex = x_column;
    }
    int count = 0;
    for (int curve = 1; curve <= kDrawnCurveCount; ++curve) {
      int column = -1;
      // A missing, unreadable or negative entry is skipped without a message; only a column above
      // the limit gets the warning.
      if (!TryTextToInt(settings.ReadValue(TwoDigits(curve)), column) || column < 0) continue;
      if (!AssignedColumn(settings, curve, column)) continue;
      ++count;
      tables.GrfAssignColumn[count] = column;
      tables.GrfAssignCurve[count] = curve;
      const int tab = CurveAxis(curve);
      // Curve 23 belongs to tab 3, so its row is 23 - 10 * 2 = 3. The row follows the curve
      // number, which can leave empty rows before it.
      const int row = curve - kCurvesPerAxis * (tab - 1);
      StringGrid& grid = Tab(tab).Grid;
      if (grid.RowCount() <= row) grid.SetRowCount(row + 1);
      grid.SetCell(FieldColumn, row, std::to_string(column));
      grid.SetCell(IdColumn, row, std::to_string(row));
    }
    tables.GrfAssignCount = count;
  }

  if (settings.ReadSection("X") > 0) {
    if (std::string alias = settings.ReadValue("Alias"); !alias.empty())
      chart.Axes[0].Title = alias;
    if (std::string xvar = settings.ReadValue("Xvar"); !xvar.empty()) {
      XvarEdit = xvar;
      chart.XDescription = xvar;
    }
    const std::string time = settings.ReadValue("xTime");
    // A section "[X]" without xTime switches time off; with xTime=60 it is on in minutes, and with
    // 0 or less it is off.
    TimeChecked = false;
    if (!time.empty()) {
      chart.TimeUnit = TextToInt(time);
      TimeChecked = chart.TimeUnit > 0;
    }
  }

  for (int n = 1; n <= kGraphTabCount; ++n) {
    TGrfVarTab& t = Tab(n);
    if (settings.ReadSection("GB" + std::to_string(n)) <= 0) {
      // One blank and not an empty text: ApplyDefinition names empty tabs "G1" and so on, while a
      // blank still counts as a placeholder for the axis title.
      t.Name = " ";
      continue;
    }
    // An empty alias reads back as a missing one: the file keeps no trailing blank.
    t.Name = settings.ReadValue("Alias");
    if (t.Name.empty()) t.Name = " ";
    // The count comes from the file, so it is bounded by kMaxTabRows and below by the rows the
    // grid has; a negative one reads no names.
    const int names = std::min(kMaxTabRows, TextToInt(settings.ReadValue("OC")));
    for (int i = 1; i <= names && i < t.Grid.RowCount(); ++i)
      t.Grid.SetCell(VariableColumn, i, settings.ReadValue("Y" + std::to_string(i)));
  }
}

}  // namespace kelmor
